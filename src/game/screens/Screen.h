#pragma once

#include <optional>
#include <string>

#include "game/screens/base/AssetCatalog.h"
#include "game/utils/KDCoordinate.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class BattleEngine;
class ConnectionIndicator;
class KDCardXL;
class KDImage;
class KDLoadingMC;
class LoadingView;
class LogPanel;
class OptionsPanel;
class ParticleSystem;
class PvPQueueIndicator;
class Quad;
class TouchEvent;

/// Base of the seven screens: loads their assets behind the loading picture, gives them the furniture that they all
/// share, and takes everything away again in `unload`.
///
/// A subclass sets `mScreenName`, `mBGName` and `mNeedsLoadingBar` in its constructor, queues its assets and calls
/// `loadAssets` in `setResourcesToLoad`, and builds its widgets in `notifyAssetsLoaded`. A screen becomes the current
/// one only after `init` has returned.
class Screen : public Component {
public:
    using enum ResourceType;

    static constexpr const char* PREFIX_TEXTURE_INIT = AssetPaths::PREFIX_TEXTURE_INIT;
    static constexpr const char* PREFIX_TEXTURE = AssetPaths::PREFIX_TEXTURE;
    static constexpr const char* PREFIX_AUDIO = AssetPaths::PREFIX_AUDIO;
    static constexpr const char* PREFIX_XML = AssetPaths::PREFIX_XML;

    /// How the options panel's exit button goes about calling `goBack`.
    enum class ExitStyle {
        AfterPanelCloses,  ///< the screen is left
        WhilePanelCloses,  ///< a battle asks whether to surrender
        PanelStaysOpen,    ///< the title quits, or the deck builder asks about an unsaved deck
    };

    // Life

    /// The default end of loading: background, options panel, and the popups that had to wait.
    virtual void notifyAssetsLoaded();

    /// Releases the screen and cancels every tween and delayed call in the game. The next screen is built inside this
    /// call. Overrides release their own parts first.
    virtual void unload();

    virtual void onEnterFrame();

    bool isFullyLoaded() const { return mScreenFullyLoaded; }
    bool uses3DEngine() const { return mUses3DEngine; }

    // Identity

    const std::string& getScreenName() const { return mScreenName; }

    /// What analytics and error reports call the screen. The PvP battle shares the campaign battle's id, but not this.
    virtual std::string getPageName() const { return mScreenName; }

    /// Campaign or PvP.
    bool isBattleScreen() const;
    bool isPvPBattleScreen() const;

    // Navigation

    /// A PvP battle has no level sku.
    void startBattle(const std::string& levelSku, bool isPvP);

    /// What the back key and the options panel's exit button do: the title quits, the map shows the title, a battle
    /// opens the exit popup, and the others show the map. While a deck is being edited, the deck builder notes that
    /// exit was requested and opens the unsaved-data popup instead.
    virtual void goBack() = 0;
    virtual ExitStyle getExitStyle() const { return ExitStyle::AfterPanelCloses; }

    // What shared code needs of particular screens

    virtual Ref<BattleEngine> getBattleEngine() const { return nullptr; }
    virtual bool isShowingComic() const { return false; }
    virtual bool isMapScrolling() const { return false; }
    virtual void make3DSceneVisible(bool /*visible*/) {}
    virtual void updateNotificationsButtonAmount() {}

    /// The player has logged in to the social network.
    virtual void onFacebookLogin() {}

    // On-demand assets. Queue, then call `loadAssets`. Empty names and missing files are skipped.

    /// `name` is the path below the type's folder, without extension: "cards/tank". Its first type wins.
    void addResourceToLoad(const std::string& name, ResourceType type);
    /// The same, queued at once, as for what is read ahead of a screen's opening.
    static void queueResource(const std::string& name, ResourceType type);

    /// One picture of a texture folder that iPhones keep per model.
    static void addSpecialResourceToLoad(const std::string& file, const std::string& folder, ResourceType type);

    /// The textures and the sounds of that name.
    static void addResourcesFolderByName(const std::string& folder);
    static void addAudioResourcesFolderByName(const std::string& folder);

    /// Any file or folder, by its whole storage path.
    static void addDefinitionsFolderByName(const std::string& path);

    /// The pictures of that name that iPhones keep per model.
    static void addSpecialScreenResources(const std::string& name, const std::string& prefix = PREFIX_TEXTURE);

    /// The prefix, followed by the device's folder if it is one of the two texture prefixes.
    static std::string getAssetsOnDemandURL(const std::string& prefix);

    /// Loads everything queued, then calls `onLoaded`: at once when there is nothing to load.
    void loadAssets(const Callback<>& onLoaded);
    /// Likewise, ending in `notifyAssetsLoaded`.
    void loadAssets();

