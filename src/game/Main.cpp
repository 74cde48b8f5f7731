// Main: start-up, the managers and shut-down.

#include "game/Main.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/ComicMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/battle/ConversationsMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/battle/SubCategoriesMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/RulesMng.h"
#include "game/controller/server/ErrorReporter.h"
#include "game/debug/CheatConsole.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Utils.h"
#include "platform/controls/DebugConsole.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "platform/scene3d/View3D.h"
#include "platform/text/VectorFont.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

// Milliseconds, as the runtime's timers count: one second between taking the game down and booting
// again.
constexpr double REBOOT_PAUSE_MS = 1000;
// Multiplied by the scale factor when the camera is set up: 1100 at scale 1, 1650 at 1.5 and 2200
// at 2.
constexpr double CAMERA_FAR_PLANE = 1100;

// The stage's size in its own units, not the device's pixels. The two iPhone tests come before the
// last line, which catches every other iOS device.
ScreenSize getDefaultStageSize() {
    if (!Utils::isIOS()) return {1280, 800};
    if (Utils::isIphone4()) return {960, 640};
    if (Utils::isIphone5()) return {1136, 640};
    return {1024, 768};
}

// Queues the folder for loading now and also hands the same folder and prefix to Screen. Needs
// both the asset manager and the registered resources manager.
void enqueueTextures(const std::string& folder, const std::string& prefix) {
    Root::assets()->enqueue(InstanceMng::getResourcesMng()->getFileFromStorage(AssetPaths::root(prefix) + folder));
    Screen::addSpecialScreenResources(folder, prefix);
}

}  // namespace

// The screen and the stage

int Main::getFullScreenWidth() {
    return Runtime::getDevice().getFullScreenWidth();
}

int Main::getFullScreenHeight() {
    return Runtime::getDevice().getFullScreenHeight();
}

int Main::getDefaultStageWidth() {
    return getDefaultStageSize().width;
}

int Main::getDefaultStageHeight() {
    return getDefaultStageSize().height;
}

// The smaller of the two ratios keeps the whole stage visible and its proportions intact. A 1920
// by 1080 screen with a 1280 by 800 stage gives ratios 1.5 and 1.35; 1.35 wins, so the stage takes
// 1728 by 1080 pixels, with 96 pixels left free on either side.
Rectangle Main::getViewport() {
    const Point screen = {1.0 * getFullScreenWidth(), 1.0 * getFullScreenHeight()};
    const Point stage = {1.0 * getDefaultStageWidth(), 1.0 * getDefaultStageHeight()};
    const Point size = stage * std::min(screen.x / stage.x, screen.y / stage.y);
    return {centred(screen.x, size.x), centred(screen.y, size.y), size.x, size.y};
}

Ref<VectorFont> Main::getGameFont() {
    return VectorFont::getDefault();
}

// Start-up

void Main::init() {
    KDDebug::debugTrace(Runtime::getDevice().getVersionText());
    InstanceMng::registerApplication(this);
    // Made here rather than in `boot`, so the reporter survives a reboot and goes only in
    // `dispose`.
    mErrorReporter = make<ErrorReporter>();
    boot();
}

// Shared by the first start and every reboot, so whatever is added here must bear being repeated
// after `shutDown`. The stage and the 3D view follow once the context has been created.
void Main::boot() {
    smData = {};
    Runtime::get().requestContext({this, &Main::onContextCreated});
    initializeServer();
    initializeWebAnalyticsTracker();
}

void Main::onContextCreated() {
    // The stage comes first because it sets the scale factor that the 3D camera's far plane is
    // multiplied by.
    initStage2D();
    initScene3D();
    initListeners();
}

void Main::initStage2D() {
    // Computed before the asset manager is made, which takes the factor in its constructor.
    smScaleFactor = calculateScaleFactor(getViewport());
    mStage = make<Stage>(getDefaultStageWidth(), getDefaultStageHeight());
    Root::setAssets(make<KDAssetManager>(smScaleFactor));
    InstanceMng::registerResourcesMng(createResourcesMng());
    loadDefaultAssets();
    loadInitAssets();

    // The root is made a frame later, when the start-up queue above has been filled.
    Timers::nextFrame({this, &Main::onRootCreated});
    addNativeEventListeners();
    createConsole();
}

void Main::createConsole() {
    if (!Config::smShowConsole) return;
    const DebugConsole::Style style{.size = {mStage->getStageWidth() / 2.0, mStage->getStageHeight() / 4.0},
                                    .logFontSize = 20,
                                    .commandFontSize = 25};
    // On a 1280 by 800 stage the console is 640 by 200 and sits at y 600, against the bottom edge.
    const auto console = make<DebugConsole>(style, Callback<std::string_view>(this, &CheatConsole::doAction));
    console->setY(mStage->getStageHeight() - style.size.y);
    mStage->addChild(console);
    KDDebug::setConsoleLog({console, &DebugConsole::log});
}

void Main::loadInitAssets() {
    if (!hasStartupTexturesInApp()) {
        enqueueTextures(Constants::MENU_SCREEN_NAME, AssetPaths::PREFIX_TEXTURE);
        enqueueTextures("common", AssetPaths::PREFIX_TEXTURE_INIT);
        enqueueTextures("misc", AssetPaths::PREFIX_TEXTURE);
    }
    enqueueTextures("loading", AssetPaths::PREFIX_TEXTURE);
    enqueueTextures("shared", AssetPaths::PREFIX_TEXTURE);
}

