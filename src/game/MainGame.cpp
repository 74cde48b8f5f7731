/*
 * Adapts the shared start-up and device handling of Main to phones and tablets by overriding its
 * hooks. The start-up assets are queued only once the expansion files are in place; if they are
 * not, loading stops after asking for a check and resumes from that check's callback. The splash
 * picture is decoded on a separate thread from init on and handed over through a shared future.
 * Device, push, link and reachability events are received here and passed on to the current
 * screen, the PvP events, the Facebook plugin or Main.
 */
#include "game/MainGame.h"

#include <nlohmann/json.hpp>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/server/ServerConnection.h"
#include "game/controller/social/FacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/ExpansionFilesMng.h"
#include "game/resources/ResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserDataMngOffline.h"
#include "game/utils/Utils.h"
#include "platform/backend/Backend.h"
#include "platform/core/Strings.h"
#include "platform/display/Texture.h"
#include "platform/display/render/GpuImage.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {

namespace {

std::string getSetting(std::string_view name) {
    return Runtime::get().getSettings().get(name);
}

std::filesystem::path getStartupBackgroundFile() {
    return Runtime::get().getApplicationFolder() / "builtin/splash.jpg";
}

}  // namespace

// The splash's first frame is what the start-up load's end waits for, and the frame thread would otherwise decode its
// picture there. The window is open by now; the splash comes two frames later.
void MainGame::init() {
    // createResourcesMng, loadInitAssets and getExpansionFiles dereference this manager, so it has
    // to exist before Main::init can lead to any of them.
    mExpansionFiles = make<ExpansionFilesMng>(Callback<>(this, &MainGame::onExpansionFilesPresent));
    if (!Runtime::get().getEnvironment().lockstep && GpuImage::hasContext()) {
        // The future is shared between this object and the texture's loader. A future from
        // std::async waits for its thread when its last holder lets go, so dropping it early can
        // block until the decoding ends.
        mStartupBackground = std::make_shared<std::future<Bitmap>>(
            std::async(std::launch::async, [file = getStartupBackgroundFile()] { return Bitmap::load(file); }));
    }
    Main::init();
}

void MainGame::dispose() {
    // The monitor calls back into this object, so it goes before the base class is taken down.
    disposeAll(mIternetMonitor);
    Main::dispose();
}

// Settings of the build

std::string MainGame::getApiKey(bool production) const {
    // The caller's argument alone picks the key; Config::PRODUCTION_BUILD plays no part.
    return getSetting(production ? "api_key" : "api_key_development");
}

std::string MainGame::getSecretKey() const {
    return getSetting("secret_key");
}

std::string MainGame::getSessionAnalyticsId() const {
    return getSetting("session_analytics_key");
}

std::string MainGame::getWebAnalyticsAccountId() const {
    return getSetting("web_analytics_account");
}

// Start-up

double MainGame::calculateScaleFactor(const Rectangle& viewport) const {
    // The larger scale must be tried first, since a viewport wide enough for 2 also passes for
    // 1.5. With a default stage width of 1000, a viewport of 2100 gives 2, one of 1600 gives 1.5
    // and one of 1400 gives 1.
    for (const double scale : {2.0, 1.5}) {
        if (viewport.width >= scale * getDefaultStageWidth()) return scale;
    }
    return 1;
}

Ref<Texture> MainGame::createStartupBackground() const {
    const auto file = getStartupBackgroundFile();
    // Without a decoding under way, the picture is read here and now.
    if (!mStartupBackground) return Texture::fromFile(file, smScaleFactor);
    // Should GL need the pixels again, they are read again.
    return Texture::deferred(Bitmap::measure(file), smScaleFactor, [file, decoding = mStartupBackground] {
        // The first call waits for the thread if need be and takes its bitmap, or rethrows its
        // error. That get() leaves the future invalid, so a later call loads the file instead.
        return decoding->valid() ? decoding->get() : Bitmap::load(file);
    });
}

Ref<KDResourceMng> MainGame::createResourcesMng() {
    return make<ResourceMng>(mExpansionFiles->getFiles());
}

void MainGame::createOfflineUserDataMng() {
    InstanceMng::registerUserDataMng(make<UserDataMngOffline>());
}

void MainGame::initializeServerVariables() {
    InstanceMng::registerServerConnection(make<ServerConnection>());
    InstanceMng::registerFacebookPlugin(make<FacebookPlugin>());
}

