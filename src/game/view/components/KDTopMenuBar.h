#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

/// The bar along the top of the map, with the game's logo in its middle when there is one.
class KDTopMenuBar : public Component {
public:
    static constexpr const char* BG_NAME = "menu_bar";
    static constexpr const char* LOGO_IMG_NAME = "logo";

    KDTopMenuBar();

    /// 0 without a logo.
    int getGameLogoWidth() const { return mGameLogoWidth; }

private:
    int mGameLogoWidth = 0;
};

}  // namespace brackmoor