bool Main::hasStartupTexturesInApp() {
    return Config::PRODUCTION_BUILD && Utils::isAndroid();
}

void Main::onRootCreated() {
    mRoot = make<Root>();
    mStage->addChild(mRoot);
    Ref<Texture> splash;  // the game starts without it if it is unreadable
    guarded([&] { splash = createStartupBackground(); });
    // Default managers are made in the callback, since they read texts and rules from the loaded
    // assets. If the folders are not all queued yet, `onInitAssetsQueued` starts the load later.
    mRoot->start(splash, {this, &Main::initializeDefaultManagers}, areInitAssetsQueued());
}

void Main::onInitAssetsQueued() {
    // The queue may be complete before the root exists. Nothing is lost then, as `onRootCreated`
    // asks `areInitAssetsQueued` itself.
    if (mRoot) mRoot->loadStartupQueue();
}

// Managers

void Main::initializeDefaultManagers() {
    if (const auto texts = Root::assets()->getXml("texts")) {
        TextManager::loadLang(toUpperCase(Runtime::getDevice().language), *texts);
    }
    // The lookup asks for the asset manager on each call instead of holding one.
    mRulesMng = make<RulesMng>([](std::string_view name) { return Root::assets()->getXml(name); });
    PvPConnectionMng::loadRatingWindow();
    InstanceMng::registerPopupMng(make<KDPopupMng>());
    // Has to register the player data before the next step, which reads the owner's settings.
    createOfflineUserDataMng();
    applySoundSettings();
    initializeServerVariables();
}

void Main::applySoundSettings() {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    SoundManager::getInstance().setMusicOn(owner->flagsGetMusic());
    SoundManager::getInstance().setSfxOn(owner->flagsGetSound());
}

void Main::initializeManagers() {
    // Definitions are read before any manager is made, so that constructors can rely on them.
    mRulesMng->onOnDemandDefsRead(hasComic());

    InstanceMng::registerTextParticlesMng(make<TextParticlesMng>());
    InstanceMng::registerCardAnimsMng(make<KDCardAnimsMng>());
    InstanceMng::registerAbilitiesMng(make<AbilitiesMng>());
    InstanceMng::registerScoreMng(make<ScoreMng>());
    InstanceMng::registerSubCategoriesMng(make<SubCategoriesMng>());
    InstanceMng::registerTargetMng(make<TargetMng>());
    InstanceMng::registerBoostsMng(make<BoostsMng>());
    InstanceMng::registerTutorialMng(make<TutorialMng>());
    InstanceMng::registerConversationsMng(make<ConversationsMng>());

    if (hasComic()) InstanceMng::registerComicsMng(make<ComicMng>());

    InstanceMng::registerCardsMng(make<KDCardsMng>());
    InstanceMng::registerSoundFXMng(make<KDSoundFXMng>());

    // Set last: if a step above throws, the phase does not count as done.
    mOnDemandDefsInitialized = true;
}

// The 3D view

void Main::initScene3D() {
    // A second call keeps the existing view; a new one is made only after `resetAll3DVars`.
    if (mScene3DView) return;
    mScene3DView = make<View3D>(getViewport().width, getViewport().height);
    auto& camera = mScene3DView->getCamera();
    camera.hover(CAMERA_PAN_DEGREES, CAMERA_TILT_DEGREES, smDefaultCameraDistance);
    camera.farPlane = CAMERA_FAR_PLANE * smScaleFactor;
}

void Main::resetAll3DVars() {
    disposeAll(mScene3DView);
}

// Analytics

void Main::initializeWebAnalyticsTracker() {
    smTracker = make<WebAnalytics>(getWebAnalyticsAccountId());
}

void Main::initializeSessionAnalytics() {
    if (!SessionAnalytics::isSupported()) return;
    SessionAnalytics::startSession(getSessionAnalyticsId());
    SessionAnalytics::logEvent("initalizeSDK");
    mSessionAnalyticsStarted = true;
}

// Shut-down

void Main::rebootApp() {
    // The registry is not cleared and `init` is not run again, so the application entry and the
    // error reporter carry over.
    shutDown();
    Utils::callGC();
    Timers::setTimeout(REBOOT_PAUSE_MS, {this, [this] {
                                             boot();
                                             initializeSessionAnalytics();
                                         }});
}

void Main::dispose() {
    shutDown();
    mErrorReporter.reset();
    // Comes last because `shutDown` still finds the screen and the popups through the registry.
    InstanceMng::clear();
}

void Main::shutDown() {
    // The stage shows whether there is anything to take down, so a `dispose` during the reboot
    // pause skips the rest.
    if (!mStage) return;
    onDeactivate();
    // The login handlers test this flag, so a connection report that arrives from here on starts
    // no login.
    Root::mRootInitialized = false;
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->unload();
    InstanceMng::registerCurrentScreen(nullptr);
    InstanceMng::registerLogPanel(nullptr);
    if (const auto popups = InstanceMng::getPopupMng()) popups->dispose();

    SoundManager::getInstance().removeAll();
    Root::assets()->purge();
    Tweens::killAll();
    // The retry waits on the runtime's timers, not on a tween, so it has to be cancelled
    // separately.
    stopRetryingLogin();
    disposeAll(mRoot, mStage, mRulesMng, smTracker);
    resetAll3DVars();
    // Clearing these lets the next run add its login listeners and go through the second manager
    // phase again.
    smGamePaused = mServerEventListenersAdded = mOnDemandDefsInitialized = mShakeRequested = false;
}

}  // namespace brackmoor
