/*
 * Loads and shows the campaign map, and rebuilds it when the player's progress changes. Pictures,
 * layouts and models arrive separately: two flags gate create3DMapWhenReady, and
 * onMapMaterialLoaded then counts finished planes until completeLoading builds the interface and
 * opens the screen. A newly opened map may first give way to a comic or an unlock effect. From
 * then on onEnterFrame drives the comic or the map, and asks for a fresh map when the current
 * level is no longer the one noted in init.
 */
#include "game/screens/map/KDMapScreen.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/ComicMng.h"
#include "game/controller/MeshController.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/map/MapHud.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/Layout.h"
#include "game/utils/Utils.h"
#include "game/view/components/AnimatedCloudsBG.h"
#include "game/view/map/LevelItemContainer.h"
#include "game/view/map/MapPlane.h"
#include "game/view/map/MapUnlockedEffect.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double CARDS_MILESTONE_DELAY_SECONDS = 1;
// Both delays count from completeLoading, so the gold check comes half a second after the card
// check.
constexpr double GOLD_MILESTONE_DELAY_SECONDS = 1.5;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

KDMapScreen::KDMapScreen() {
    mScreenName = Constants::MAP_SCREEN_NAME;
    mNeedsLoadingBar = true;
    mUses3DEngine = true;
}

Ref<KDMapScreen> KDMapScreen::current() {
    return as<KDMapScreen>(InstanceMng::getCurrentScreen());
}

void KDMapScreen::init() {
    mFrontierShown = owner() ? owner()->getCurrentLevelSku() : "";
    InstanceMng::getApplication()->initScene3D();
    MapCamera::hover();
    Screen::init();
}

// Loading. The asset queue, the layouts and the models load side by side; the models' meshes wait for the queue, which
// has their textures.

void KDMapScreen::setResourcesToLoad() {
    Screen::setResourcesToLoad();
    if (!InstanceMng::getApplication()->areOnDemandDefinitionsInitialized()) {
        addDefinitionsFolderByName(PREFIX_XML);
        addDefinitionsFolderByName("fonts_on_demand/" + Layout::getScaleName() + "/");
    }
    mCurrentMapIndexOnScreen = getCurrentMapIndexOnScreen();
    queuePictures(mCurrentMapIndexOnScreen);
    // The models are read while the pictures load, and made into meshes once their textures are in.
    if (!mMeshes) mMeshes = make<MeshController>(Callback<>{this, &KDMapScreen::onModelsLoaded});
    loadExternalSWFs();
    loadAssets();
}

// The maps' pictures first, since each takes a worker longest.
void KDMapScreen::queuePictures(int mapIndexOnScreen) {
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        if (isWithinReach(map.getIndex(), mapIndexOnScreen)) queueResource("maps/" + map.getSku(), TYPE_TEXTURE_JPG);
    }
    if (!Utils::isLowPerformanceDevice() && !Root::assets()->hasTexture(AnimatedCloudsBG::CLOUDS_BG_NAME)) {
        queueResource(std::string("misc/") + AnimatedCloudsBG::CLOUDS_BG_NAME, TYPE_TEXTURE_PNG);
    }
    addResourcesFolderByName(Constants::MAP_SCREEN_NAME);
    addResourcesFolderByName("3Dtextures");
}

void KDMapScreen::readPicturesAhead() {
    // Does nothing while the queue holds other assets, so it does not mix with a load already
    // under way.
    if (Root::assets()->getNumQueuedAssets() > 0) return;
    queuePictures(getCurrentMapIndexOnScreen());
    Root::assets()->readQueueAhead();
}

int KDMapScreen::getCurrentMapIndexOnScreen() {
    // The map of the level last played wins over the player's current one: last played on map 2
    // with progress on map 5 gives 2. Clearing the last played level, as onEnterFrame does, brings
    // back 5.
    return owner()->getLastLevelPlayedSku().empty() ? owner()->getCurrentMapIndex()
                                                    : owner()->getLastLevelPlayedMapIndex();
}

