#include "game/Root.h"

#include <chrono>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/screens/base/StartupView.h"
#include "game/themes/ExtendedStockTheme.h"
#include "game/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

// What GL's warm-up may take of a drawn frame while the full percentage shows. A piece that may take a tenth of a
// second or more is not begun in the pause's last 0.15 s, where it would hold the title up; the short ones go on while
// they can end before the pause does (`GlWarmUp::run`).
constexpr std::chrono::milliseconds STARTUP_WARM_UP_BUDGET{8};
constexpr auto STARTUP_HOLD =
    std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(Root::STARTUP_HOLD_SECONDS));
constexpr std::chrono::milliseconds STARTUP_WARM_UP_MARGIN{150};
constexpr auto FRAME =
    std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(Runtime::FRAME_SECONDS));

struct Route {
    std::string_view event;
    const char* screenName;
    const char* trace;
};

constexpr Route ROUTES[] = {
    {Navigation::GO_TO_MENU, Constants::MENU_SCREEN_NAME, "The user is going back to the menu!"},
    {Navigation::GO_TO_MAP, Constants::MAP_SCREEN_NAME, "The user is going to the map!"},
    {Navigation::GO_TO_DECK_BUILDER, Constants::DECK_BUILDER_SCREEN_NAME, "The user is going to the DeckBuider!"},
    {Navigation::GO_TO_SHOP, Constants::SHOP_SCREEN_NAME, "The user is going to the Shop!"},
    {Navigation::GO_TO_PVP, Constants::PVP_SCREEN_NAME, "The user is going to the PvP!"},
};

Ref<KDAssetManager> sharedAssets;

bool canSwitchScreens() {
    const auto popups = InstanceMng::getPopupMng();
    return !Root::assets()->isLoading() && popups && !popups->getPopupShown();
}

/// iOS tells the analytics service about the background by itself.
bool managesAnalyticsSession() {
    return Utils::isAndroid() && SessionAnalytics::isSupported();
}

}  // namespace

const Ref<KDAssetManager>& Root::assets() {
    return sharedAssets;
}

void Root::setAssets(const Ref<KDAssetManager>& assets) {
    sharedAssets = assets;
}

void Root::init() {
    setAlpha(ALPHA_SHOWN);
    addEventListener(Event::ADDED_TO_STAGE, this, &Root::onAddedToStage);
    addEventListener(Navigation::START_BATTLE, this, &Root::onStartBattle);
    addEventListener(Navigation::SCREEN_UNLOADED, this, &Root::onScreenUnloaded);
    for (const auto& route : ROUTES) {
        addEventListener(route.event, this, [this, route] {
            KDDebug::debugTrace(route.trace);
            showScene(route.screenName);
        });
    }
}

void Root::onAddedToStage() {
    ExtendedStockTheme::initializeRoot(*getStage());
}

// Start-up

void Root::start(const Ref<Texture>& background, const Callback<>& onComplete, bool loadNow) {
    mOnStartupLoaded = onComplete;
    mStartupView = make<StartupView>(background);
    addChild(mStartupView);
    if (loadNow) loadStartupQueue();
}

void Root::loadStartupQueue() {
    if (!mStartupView || std::exchange(mStartupLoadBegun, true)) return;
    // The workers read while the frame thread draws the splash's first frame, and then only waits for them. The
    // pictures are sent in the pause at 100 % by GL's warm-up (`warmUpGl`), first of all, where they hold nothing up,
    // and the sheets' smaller copies are made there too.
    assets()->setReadyingGl(false);
    assets()->loadQueue({this, &Root::onStartupProgress});
    assets()->setReadyingGl(true);
    if (assets()->isLoading()) Runtime::get().addEventListener(Runtime::DRAW, this, &Root::warmUpGlWhileLoading);
}

// Once the splash has been seen, the frame thread only waits for the workers' reading until the load completes: GL's
// warm-up begins there, its longest pieces first, which otherwise hold up the pause or the next screens. The first is
// the code for the smaller copies of the spinner's shape, which its first frame no longer waits for.
void Root::warmUpGlWhileLoading() {
    if (!std::exchange(mSplashDrawn, true)) return;
    if (GlWarmUp::run(STARTUP_WARM_UP_BUDGET)) stopWarmingUp();
}

void Root::onStartupProgress(double ratio) {
    mStartupView->setProgress(ratio);
    if (ratio != 1) return;
    Runtime::get().removeEventListener(Runtime::DRAW, this, &Root::warmUpGlWhileLoading);
    mHoldBegunMs = Clock::now();
    delayedCall(STARTUP_HOLD_SECONDS, this, &Root::endHold);
    Runtime::get().addEventListener(Runtime::DRAW, this, &Root::warmUpGl);
}

// How long the full percentage has been seen. The game's time alone does not tell: after a long frame, such as the
// splash's first, it makes up for the frame in steps taken at once before the next is drawn, and a load that completes
// in one of them would have the full percentage seen for as little as 0.2 s. So the pause lasts its time on the clock
// as well, which in lockstep is the game's own.
std::int64_t Root::getHoldShownMs() const {
    return Clock::now() - mHoldBegunMs;
}

