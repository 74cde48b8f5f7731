/*
 * Lays out the top bar with the logo centred on it; without a logo texture the bar stays plain and
 * the constructor leaves mGameLogoWidth untouched.
 */
#include "game/view/components/KDTopMenuBar.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/KDImage.h"

namespace brackmoor {

KDTopMenuBar::KDTopMenuBar() {
    const auto bar = addNew<KDImage>(BG_NAME);
    if (!Root::assets()->hasTexture(LOGO_IMG_NAME)) return;

    const auto logo = addNew<KDImage>(LOGO_IMG_NAME);
    logo->setX(centred(bar->getWidth(), logo->getWidth()));
    mGameLogoWidth = static_cast<int>(logo->getWidth());
}

}  // namespace brackmoor
