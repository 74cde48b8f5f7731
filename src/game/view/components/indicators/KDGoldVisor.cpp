/*
 * Shows the owner's gold as a number on a socket picture. The amount is read when the visor is
 * built and whenever updateGoldAmount is called; nothing here listens for changes, so whoever
 * changes the gold has to ask for a refresh.
 */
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
namespace {

// The amount lies to the right of the coins, in shares of the socket.
constexpr double AMOUNT_LEFT_SHARE = 0.45;
// A socket of 200 by 68 gives a field of 90 by 40, which is then placed at 90, 14.
constexpr Point AMOUNT_SHARE = {0.45, 1 / 1.7};

}  // namespace

KDGoldVisor::KDGoldVisor(const std::string& backgroundName, const std::string& fontName) {
    const auto background = addNew<KDImage>(backgroundName.empty() ? BG_IMG_NAME : backgroundName);
    const double width = background->getWidth();
    const double height = background->getHeight();

    mAmountTextfield = addNew<KDTextfield>(width * AMOUNT_SHARE.x, height * AMOUNT_SHARE.y, "", WHITE,
                                           KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mAmountTextfield->setFontName(fontName.empty() ? KDResourceMng::FONT_STD_GOLD : fontName);
    mAmountTextfield->setPosition(width * AMOUNT_LEFT_SHARE, centred(height, mAmountTextfield->getHeight()));
    updateGoldAmount();
    // Done last, since the pivot is taken from the size of the finished visor.
    alignPivot();
}

void KDGoldVisor::dispose() {
    Root::assets()->removeTexture(BG_IMG_NAME);
    Component::dispose();
}

void KDGoldVisor::updateGoldAmount() {
    const auto manager = InstanceMng::getUserDataMng();
    // Either the manager or the owner may be absent; a question mark then stands for the unknown
    // amount, which keeps it apart from a real 0.
    const auto owner = manager ? manager->getOwnerUserData() : nullptr;
    mAmountTextfield->setText(owner ? fmt::format("{}", owner->getGold()) : "?");
}

}  // namespace brackmoor