void KDMapScreen::loadExternalSWFs() {
    const auto resources = InstanceMng::getResourcesMng();
    GroupLoader<MapLayout>::Files files;
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        // Layouts saved by an earlier visit are not read again; unload leaves them in place.
        if (KDResourceMng::getMapSWF(map.getIndex())) continue;
        files.emplace(map.getSku(), resources->getFileFromStorage(resources->getExternalSWFPath() + map.getPath()));
    }
    mLayoutLoader.load(std::move(files), {this, &KDMapScreen::onLayoutsLoaded});
}

void KDMapScreen::onLayoutsLoaded(const GroupLoader<MapLayout>::Contents& layouts) {
    for (const auto& [sku, layout] : layouts) {
        KDResourceMng::saveMapSWF(layout, InstanceMng::getMapsDefMng()->getDefBySku(sku)->getIndex());
    }
    mExternalSWFsLoaded = true;
    create3DMapWhenReady();
}

void KDMapScreen::notifyAssetsLoaded() {
    // The managers are initialized before the definitions are removed. Screen::notifyAssetsLoaded
    // is not called here but in completeLoading, because the pictures are only one part of what
    // the map waits for.
    if (const auto application = InstanceMng::getApplication(); !application->areOnDemandDefinitionsInitialized()) {
        application->initializeManagers();
        removeDefinitions(true);
    }
    mMeshes->onTexturesLoaded();
}

void KDMapScreen::onModelsLoaded() {
    mLevelItemMeshesLoaded = true;
    create3DMapWhenReady();
}

void KDMapScreen::create3DMapWhenReady() {
    // Called at the end of both loads; whichever finishes last gets through.
    if (!mExternalSWFsLoaded || !mLevelItemMeshesLoaded) return;
    mCurrentMapIndexOnScreen = getCurrentMapIndexOnScreen();
    checkIfMapsNeedToBeAdded();
}

// The screen opens once the map on screen and its neighbours can be seen; the rest of the window follows.
void KDMapScreen::onMapMaterialLoaded() {
    // An end map has one neighbour, so 2 planes are enough; a map between needs 3. On map 4 of 10
    // those are 3, 4 and 5. Planes finished after that still count but do not open the screen
    // again.
    const bool atEitherEnd =
        mCurrentMapIndexOnScreen == 1 || mCurrentMapIndexOnScreen == InstanceMng::getMapsDefMng()->getLastMapIndex();
    ++mPlanesMaterialsAmountLoaded;
    endWaitToCenterWhenReady();
    if (!mScreenFullyLoaded && mPlanesMaterialsAmountLoaded >= (atEitherEnd ? 2 : 3)) completeLoading();
}

void KDMapScreen::completeLoading() {
    // The interface is made first, since checkIfFirstLevelOfMap may hide the map's components for
    // a comic. The camera is centred after that check, which can change the map index.
    createUI();
    Screen::notifyAssetsLoaded();
    checkIfFirstLevelOfMap();
    if (ServerClock::isAvailable()) {
        InstanceMng::getFacebookPlugin()->isSessionOpen() ? InstanceMng::getApplication()->syncFBNotifications()
                                                          : updateNotificationsButtonAmount();
    }
    centerCamera();
    delayedCall(CARDS_MILESTONE_DELAY_SECONDS, this, &KDMapScreen::checkIfUserGot30Cards);
    delayedCall(GOLD_MILESTONE_DELAY_SECONDS, this, &KDMapScreen::checkIfUserGot250Gold);
}

// The merge after a login may have moved the player on.
void KDMapScreen::checkInternetConnection() {
    Screen::checkInternetConnection();
    if (mOnlineDataSynced && mScreenFullyLoaded) resetCameraPosition();
}

