/*
 * Gives the social popups their shared loading, clean-up and building blocks for texts, heading
 * and icon. The list mTextures drives both ends: its images are requested through the current
 * screen and removed again when the popup leaves the stage.
 */
#include "game/view/popups/social/PopupSocial.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/ShopBoostDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/shop/KDShopBoost.h"

namespace brackmoor {

std::string PopupSocial::getBackgroundName() const {
    return Constants::SOCIAL_POPUP_BG_NAME;
}

void PopupSocial::setResourcesToLoad() {
    const auto screen = InstanceMng::getCurrentScreen();
    // Without a screen nothing is requested, not even the standard popup's own resources.
    if (!screen) return;
    for (const auto& name : mTextures) screen->addResourceToLoad("social/" + name, Screen::TYPE_TEXTURE_PNG);
    PopupStandard::setResourcesToLoad();
}

void PopupSocial::removeFromStage() {
    // The pulse has no end of its own, so it is stopped here before the popup is taken apart.
    Tweens::killTweensOf(mPulsingIcon);
    InstanceMng::getPopupMng()->removePopup(mCatalogKey);
    for (const auto& name : mTextures) Root::assets()->removeTexture(name);
    PopupStandard::removeFromStage();
}

Ref<KDTextfield> PopupSocial::addText(const Rectangle& box, const std::string& text, const std::string& font,
                                      double size) {
    auto field = addNew<KDTextfield>(box.width, box.height, text, WHITE, size);
    field->setFontName(font);
    field->setPosition(box.x, box.y);
    return field;
}

void PopupSocial::addHeading(const std::string& text) {
    constexpr double WIDTH = 480;
    addText({centred(mBox->getWidth(), WIDTH), 46, WIDTH, 60}, text, KDResourceMng::FONT_STD_GOLD,
            KDResourceMng::FONT_STD_TITLE_SIZE);
}

void PopupSocial::addPulsingIcon(std::string_view textureName, Point centre, double seconds) {
    constexpr double PULSE_SCALE = 1.2;
    // Only the latest icon is kept, and removeFromStage stops only that one, so a popup should add
    // just one.
    mPulsingIcon = addNew<KDImage>(textureName);
    mPulsingIcon->setPosition(centre.x, centre.y);
    SpecialFX::createYoYoZoomTransition(mPulsingIcon, PULSE_SCALE, seconds, SpecialFX::ENDLESS, {}, /*recentre=*/false);
}

void PopupSocial::takeItem(std::string_view keyName) {
    // A key name without an offer does nothing. The item is made without visuals just to run its
    // bought operations and is not kept here.
    if (const auto offer = InstanceMng::getShopBoostsDefMng()->getShopBoostDefByKeyname(keyName)) {
        make<KDShopBoost>(offer, KDShopItem::WITHOUT_VISUALS)->performOnBoughtOperations();
    }
}

}  // namespace brackmoor
