/*
 * Sets up a text field with the game's default font, size and behaviour; fractions of the box are
 * dropped, so 64.9 by 20.5 becomes 64 by 20.
 */
#include "game/view/components/KDTextfield.h"

#include <cmath>

#include "game/resources/KDResourceMng.h"

namespace brackmoor {

KDTextfield::KDTextfield(double width, double height, std::string text, Rgb color, std::optional<double> fontSize)
    : TextField(std::trunc(width), std::trunc(height), std::move(text), KDResourceMng::FONT_STD,
                fontSize.value_or(KDResourceMng::FONT_STD_TITLE_SIZE), color) {
    setAutoScale(true);
    setTouchable(false);
}

void KDTextfield::dispose() {
    removeFromParent();
    TextField::dispose();
}

}  // namespace brackmoor
