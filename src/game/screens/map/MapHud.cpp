/*
 * Builds the controls over the map and decides when each may act. A button first passes its own
 * checks, such as no comic and a finished tutorial, and then `retryIfBusy`, which repeats the
 * whole action later if something is loading. What gets through leaves as a bubbling navigation
 * event or opens a popup. The daily-rewards icon is switched by the server's time, for which the
 * layer polls until the clock is available. Pending delayed calls are cancelled on disposal.
 */
#include "game/screens/map/MapHud.h"

#include <initializer_list>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/AnimatedCloudsBG.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTopMenuBar.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDMenuButton.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/components/indicators/KDLivesVisor.h"
#include "game/view/map/DailyRewardsIndicator.h"
#include "platform/runtime/Date.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double OPTIONS_TAB_SHARE = 0.09;  // of the stage's width, kept free at the bar's right end
constexpr double BUSY_RETRY_SECONDS = 0.1;
constexpr double OFFLINE_RETRY_SECONDS = 2;

/// Puts the controls, which are placed by their centres, into equal slots of a stretch of the bar.
void spread(Sprite& bar, std::initializer_list<Ref<Component>> controls, double left, double width, double y) {
    const auto count = static_cast<int>(controls.size());
    for (int slot = 0; const auto& control : controls) {
        // The slot's place counts from the middle of the stretch, hence `left + width / 2` below.
        // The control's own height is passed as the container's, as there is a single row and `y`
        // comes from the caller.
        const auto place = Utils::getXYPositionInContainer(slot++, control->getWidth(), control->getHeight(), width,
                                                           control->getHeight(), count, 1);
        control->setPosition(left + width / 2 + place.getX(), y);
        bar.addChild(control);
    }
}

}  // namespace

MapHud::MapHud(const Ref<Screen>& screen) : mScreen(screen) {
    addNew<KDImage>("side_map")->setTouchable(false);
    const auto bar = createTopBar();

    mDailyRewardsIndicator = addNew<DailyRewardsIndicator>();
    mDailyRewardsIndicator->setPosition(stageWidth() - mDailyRewardsIndicator->getWidth(), bar->getHeight() * 0.8);
    // Comes after the icon exists, because the server's answer switches it.
    checkDailyRewardsPopup();
}

void MapHud::dispose() {
    // The retries and the clock poll call back into this object, so they must end before it is
    // disposed of.
    Tweens::killDelayedCallsOf(*this);
    Component::dispose();
}

Ref<Component> MapHud::createTopBar() {
    const auto button = [this](const char* icon, const char* textId, void (MapHud::*action)()) {
        return make<KDMenuButton>("menu_bar_button_L", TextManager::getText(textId), Callback<Event&>{this, action},
                                  icon);
    };
    const auto shop = button("shop_map_icon", "TID_GEN_MENU_SHOP", &MapHud::showShop);
    const auto decks = button("deckbuilder_map_icon", "TID_GEN_MENU_DECK", &MapHud::showDeckBuilder);
    const auto pvp = button("pvp_map_icon", "TID_GEN_MENU_PVP", &MapHud::showPvP);

    mLivesVisor = make<KDLivesVisor>();
    mGoldVisor = make<KDGoldVisor>("gold_button");
    mNotificationsButton = make<KDMenuButton>(
        "menu_bar_button_XS", "0", Callback<Event&>{this, &MapHud::onNotificationsTriggered}, "notifications_map_icon");
    mNotificationsButton->setFontProperties(KDResourceMng::FONT_STD_NUM_WHITE);

    const auto bar = addNew<KDTopMenuBar>();
    // The free width on one side of the logo. With bar and stage 1000 wide and a logo of 200 it is
    // 400: the left group fills 0 to 400, and the right group starts at 600 and is 310 wide, as 90
    // is kept free.
    const double besideLogo = centred(bar->getWidth(), bar->getGameLogoWidth());
    const double y = shop->getHeight() / 1.9;
    spread(*bar, {shop, decks, pvp}, 0, besideLogo, y);
    spread(*bar, {mLivesVisor, mNotificationsButton, mGoldVisor}, besideLogo + bar->getGameLogoWidth(),
           besideLogo - stageWidth() * OPTIONS_TAB_SHARE, y);
    return bar;
}

