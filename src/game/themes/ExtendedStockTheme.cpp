#include "game/themes/ExtendedStockTheme.h"

#include "game/view/components/Look.h"
#include "platform/controls/Theme.h"
#include "platform/display/Stage.h"

namespace brackmoor {

void ExtendedStockTheme::initializeRoot(Stage& stage) {
    stage.setColor(BLACK);

    // The default vector font is the game's own.
    Theme theme;
    theme.scrollText = {.size = 24, .color = WHITE};
    theme.inputText.color = WHITE;
    theme.inputAlign = HAlign::Center;
    Theme::setCurrent(theme);
}

}  // namespace brackmoor
