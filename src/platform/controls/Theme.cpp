/*
 * Holds the one theme shared by the controls, and copies a text format onto a field.
 */
#include "platform/controls/Theme.h"

#include "platform/core/Immortal.h"
#include "platform/text/TextField.h"

namespace brackmoor {
namespace {

Immortal<Theme> currentTheme;

}  // namespace

void TextFormat::applyTo(TextField& field) const {
    field.setFontName(fontName);
    field.setFontSize(size);
    field.setColor(color);
    field.setBold(bold);
}

const Theme& Theme::current() {
    return *currentTheme;
}

// Assigns in place, so a reference obtained from `current` sees the new values.
void Theme::setCurrent(const Theme& theme) {
    *currentTheme = theme;
}

}  // namespace brackmoor