bool KDMapScreen::checkIfFirstLevelOfMap() {
    // The result is true when a comic or unlock effect takes the map's place, false when the map
    // stays on view. This first test keeps a running comic from being started twice.
    if (mShowingComic) return true;
    if (!mCurrentLevelItem) {
        KDDebug::debugTrace("No marker of the current level is on the map");
        return false;
    }

    const auto maps = InstanceMng::getMapsDefMng();
    const bool isFirstLevel = maps->isFirstLevelOfMap(mCurrentLevelItem->getLevelDef()->getLevelIndex());
    mCurrentMapIndexOnScreen = isFirstLevel ? owner()->getCurrentMapIndex() : getCurrentMapIndexOnScreen();

    const auto map = maps->getMapDefByIndex(mCurrentMapIndexOnScreen);
    const bool hasComics = InstanceMng::getApplication()->hasComic();
    // Without comics there is always the unlock effect to show; with them, only a map that has
    // panels qualifies. An unlock time of 0 means the map counts as open without an entry in the
    // profile.
    const bool hasSomethingToShow = !hasComics || ComicMng::hasPanels(map->getSku());
    const bool isOpen = map->getUnlockTime() == 0 || owner()->isMapUnlocked(map->getIndex());
    if (!isFirstLevel || !isOpen || !hasSomethingToShow || owner()->isComicRead(map->getSku())) {
        createCloudsBG();
        return false;
    }

    setMapComponentsVisible(false);
    setMapsVisible(false);
    if (const auto comics = InstanceMng::getComicsMng()) {
        // Set only when the manager exists, because onEnterFrame relies on it while the flag is
        // up. The unlock effect leaves the flag down, so the normal frame work goes on.
        mShowingComic = true;
        comics->onMapUnlocked(map->getSku());
    } else {
        addNew<MapUnlockedEffect>(map);
    }
    InstanceMng::getFacebookPlugin()->frictionlessShareCampaignMapUnlocked(map->getSku());
    return true;
}

void KDMapScreen::onEnterFrame() {
    Screen::onEnterFrame();
    if (mShowingComic) return InstanceMng::getComicsMng()->onEnterFrame();

    // The markers are made for the frontier of when the map opened. Where it moves on while the map is shown, as when
    // another device's wins are taken in or a login brings them, the map is built again as a start would build it:
    // around the frontier rather than the level last played here.
    const auto popups = InstanceMng::getPopupMng();
    // A popup only delays the rebuild: mFrontierShown stays old, so the comparison succeeds again
    // on a later frame.
    if (mScreenFullyLoaded && owner() && owner()->getCurrentLevelSku() != mFrontierShown && !popups->getPopupShown() &&
        !popups->isPopupLoading()) {
        // Noted before leaving, so that the next frame does not ask for the map again.
        mFrontierShown = owner()->getCurrentLevelSku();
        owner()->setLastLevelPlayed("");
        return refreshMap();
    }
    manageCameraMovement();
    if (mCurrentLevelItem) mCurrentLevelItem->onEnterFrame();
    if (mHud) mHud->onEnterFrame();
}

void KDMapScreen::showMenu() {
    dispatchEventWith(Navigation::GO_TO_MENU, true);
}

void KDMapScreen::refreshMap() {
    dispatchEventWith(Navigation::GO_TO_MAP, true);
}

void KDMapScreen::unload() {
    // Stopped first, so that layouts still being read do not reach a screen being torn down. The
    // meshes go before the folder with their textures.
    mLayoutLoader.stop();
    disposeAll(mHud, mMeshes);
    mSelectedCard.reset();
    mMapPlanesCatalog.clear();
    if (const auto comics = InstanceMng::getComicsMng()) comics->unload();
    for (const char* folder : {"maps", "comic", "3Dtextures"}) removeResourcesFromSpecificFolder(folder);
    InstanceMng::getApplication()->resetAll3DVars();
    Screen::unload();
}

}  // namespace brackmoor