    /// Drops the textures and the sounds of that name.
    static void removeResourcesFromSpecificFolder(const std::string& folder);
    static void removeSpecialScreenResources(const std::string& name);

    /// Drops the definition and text documents, once the catalogues have read them.
    static void removeDefinitions(bool includeOnDemand = false);

    // The cover that dims the screen under popups and catches the taps that close things

    /// Hiding over a time only fades the cover, which goes on catching taps; hiding in no time takes it away.
    void createTranslucentBG(bool show, double alpha = 0.6, double seconds = 0.5);

    /// Takes the cover away and closes the options panel, unless a popup waits in the background.
    /// The two flags are for the screens that show turn messages and zoomed cards.
    virtual void removeTranslucentBG(bool instant = false, bool keepCard = false);

    // Other furniture

    /// Shows or hides the icon for waiting on assets (`resources`) or on the backend. It is aligned within `container`,
    /// else put `at` a position, else aligned within the stage.
    void showLoadingIcon(bool show, bool resources, HAlign horizontal = HAlign::Center,
                         VAlign vertical = VAlign::Center, const std::optional<KDCoordinate>& at = {},
                         const Ref<Sprite>& container = {});

    const Ref<Component>& getBG() const { return mBGSprite; }

    /// None until the assets are loaded.
    const Ref<OptionsPanel>& getOptionsPanel() const { return mOptionsPanel; }

    const Ref<KDCardXL>& getZoomedCardXL() const { return mZoomedCardXL; }
    void setZoomedCardXL(const Ref<KDCardXL>& card) { mZoomedCardXL = card; }
    const Ref<Component>& getComicContainer() const { return mComicContainer; }
    void setComicContainer(const Ref<Component>& container) { mComicContainer = container; }

    /// A press or release anywhere in the window; `Main::smData` says where.
    virtual void onMouseDownHandler() {}
    virtual void onMouseUpHandler() {}

    // Connection

    /// Runs after every version check, whether or not the connection has changed.
    virtual void onConnectionChange();
    void onConnectionLost(bool showMessage = true, bool animate = true);

    /// Says that the backend's profile has been merged in after login.
    void setOnlineDataSynced(bool synced);
    bool isOnlineDataSynced() const { return mOnlineDataSynced; }

    // The wait for a ranked match, which goes on from screen to screen

    void enqueueInPvP();
    void removeFromPvPQueue(bool markMatchDead = false);

    /// Shows the queue indicator if the player is waiting; `force` announces a wait that has just begun.
    void manageWaitingForPvPQueueMC(bool force = false);

    /// Takes the indicator away.
    virtual void onPvPQueueLeft();

protected:
    /// Builds the furniture and calls `setResourcesToLoad`. Whatever that needs, an override prepares beforehand.
    void init() override;

    /// Queues the screen's own folders.
    virtual void setResourcesToLoad();

    virtual void createBG();
    virtual void checkInternetConnection();

    /// A touch on the translucent cover.
    virtual void onBackgroundTouch(TouchEvent& event);

    /// By one degree, while the screen loads.
    void turnLoadingSpinner();

    void raisePvPQueueIndicator();

    virtual void setupParticleFX();
    virtual void setupExtraParticleFX();

    std::string mScreenName;
    std::string mBGName;
    bool mNeedsLoadingBar = false;
    bool mUses3DEngine = false;
    bool mScreenFullyLoaded = false;
    bool mOnlineDataSynced = false;
    bool mTransparentBGShown = false;

    Ref<Component> mBGSprite;
    Ref<KDImage> mBG;
    Ref<ParticleSystem> mParticleFX;
    Ref<ParticleSystem> mExtraParticleFX;
    Ref<Component> mComicContainer;

private:
    void onLoadProgress(const Callback<>& onLoaded, double ratio);
    void createOptionsPanel();
    void closeOptionsPanel();
    void onBGSpriteTouch(TouchEvent& event);
    void startParticles(const Ref<ParticleSystem>& particles);
    void setMaxParticlesAmount(int amount);
    void onConnectionGained();
    void releaseFurniture();

    AssetCatalog mResourcesToLoadCatalog;
    Ref<LoadingView> mLoadingView;
    Ref<ConnectionIndicator> mConnectionIndicator;
    Ref<OptionsPanel> mOptionsPanel;
    Ref<LogPanel> mLogPanel;
    Ref<Quad> mTouchableBG;
    Ref<KDLoadingMC> mLoadingInetDataIcon;
    Ref<KDLoadingMC> mLoadingResourcesIcon;
    Ref<KDCardXL> mZoomedCardXL;
    Ref<PvPQueueIndicator> mPvPQueuedMC;
};

}  // namespace brackmoor
