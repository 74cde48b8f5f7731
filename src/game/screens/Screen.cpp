/*
 * Runs the common part of a screen's life: init builds the basic views and names the resources,
 * notifyAssetsLoaded finishes the screen once they are there, and unload takes it down.
 * mNeedsLoadingBar decides whether the background is made at once or waits for the assets.
 * Switching screens is left to events that bubble up from here. The PvP queue is kept outside the
 * screen, which shows an indicator for it and ticks it on each frame.
 */
#include "game/screens/Screen.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/MusicTweens.h"
#include "game/controller/SoundManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPQueue.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/base/ConnectionIndicator.h"
#include "game/screens/base/LoadingView.h"
#include "game/screens/base/PvPQueueIndicator.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/cards/KDCardXL.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "game/view/options/OptionsPanel.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr int MAX_PARTICLES = 500;

}  // namespace

void Screen::init() {
    if (const auto userData = InstanceMng::getUserDataMng()) userData->updateDate();

    mConnectionIndicator = make<ConnectionIndicator>();
    manageWaitingForPvPQueueMC();
    mScreenFullyLoaded = !mNeedsLoadingBar;
    if (mNeedsLoadingBar) {
        mLoadingView = addNew<LoadingView>();
    } else {
        createBG();
    }
    setupParticleFX();
    setupExtraParticleFX();
    setMaxParticlesAmount(MAX_PARTICLES);
    checkInternetConnection();

    mLogPanel = make<LogPanel>();
    // Registered before the resources are set, so that messages from here on can reach this
    // screen's panel.
    InstanceMng::registerLogPanel(mLogPanel);

    setResourcesToLoad();
}

void Screen::notifyAssetsLoaded() {
    if (!Main::smTracker) InstanceMng::getApplication()->initializeWebAnalyticsTracker();
    KDTracker::trackPageView(getPageName());

    mScreenFullyLoaded = true;
    if (mNeedsLoadingBar) createBG();
    disposeAll(mLoadingView);
    InstanceMng::getPopupMng()->showFirstQueuedPopup();
    createOptionsPanel();
    // Once the subclass has built its own widgets.
    if (mPvPQueuedMC) delayedCall(0, this, &Screen::raisePvPQueueIndicator);
    if (!Utils::smInternetAvailable) onConnectionLost(false, false);
}

void Screen::unload() {
    mScreenFullyLoaded = false;
    if (mLogPanel) mLogPanel->removeLog();
    SoundManager::getInstance().stopAll(false, true);
    removeResourcesFromSpecificFolder(mScreenName);
    mResourcesToLoadCatalog.clear();
    releaseFurniture();
    removeChildren(true);
    InstanceMng::getPopupMng()->purgeAllPopups();
    // Tweens on the screen's objects must not run on after those are disposed; the music's tweens
    // are spared.
    Tweens::killAllExcept(belongsToMusic);

    // The event bubbles through the parents, so it has to be sent while the screen is still
    // attached.
    dispatchEventWith(Navigation::SCREEN_UNLOADED, true);

    removeFromParent(true);
    Utils::callGC();
}

void Screen::releaseFurniture() {
    // The connection indicator and the log panel are made in init without being added as children
    // there, so removeChildren alone is not sure to reach them. A new widget member belongs in
    // this list too.
    disposeAll(mLogPanel, mParticleFX, mExtraParticleFX, mBG, mBGSprite, mTouchableBG, mLoadingInetDataIcon,
               mLoadingResourcesIcon, mConnectionIndicator, mComicContainer, mOptionsPanel, mPvPQueuedMC, mLoadingView,
               mZoomedCardXL);
}

void Screen::onEnterFrame() {
    turnLoadingSpinner();
    PvPQueue::tick();
}

void Screen::turnLoadingSpinner() {
    if (mLoadingView) mLoadingView->turnSpinner();
}

bool Screen::isBattleScreen() const {
    return mScreenName == Constants::BATTLE_SCREEN_NAME;
}

bool Screen::isPvPBattleScreen() const {
    return getPageName() == Constants::BATTLE_SCREEN_PVP_NAME;
}

void Screen::startBattle(const std::string& levelSku, bool isPvP) {
    dispatchEventWith(Navigation::START_BATTLE, true, Navigation::BattleRequest{levelSku, isPvP});
}

void Screen::enqueueInPvP() {
    PvPQueue::enqueue();
}

void Screen::removeFromPvPQueue(bool markMatchDead) {
    PvPQueue::leave(markMatchDead);
}

void Screen::manageWaitingForPvPQueueMC(bool force) {
    // Without force, the indicator appears only for a queued player with Internet; force shows and
    // announces it in any case. An old one is disposed first, so that two never stand side by
    // side.
    if (!force && !(PvPConnectionMng::smUserInPvPQueue && Utils::smInternetAvailable)) return;
    disposeAll(mPvPQueuedMC);
    mPvPQueuedMC = addNew<PvPQueueIndicator>();
    if (force) mPvPQueuedMC->announce();
}

void Screen::raisePvPQueueIndicator() {
    // Tested again because the player may have left the queue between the scheduling and this
    // call.
    if (mPvPQueuedMC) addChild(mPvPQueuedMC);
}

void Screen::onPvPQueueLeft() {
    disposeAll(mPvPQueuedMC);
}

}  // namespace brackmoor