// The frame in which the load completes counts as the pause's first, as it does in the game's time, so that in lockstep
// the pause ends in the same frame either way.
void Root::endHold() {
    // A clock that is set back ends the pause rather than lengthening it.
    if (const auto shownMs = getHoldShownMs(); shownMs >= 0 && shownMs + FRAME.count() < STARTUP_HOLD.count()) {
        delayedCall(Runtime::FRAME_SECONDS, this, &Root::endHold);
        return;
    }
    finishStartup();
}

// GL is warmed up while the full percentage shows, since the frame thread has nothing else to do then, and the title
// and the map need not stop for it: most pieces go a few a drawn frame, but making smaller copies of a new shape of
// picture takes a frame of its own, and then the spinner stands still for a moment, as it would in the map's loading
// view otherwise. Those come first after the start's pictures, which are sent in a frame of their own, so that they are
// over before the pause's last part, where only short pieces go on. The pause keeps its length; what is left when the
// title opens is done by the next screen's opening.
void Root::warmUpGl() {
    // The first frame of the pause only shows the full percentage, which the player is to see for the whole pause.
    if (!std::exchange(mFullPercentageDrawn, true)) return;
    const std::chrono::milliseconds shown(getHoldShownMs());
    const auto pieces =
        shown >= STARTUP_HOLD - STARTUP_WARM_UP_MARGIN ? GlWarmUp::Pieces::Short : GlWarmUp::Pieces::Any;
    // The pause ends in the first frame that begins less than a frame before its end (`endHold`).
    if (GlWarmUp::run(STARTUP_WARM_UP_BUDGET, pieces, STARTUP_HOLD - FRAME - shown)) stopWarmingUp();
}

void Root::stopWarmingUp() {
    Runtime::get().removeEventListener(Runtime::DRAW, this, &Root::warmUpGlWhileLoading);
    Runtime::get().removeEventListener(Runtime::DRAW, this, &Root::warmUpGl);
}

void Root::finishStartup() {
    stopWarmingUp();
    mOnStartupLoaded();
    disposeAll(mStartupView);
    showScene(Constants::MENU_SCREEN_NAME);
    mRootInitialized = true;
    Screen::removeDefinitions();
    startSoundtrack();
}

// Switching

void Root::onStartBattle(Event& event) {
    KDDebug::debugTrace("The user is starting now a battle!");
    if (event.hasData()) {
        const auto& request = event.getData<Navigation::BattleRequest>();
        smBattleData.pvp = request.isPvP;
        if (!request.isPvP) smBattleData.levelSku = request.levelSku;
    }
    showScene(smBattleData.pvp ? Constants::BATTLE_SCREEN_PVP_NAME : Constants::BATTLE_SCREEN_NAME);
}

void Root::showScene(const std::string& screenName) {
    if (!canSwitchScreens()) return;
    mNextScene = InstanceMng::getResourcesMng()->getScreenClassByName(screenName);
    if (!mNextScene) return;
    mActiveScene ? mActiveScene->unload() : loadNewScreen();
}

void Root::onScreenUnloaded() {
    KDDebug::debugTrace("Screen succesfully unloaded");
    mActiveScene.reset();
    loadNewScreen();
}

void Root::loadNewScreen() {
    const auto makeScreen = std::exchange(mNextScene, nullptr);
    if (!makeScreen) return;
    KDDebug::debugTrace("Loading new screen");
    mActiveScene = makeScreen();
    InstanceMng::registerCurrentScreen(mActiveScene);
    addChild(mActiveScene);
}

void Root::startSoundtrack() {
    auto& sounds = SoundManager::getInstance();
    if (!Config::smTracklistModeOn || !sounds.isMusicOn()) return;
    sounds.addTrackList(InstanceMng::getResourcesMng()->getSoundTrack());
    sounds.loadTracklistNextSong();
}

// Foreground and background

void Root::onActivate() {
    KDDebug::debugTrace("handle Activate");
    const auto application = InstanceMng::getApplication();
    smRootDeactivated = false;
    application->onActivate();

    const bool wasAwayLong = smIdleTimeMs && Clock::now() - *smIdleTimeMs > Config::IDLE_TIME_CHECK_GAME_VERSION;
    if (Utils::isMobile() && wasAwayLong) application->checkGameVersion();
    SoundManager::getInstance().resumeAll();

    if (!Utils::smInternetAvailable) return;
    if (const auto server = InstanceMng::getServerConnection()) server->refreshSessionOnActivate();
    if (managesAnalyticsSession() && application->isSessionAnalyticsStarted()) {
        SessionAnalytics::startSession(application->getSessionAnalyticsId());
    }
}

void Root::onDeactivate() {
    KDDebug::debugTrace("handle deActivate");
    smRootDeactivated = true;
    InstanceMng::getApplication()->onDeactivate();
    smIdleTimeMs = Clock::now();
    SoundManager::getInstance().pauseAll();
    if (managesAnalyticsSession()) SessionAnalytics::endSession();
}

}  // namespace brackmoor
