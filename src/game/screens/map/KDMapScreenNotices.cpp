/*
 * Joins the map screen to the layer of controls drawn over it. `createUI` makes that layer, and
 * until then the calls passed on to it do nothing or answer null. The milestone checks open a
 * popup from the owner's data, unless a comic is showing or the popup's flag is set. A background
 * tap can end in `removeTranslucentBG`, which puts away a zoomed card and brings the popup behind
 * it back.
 */
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/map/MapHud.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/SpecialFX.h"
#include "game/view/map/DailyRewardsIndicator.h"
#include "game/view/popups/Popup.h"
#include "game/view/popups/shop/PopupUnfoldRewardPack.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

void KDMapScreen::createUI() {
    mHud = addNew<MapHud>(this);
    if (ServerConnection::isOnline()) {
        InstanceMng::getServerConnection()->getOwnerTopsScores({this, &KDMapScreen::onTopScores});
    }
    raisePvPQueueIndicator();
}

void KDMapScreen::setMapComponentsVisible(bool visible) {
    if (mHud) mHud->setVisible(visible);
}

void KDMapScreen::createCloudsBG() {
    if (mHud) mHud->createCloudsBG();
}

void KDMapScreen::updateNotificationsButtonAmount(int extra) {
    if (!mHud) return;
    const auto social = InstanceMng::getFacebookPlugin();
    const auto received = static_cast<int>(social->getNotificationsReceived().size());
    // With 3 received, an `extra` of 2 shows 5 and a negative one still shows 3. Without an open
    // session the count is 0, whatever was received.
    mHud->showNotificationsCount(social->isSessionOpen() ? received + std::max(extra, 0) : 0);
    showLoadingIcon(false, false);
}

void KDMapScreen::disableDailyRewardsIndicator() {
    if (mHud) mHud->getDailyRewardsIndicator()->setEnabled(false);
}

Ref<KDGoldVisor> KDMapScreen::getGoldVisor() const {
    return mHud ? mHud->getGoldVisor() : nullptr;
}

void KDMapScreen::onConnectionChange() {
    Screen::onConnectionChange();
    if (mHud) mHud->getDailyRewardsIndicator()->refreshServerTime();
}

// Milestones. One that falls during a comic waits for the next visit.

void KDMapScreen::checkIfUserGot30Cards() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    if (mShowingComic || owner->flagsGet30CardsPopupShown()) return;
    // Counts only cards that pass the catalog's restrictions, and the goal is the configured deck
    // size rather than a fixed 30.
    const int usableCards = DictionaryUtils::getCatalogCardsAmountCheckingRestrictions(owner->getCardCollection());
    if (usableCards >= Config::getConfig()->getDeckCardsAmount())
        InstanceMng::getPopupMng()->openMinCardsAchievedPopup();
}

void KDMapScreen::checkIfUserGot250Gold() {
    constexpr int GOLD_MILESTONE = 250;
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    if (mShowingComic || owner->flagsGet250GoldPopupShown()) return;
    // Gold can jump past the mark, say from 240 to 300, so reaching or exceeding it counts.
    if (owner->getGold() >= GOLD_MILESTONE) InstanceMng::getPopupMng()->open250GoldAchievedPopup();
}

// Cards zoomed over the map

void KDMapScreen::removeTranslucentBG(bool instant, bool keepCard) {
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    // While a popup shows, the cover stays, and only the zoomed card is dealt with below.
    if (!popup) Screen::removeTranslucentBG(instant, keepCard);
    if (!mSelectedCard || keepCard) return;

    SpecialFX::zoomOut(mSelectedCard);
    // Forgetting the card makes a second call stop at the check above instead of zooming it out
    // twice.
    mSelectedCard.reset();
    if (popup) popup->setVisible(true);
}

void KDMapScreen::onBackgroundTouch(TouchEvent& event) {
    if (Root::assets()->isLoading() || !event.isSingleTap(this)) return;
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    // Any other popup keeps its card and cover when the background is tapped.
    if (!popup || is<PopupUnfoldDailyRewardPack>(*popup)) removeTranslucentBG(true);
}

}  // namespace brackmoor
