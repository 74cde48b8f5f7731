#pragma once

#include <map>
#include <string>

#include "game/controller/server/ServerRecords.h"
#include "game/screens/Screen.h"
#include "game/screens/map/MapCamera.h"
#include "platform/scene3d/GroupLoader.h"
#include "platform/scene3d/MapLayout.h"

namespace brackmoor {

class KDCard;
class KDGoldVisor;
class LevelItemContainer;
class MapHud;
class MapPlane;
class MeshController;

/// The campaign's 3D map. Maps lie one behind the other along +z. Only those within two of the map on screen hold
/// their picture; a plane, once made, stays with its markers until the screen unloads. Maps count from 1.
class KDMapScreen : public Screen {
public:
    KDMapScreen();

    /// The current screen, if it is the map.
    static Ref<KDMapScreen> current();

    /// Has the workers decode the pictures of the map's opening while the title shows, so that Play finds them
    /// decoded (`AssetManager::readQueueAhead`). Only with nothing queued.
    static void readPicturesAhead();

    void notifyAssetsLoaded() override;
    void onEnterFrame() override;
    void unload() override;

    // Navigation
    void goBack() override { showMenu(); }
    void showMenu();
    /// Builds a fresh map screen.
    void refreshMap();
    void onFacebookLogin() override { refreshMap(); }

    // The planes
    /// Moves the window of textured maps to `mapIndex`.
    void setMapPlaneAsActive(int mapIndex, bool removeFar = true);
    void onMapMaterialLoaded();
    void setMapsVisible(bool visible);
    /// While a popup shows, the markers shrink away and the planes take no touches.
    void make3DSceneVisible(bool visible) override;
    const MeshController& getMeshes() const { return *mMeshes; }

    // The markers
    void highlightCurrentLevelItem(const Ref<LevelItemContainer>& marker);
    void updateLastLevelPlayedLevelItem(const Ref<LevelItemContainer>& marker) { mLastLevelPlayedItem = marker; }
    Ref<LevelItemContainer> getCurrentLevelItem() const { return mCurrentLevelItem; }
    /// The best score as the backend last told it; 0 when it has not.
    int getScoreByLevelSku(const std::string& levelSku) const;
    void requestAllMapsProfilePictures();
    void removeAllMapsProfilePictures();

    // The camera
    bool isMapScrolling() const override { return mCamera.isMoving(); }
    void stopCamera() { mCamera.stop(); }
    void centerCamerOnCurrentLevelItem();
    void centerCamerOnLastLevelPlayedItem();
    /// Goes to the current level as soon as the maps around it have their pictures.
    void returnToCurrentLevel();
    bool isWaitingToCenterCamOnCurrentLevel() const { return mWaitingToCenterTheCamOnCurrentLevel; }

    // Comics
    /// Starts the comic of a map that the player has just reached. Answers whether one is showing.
    bool checkIfFirstLevelOfMap();
    bool isShowingComic() const override { return mShowingComic; }
    void setIsShowingComic(bool showing) { mShowingComic = showing; }

    // The 2D layer. Until the screen has loaded there is none, and these do nothing.
    void setMapComponentsVisible(bool visible);
    void createCloudsBG();
    void updateNotificationsButtonAmount() override { updateNotificationsButtonAmount(0); }
    /// `extra` counts requests that are known of but have not been fetched yet.
    void updateNotificationsButtonAmount(int extra);
    void disableDailyRewardsIndicator();
    Ref<KDGoldVisor> getGoldVisor() const;
    void onConnectionChange() override;

    /// A card that a popup has zoomed over the map. Taking the cover away closes it and shows the popup again.
    void setSelectedCard(const Ref<KDCard>& card) { mSelectedCard = card; }
    void removeTranslucentBG(bool instant = false, bool keepCard = false) override;

protected:
    void init() override;
    void setResourcesToLoad() override;
    void checkInternetConnection() override;
    void onBackgroundTouch(TouchEvent& event) override;

private:
    static int getCurrentMapIndexOnScreen();
    /// The pictures that the map's opening loads with `mapIndexOnScreen` on screen, its definitions aside.
    static void queuePictures(int mapIndexOnScreen);
    static bool isWithinReach(int mapIndex, int mapIndexOnScreen);
    void loadExternalSWFs();
    void onLayoutsLoaded(const GroupLoader<MapLayout>::Contents& layouts);
    void onModelsLoaded();
    void create3DMapWhenReady();
    void completeLoading();

    bool isMapEligibleToBeAdded(int mapIndex) const;
    bool areSurroundingMapsLoaded() const;
    void checkIfMapsNeedToBeAdded();
    void checkMapsToBeRemoved();

    void manageCameraMovement();
    void showScrollingFeedback();
    void centerCamera();
    void resetCameraPosition();
    void endWaitToCenterWhenReady();

    void createUI();
    void onTopScores(const ScoreTable& scores);
    void checkIfUserGot30Cards();
    void checkIfUserGot250Gold();

    GroupLoader<MapLayout> mLayoutLoader;
    bool mExternalSWFsLoaded = false;
    bool mLevelItemMeshesLoaded = false;
    int mPlanesMaterialsAmountLoaded = 0;

    Ref<MeshController> mMeshes;
    std::map<int, Ref<MapPlane>> mMapPlanesCatalog;
    int mCurrentMapIndexOnScreen = 1;
    std::string mFrontierShown;  ///< the owner's current level that the markers were made for
    Weak<LevelItemContainer> mCurrentLevelItem;
    Weak<LevelItemContainer> mLastLevelPlayedItem;
    ScoreTable mTopScoresCatalog;

    MapCamera mCamera;
    bool mWaitingToCenterTheCamOnCurrentLevel = false;
    bool mShowingComic = false;

    Ref<MapHud> mHud;
    Ref<KDCard> mSelectedCard;
};

}  // namespace brackmoor