void MapHud::onEnterFrame() {
    mLivesVisor->onEnterFrame();
}

void MapHud::createCloudsBG() {
    if (mClouds || Utils::isLowPerformanceDevice()) return;
    mClouds = make<AnimatedCloudsBG>();
    // The bottom of the child list, so the clouds are drawn behind the bar and the icon.
    addChildAt(mClouds, 0);
}

void MapHud::showClouds(bool show) {
    // Needs clouds to exist: callers check `hasClouds` first, which stays false on slow devices.
    show ? mClouds->fadeIn() : mClouds->fadeOff();
}

void MapHud::showNotificationsCount(int count) {
    mNotificationsButton->updateText(std::to_string(count));
    count > 0 ? mNotificationsButton->startLeftTextureRotation() : mNotificationsButton->stopLeftTextureRotation();
}

void MapHud::showShop() {
    // The order counts, as `isUnlocked` also logs a message when it refuses. During a comic
    // nothing is logged, and a debug build skips the tutorial check altogether.
    if (mScreen->isShowingComic() || (!Config::isDebug() && !isUnlocked("TID_SHOP_LOCKED"))) return;
    // Of the three destinations, only the shop demands the server's clock. Without it the player
    // is told why and the screen handles the lost connection.
    if (!ServerClock::isAvailable()) {
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_CONNECTION_REQUIRED"));
        return mScreen->onConnectionLost();
    }
    // A retry starts again from the top, so a comic or a lost clock in the meantime still stops
    // it.
    if (!retryIfBusy(&MapHud::showShop)) dispatchEventWith(Navigation::GO_TO_SHOP, true);
}

void MapHud::showDeckBuilder() {
    if (mScreen->isShowingComic() || !isUnlocked("TID_DECKBUILDER_LOCKED")) return;
    if (!retryIfBusy(&MapHud::showDeckBuilder)) dispatchEventWith(Navigation::GO_TO_DECK_BUILDER, true);
}

void MapHud::showPvP() {
    if (mScreen->isShowingComic() || !isUnlocked("TID_PVP_LOCKED")) return;
    if (!retryIfBusy(&MapHud::showPvP)) dispatchEventWith(Navigation::GO_TO_PVP, true);
}

void MapHud::onNotificationsTriggered() {
    if (!retryIfBusy(&MapHud::onNotificationsTriggered)) InstanceMng::getPopupMng()->openNotificationsPopup();
}

bool MapHud::isUnlocked(std::string_view lockedTextId) {
    if (TutorialMng::isTutorialOver()) return true;
    // The message names the first level after the tutorial, filled in as the text's parameter.
    InstanceMng::getLogPanel()->setLogText(
        TextManager::replaceParameters(lockedTextId, {TutorialMng::getFirstNonTutorialLevelIndex()}));
    return false;
}

bool MapHud::retryIfBusy(void (MapHud::*action)()) {
    const bool busy = Root::assets()->isLoading() || InstanceMng::getPopupMng()->isPopupLoading();
    // The action calls this method again, so it repeats every tenth of a second until loading
    // ends. Callers must go on only when the answer is false.
    if (busy) delayedCall(BUSY_RETRY_SECONDS, this, action);
    return busy;
}

void MapHud::checkDailyRewardsPopup() {
    // Once the clock is available it is asked a single time and the polling ends; until then line
    // after line of waiting is just this delayed call.
    if (ServerClock::isAvailable()) return ServerClock::request({this, &MapHud::onServerTime});
    delayedCall(OFFLINE_RETRY_SECONDS, this, &MapHud::checkDailyRewardsPopup);
}

void MapHud::onServerTime(const Date& now) {
    // The answer may come after the player has left the map, and is then dropped.
    if (isOnStage())
        mDailyRewardsIndicator->setEnabled(InstanceMng::getUserDataMng()->hasToShowDailyRewards(now.getTime()));
}

}  // namespace brackmoor
