#include "game/view/components/indicators/KDGoldVisor.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

KDGoldVisor::KDGoldVisor(const std::string& backgroundName, const std::string& fontName) {
    const auto background = addNew<KDImage>(backgroundName.empty() ? BG_IMG_NAME : backgroundName);
    const double width = background->getWidth();
    const double height = background->getHeight();

    mAmountTextfield =
        addNew<KDTextfield>(width * 0.45, height / 1.7, "", WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mAmountTextfield->setFontName(fontName.empty() ? KDResourceMng::FONT_STD_GOLD : fontName);
    mAmountTextfield->setPosition(width * 0.45, centred(height, mAmountTextfield->getHeight()));
    updateGoldAmount();
    alignPivot();
}

void KDGoldVisor::dispose() {
    Root::assets()->removeTexture(BG_IMG_NAME);
    Component::dispose();
}

void KDGoldVisor::updateGoldAmount() {
    const auto manager = InstanceMng::getUserDataMng();
    const auto owner = manager ? manager->getOwnerUserData() : nullptr;
    mAmountTextfield->setText(owner ? fmt::format("{}", owner->getGold()) : "?");
}

}  // namespace brackmoor
