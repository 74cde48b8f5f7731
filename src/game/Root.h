#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/resources/KDAssetManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/render/GlWarmUp.h"

namespace brackmoor {

class Screen;
class StartupView;
class Texture;

/// What the next battle screen is to play. Nothing ever resets it.
struct BattleData {
    bool pvp = false;
    bool online = false;

    /// The last campaign level asked for; empty stands for the player's current level.
    std::string levelSku;

    /// Decided by an online match's record; without it the PvP engine draws lots.
    std::optional<bool> mOwnerMovesFirst;
};

/// The root of the display tree. Shows the start-up load, then one screen at a time, switching on `Navigation` events.
/// A switch that is asked for while assets load or a popup is shown is dropped.
class Root : public Sprite {
public:
    /// How long the full percentage shows before the title opens: long enough to see it reach 100.
    static constexpr double STARTUP_HOLD_SECONDS = 0.35;

    static inline BattleData smBattleData;

    /// The first screen has been built.
    static inline bool mRootInitialized = false;

    /// The app is in the background.
    static inline bool smRootDeactivated = false;

    /// The one asset manager of the game.
    static const Ref<KDAssetManager>& assets();
    static void setAssets(const Ref<KDAssetManager>& assets);

    static void onActivate();
    static void onDeactivate();

    /// Unless the music is off.
    static void startSoundtrack();

    /// Shows `background`, loads what the asset manager has queued, calls `onComplete` and opens the title screen.
    /// Without `loadNow` the splash waits for `loadStartupQueue`, until the start-up folders are all queued.
    void start(const Ref<Texture>& background, const Callback<>& onComplete, bool loadNow = true);
    void loadStartupQueue();

protected:
    void init() override;

private:
    static inline std::optional<std::int64_t> smIdleTimeMs;

    void onAddedToStage();
    void onStartupProgress(double ratio);
    std::int64_t getHoldShownMs() const;
    void endHold();
    void warmUpGlWhileLoading();
    void warmUpGl();
    void stopWarmingUp();
    void finishStartup();

    void onStartBattle(Event& event);
    void showScene(const std::string& screenName);
    void onScreenUnloaded();
    void loadNewScreen();

    Ref<StartupView> mStartupView;
    Callback<> mOnStartupLoaded;
    bool mStartupLoadBegun = false;
    std::int64_t mHoldBegunMs = 0;
    bool mSplashDrawn = false;
    bool mFullPercentageDrawn = false;
    Ref<Screen> mActiveScene;
    Ref<Screen> (*mNextScene)() = nullptr;
};

}  // namespace brackmoor
