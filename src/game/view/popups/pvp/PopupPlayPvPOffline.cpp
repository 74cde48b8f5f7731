/*
 * Sets up a battle on one device, with a deck selector on either side of the panel, and serves as
 * the base of the online set-up, which has no second player. createUI places the selectors but
 * leaves them hidden; the panel drops in, and they slide in from the sides after it. On OK the
 * owner's deck is checked, the popup closes, and onAcceptPerformActions starts the battle. The
 * hooks hasSecondPlayer, getCatalogKey and onAcceptPerformActions are what a subclass changes.
 */
#include "game/view/popups/pvp/PopupPlayPvPOffline.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/decks/DeckSelectorPvP.h"

namespace brackmoor {
namespace {

constexpr double GAP = 5;
constexpr double DROP_SECONDS = 0.5;
constexpr double SLIDE_SECONDS = 0.5;

void slideIn(const Ref<DeckSelectorPvP>& selector, double fromX) {
    // The final place has to be read before setX moves the selector away from it.
    const KDCoordinate place = selector->getVisualComponentCoords();
    selector->setX(fromX);
    selector->setVisible(true);
    SpecialFX::createTransition(selector, place, SLIDE_SECONDS);
}

}  // namespace

void PopupPlayPvPOffline::setResourcesToLoad() {
    for (const std::string name : DeckSelectorPvP::TEXTURES) {
        InstanceMng::getCurrentScreen()->addResourceToLoad("popups/" + name, Screen::TYPE_TEXTURE_PNG);
    }
    PopupStandard::setResourcesToLoad();
}

void PopupPlayPvPOffline::createUI() {
    PopupStandard::createUI();
    // The second player comes first, as seating them shifts the box by whose right edge the
    // owner's selector is placed.
    if (hasSecondPlayer()) seatSecondPlayer();
    mDeckSelectorOwner = addSelector(/*isOpponent=*/false, mBox->getBounds().right() + GAP);
}

// The second player takes the left side, with a fresh copy of the owner's profile.
void PopupPlayPvPOffline::seatSecondPlayer() {
    const auto userData = InstanceMng::getUserDataMng();
    userData->flushOwnerUserDataIntoOpponentUserData();
    // The flush has just overwritten the opponent's deck choice with the owner's, so the
    // remembered one is put back after it. In the first match there is none, and the second player
    // starts with the owner's choice.
    if (smSecondPlayerDeckIndex) userData->getOpponentUserData()->setSelectedDeckIndexPvP(*smSecondPlayerDeckIndex);

    // Taken before the selector is added, so that the selector stays at 0 while the rest makes
    // room. With a selector 200 wide, a part at 0 moves to 205.
    const auto centrepiece = getChildren();
    mDeckSelectorOpponent = addSelector(/*isOpponent=*/true, 0);
    for (const auto& part : centrepiece) part->setX(part->getX() + mDeckSelectorOpponent->getWidth() + GAP);
}

Ref<DeckSelectorPvP> PopupPlayPvPOffline::addSelector(bool isOpponent, double x) {
    auto selector = addNew<DeckSelectorPvP>(isOpponent);
    selector->setX(x);
    selector->setVisible(false);
    selector->refresh();
    return selector;
}

void PopupPlayPvPOffline::performOpeningTransition(std::optional<KDCoordinate> /*destination*/) {
    // The right edge of the owner's selector is the full width of the layout, so the hidden
    // selectors already count and nothing shifts when they appear. The height is centred by the
    // box alone.
    const double x = centred(stageWidth(), mDeckSelectorOwner->getBounds().right());
    setPosition(x, -getHeight());
    SpecialFX::createTransition(this, {x, centred(stageHeight(), mBox->getHeight())}, DROP_SECONDS, 0,
                                {this, &PopupPlayPvPOffline::onPopupOpenTransitionOver}, Ease::BackOut);
}

void PopupPlayPvPOffline::onPopupOpenTransitionOver() {
    PopupStandard::onPopupOpenTransitionOver();
    if (mClosed) return;
    // Subtracting the popup's x turns a stage position into one within the popup. With the popup
    // at 145 on a stage 1000 wide, the owner's selector starts at 855, the stage's right edge; the
    // other, 200 wide, starts at -545, which is -400 on the stage.
    slideIn(mDeckSelectorOwner, stageWidth() - getX());
    if (mDeckSelectorOpponent) slideIn(mDeckSelectorOpponent, -2 * mDeckSelectorOpponent->getWidth() - getX());
}

void PopupPlayPvPOffline::onAccept(Event& event) {
    event.stopImmediatePropagation();
    if (InstanceMng::getUserDataMng()->getOwnerUserData()->isSelectedDeckSizeCorrect({}, /*pvp=*/true)) {
        closePopup({this, &PopupPlayPvPOffline::onAcceptPerformActions});
    } else {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_DECK_AVAILABLE"));
    }
}

void PopupPlayPvPOffline::onAcceptPerformActions() {
    // Clears what an earlier online match may have left, before the battle starts.
    PvPConnectionMng::smPvPBattleData = {};
    InstanceMng::getUserDataMng()->updateSelectedDeckIndexPvP();
    Root::smBattleData.online = false;
    InstanceMng::getCurrentScreen()->startBattle("", /*isPvP=*/true);
}

const char* PopupPlayPvPOffline::getCatalogKey() const {
    return KDPopupMng::PLAY_PVP_OFFLINE_POPUP_NAME;
}

void PopupPlayPvPOffline::removeFromStage() {
    if (hasSecondPlayer()) {
        // Read while the opponent's profile still holds the choice, for seatSecondPlayer to
        // restore the next time.
        smSecondPlayerDeckIndex = InstanceMng::getUserDataMng()->getOpponentUserData()->getSelectedDeckIndexPvP();
    }
    disposeAll(mDeckSelectorOwner, mDeckSelectorOpponent);
    for (const char* name : DeckSelectorPvP::TEXTURES) Root::assets()->removeTexture(name);
    InstanceMng::getPopupMng()->removePopup(getCatalogKey());
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