void MainGame::loadDefaultAssets() {
    // Only queues the folders; the reading starts when Root::loadStartupQueue runs the queue.
    const auto enqueue = [](const std::string& folder) {
        Root::assets()->enqueue(Runtime::get().getApplicationFolder() / folder);
    };
    enqueue("audio");
    if (hasStartupTexturesInApp()) enqueue(AssetPaths::root(AssetPaths::PREFIX_TEXTURE_INIT));
    enqueue("fonts/" + Layout::getScaleName());
    enqueue("definitions");
    enqueue("texts");
}

void MainGame::loadInitAssets() {
    // Leaves mInitFilesLoaded false, by which onExpansionFilesPresent knows that it has to come
    // back here.
    if (!areExpansionFilesOK()) return mExpansionFiles->check();
    mInitFilesLoaded = true;
    Main::loadInitAssets();
}

const Ref<ExpansionFiles>& MainGame::getExpansionFiles() const {
    return mExpansionFiles->getFiles();
}

bool MainGame::areExpansionFilesOK() const {
    // Outside production the manager is not even asked.
    return !Config::PRODUCTION_BUILD || mExpansionFiles->isPresent();
}

void MainGame::onExpansionFilesPresent() {
    // When loadInitAssets was held up, this makes up for it and then reports the queue as
    // complete. Once the flag is set, a further call only tells the screen, so nothing is queued
    // twice.
    if (!mInitFilesLoaded) {
        loadInitAssets();
        onInitAssetsQueued();
    }
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->onConnectionChange();
}

// The device

void MainGame::addNativeEventListeners() {
    auto& runtime = Runtime::get();
    runtime.addEventListener(Runtime::ACTIVATE, this, &MainGame::onNativeActivate);
    runtime.addEventListener(Runtime::DEACTIVATE, this, &MainGame::handleOnDeactivate);
    // On any other reported architecture the back key is left without a handler.
    if (Runtime::getDevice().getCpuArchitecture() == "ARM") {
        runtime.addEventListener(Runtime::BACK_KEY, this, &MainGame::handleKeys);
    }
}

void MainGame::onNativeActivate() {
    handleOnActivate();
    // Asked for again at each activation, even when there is no stage yet and handleOnActivate
    // does nothing.
    Runtime::get().keepAwake();
}

void MainGame::handleKeys() {
    const auto screen = InstanceMng::getCurrentScreen();
    // A press during loading or under a popup is dropped, not kept for later.
    if (!screen || !screen->isFullyLoaded() || Root::assets()->isLoading()) return;
    if (!InstanceMng::getPopupMng()->getPopupShown()) screen->goBack();
}

void MainGame::exitApp() {
    // The session has to end first, as nothing after exit() can be counted on to run.
    if (Utils::isAndroid() && SessionAnalytics::isSupported()) SessionAnalytics::endSession();
    Runtime::get().exit();
}

// The backend

void MainGame::monitorInternetConnection() {
    // A repeated call neither adds a second monitor nor starts the wait limit again.
    if (mIternetMonitor) return;
    mIternetMonitor =
        make<ReachabilityMonitor>(Backend::get().getPingAddress(), Callback<bool>(this, &MainGame::onConnection));
    mIternetMonitor->start();
    limitWaitForBackend();
}

void MainGame::onConnection(bool reachable) {
    reachable ? onConnectionOK() : onConnectionNotOK();
}

void MainGame::addExtensionsEventListeners() {
    auto& backend = Backend::get();
    backend.addEventListener(Backend::PUSH_REGISTERED, this, [] {
        KDDebug::debugTrace("Token Success");
        PvPMatchEvents::onPushRegistered();
    });
    backend.addEventListener(Backend::PUSH_FAILED, this, [] { KDDebug::debugTrace("Token Fail"); });
    backend.addEventListener(Backend::PUSH_NOTICE, this, &MainGame::onRemoteNotification);
}

void MainGame::onRemoteNotification(Event& event) {
    // A notice without data is ignored.
    if (event.hasData()) PvPMatchEvents::onRemoteNotification(event.getData<Backend::Json>());
}

void MainGame::addFacebookEventListeners() {
    Runtime::get().addEventListener(Runtime::INVOKE, this, &MainGame::onInvoke);
}

void MainGame::onInvoke(Event& event) {
    const auto& link = event.getData<std::string>();
    if (contains(link, "fb" + KDFacebookPlugin::getAppID() + "://") && ServerConnection::isLoggedIn()) {
        InstanceMng::getFacebookPlugin()->processTargetURL(link);
    }
}

bool MainGame::isGamePlayable() const {
    return Main::isGamePlayable() && areExpansionFilesOK();
}

}  // namespace brackmoor
