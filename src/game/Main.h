#pragma once

#include <string>

#include "game/GameConfigInterface.h"
#include "game/model/rules/DefRef.h"
#include "platform/core/Callback.h"
#include "platform/display/Geometry.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class Def;
class ErrorReporter;
class Event;
class KDResourceMng;
class Root;
class RulesMng;
class Stage;
class Texture;
class VectorFont;
class View3D;
class WebAnalytics;
struct GameInfo;

/// The last press in the window, whatever it hit. Positions are the device's pixels.
struct PointerData {
    double mouseX = 0;
    double mouseY = 0;
    bool mouseUp = false;

    /// The press goes on, and the pointer has not left the window.
    bool move = false;
};

/// The application: starts the game, makes its managers and drives its frames. A build's subclass supplies what
/// depends on the platform.
class Main : public Object, public GameConfigInterface {
public:
    static constexpr int smDefaultCameraDistance = 500;
    static constexpr double CAMERA_PAN_DEGREES = 180;
    static constexpr double CAMERA_TILT_DEGREES = 45;

    /// Texture pixels to a stage unit: 1, 1.5 or 2.
    static inline double smScaleFactor = 1;
    static inline PointerData smData;
    static inline bool smGamePaused = false;

    /// The version check has passed, timed out or been skipped. Ask `isGamePlayable`.
    static inline bool smGamePlayable = false;
    static inline Ref<WebAnalytics> smTracker;

    // The device's screen in pixels, and the stage that is fitted into it.

    static int getFullScreenWidth();
    static int getFullScreenHeight();
    static int getDefaultStageWidth();
    static int getDefaultStageHeight();

    /// The stage's place on the screen, in pixels: as large as fits, and centred.
    static Rectangle getViewport();

    /// The vector font that is built into the app.
    static Ref<VectorFont> getGameFont();

    const Ref<Stage>& getStage2D() const { return mStage; }

    // Managers

    /// The second phase: reads the on-demand definitions, which the caller has loaded, and makes the managers that
    /// need them.
    void initializeManagers();
    bool areOnDemandDefinitionsInitialized() const { return mOnDemandDefsInitialized; }

    /// Switches music and effects as the player's profile says.
    void applySoundSettings();

    /// Gives the player a card, a pack, a shop boost or a deck slot. The answer says only that the record is one of
    /// these: a pack's gold price must still be paid.
    bool addProductByProdId(DefRef<Def> item, bool showMessage = true);

    // The 3D view, which the map disposes when it goes and makes again when it comes

    static inline Ref<View3D> mScene3DView;

    void initScene3D();
    void resetAll3DVars();

    // Frames

    /// Holds every tween and the current screen's frame work. Lives go on regenerating.
    static void pauseGame(bool paused);

    /// Start and stop listening for frames.
    void onActivate();
    void onDeactivate();

    /// Shakes a battle's background until `seconds` after the latest request.
    void requestScreenShake(double seconds = 1);
    void stopShake();

    virtual void exitApp() = 0;

    /// For debugging: takes the game down and starts it again a second later.
    void rebootApp();

    /// Takes the game down for good.
    void dispose() override;

    // Backend

    /// Starts the one connectivity monitor; later calls do nothing.
    virtual void monitorInternetConnection() = 0;

    /// The end of every login attempt. After a success the player data is a new manager with a new owner.
    void onLogin(bool online);
    /// The social session has opened: the owner takes its id, and friends and their requests are fetched.
    void onFBLoginSuccessful();
    void syncFBNotifications();

    /// Decides whether the game may be played: at once offline, else by the backend's answer or after three seconds.
    void checkGameVersion();
    virtual bool isGamePlayable() const { return smGamePlayable; }

    /// Reports the uncaught errors that happened offline.
    void manageOfflineErrors();

    // Analytics

    void initializeWebAnalyticsTracker();
    void initializeSessionAnalytics();
    bool isSessionAnalyticsStarted() const { return mSessionAnalyticsStarted; }
    virtual std::string getSessionAnalyticsId() const = 0;

protected:
    void init() override;

    virtual std::string getWebAnalyticsAccountId() const = 0;
    virtual void addNativeEventListeners() = 0;
    virtual double calculateScaleFactor(const Rectangle& viewport) const = 0;
    virtual Ref<Texture> createStartupBackground() const = 0;
    virtual Ref<KDResourceMng> createResourcesMng() = 0;
    virtual void createOfflineUserDataMng() = 0;
    virtual void initializeServerVariables() = 0;

    // The start-up queue: what the app itself holds, and then the texture folders that every screen needs.
    virtual void loadDefaultAssets() = 0;
    virtual void loadInitAssets();

    /// Whether the title's and the common textures ship in the app itself instead of the expansion files.
    static bool hasStartupTexturesInApp();

    /// The start-up load begins once every start-up folder is queued: a title without its textures is no title.
    virtual bool areInitAssetsQueued() const { return true; }
    void onInitAssetsQueued();

    void handleOnActivate();
    void handleOnDeactivate();

    void onConnectionOK();
    void onConnectionNotOK();
    void onLoginLapsed();

    /// Lets the game be played if, in three seconds, the backend has neither answered nor failed.
    void limitWaitForBackend();
    /// Holds the title for a login, instead, until it ends or gives up.
    void waitForLogin();

    // After the first login: the listeners for push notices, and for links that open the game.
    virtual void addExtensionsEventListeners() = 0;
    virtual void addFacebookEventListeners() = 0;

private:
    void boot();
    void shutDown();
    void onContextCreated();
    void initStage2D();
    void createConsole();
    void initListeners();
    void onRootCreated();
    void initializeDefaultManagers();

    void initializeServer();
    void switchToOnlineUserData();
    void retryLoginLater();
    void stopRetryingLogin();
    void retryLogin();
    void onGameInfoCheckAck(const GameInfo& info);
    void gamePlayableTimeout();

    void onEnterFrame();
    void onDraw(Event& event);
    void onPointerDown();
    void onPointerUp();
    void onPointerLeft();

    Ref<Stage> mStage;
    Ref<Root> mRoot;
    Ref<RulesMng> mRulesMng;
    Ref<ErrorReporter> mErrorReporter;
    bool mServerEventListenersAdded = false;
    bool mOnDemandDefsInitialized = false;
    bool mSessionAnalyticsStarted = false;
    bool mShakeRequested = false;
    bool mServerReachable = false;  ///< as the monitor last reported
    Timers::Id mLoginRetry = 0;
    double mLoginRetrySeconds = 0;  ///< the wait before the latest retry of a failed login; 0 when none is due
};

}  // namespace brackmoor
