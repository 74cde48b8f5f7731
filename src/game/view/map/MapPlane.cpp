/*
 * Places a map in the scene and fills it from its layout: title, level markers and, on the last
 * map, a closing banner. The picture comes separately and on demand. loadBGImage records the wish
 * and requestPicture gets the texture, waiting while the loader is busy; createMaterial then puts
 * it on the plane or, if the wish was withdrawn, discards it. mWantsPicture ties these steps
 * together, since each may run some time after the last.
 */
#include "game/view/map/MapPlane.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/MeshController.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/map/LevelItemContainer.h"
#include "game/view/map/MapText.h"
#include "game/view/map/MapUnits.h"
#include "platform/assets/MissingAssets.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using MapUnits::scaled;

constexpr Rgb BARE_GROUND = 0x7D7550;
constexpr Rgb CLOUD = 0xD9DFD8;

/// Lifts a text off the ground and tips it towards the camera.
void standUp(Node3D& text, const Vector3& position, double scale, double lift) {
    text.setPosition(position);
    text.setScale(scaled(scale));
    text.move({0, lift, 0});
    text.turn(Axis::X, -20);
}

/// The camera sees past the last map's far edge, where its picture ends in cloud.
Ref<Mesh> cloudBeyondTheEnd(const MeshController& meshes) {
    auto cloud = meshes.createMapPlaneMesh();
    cloud->setMaterial(Material{.color = CLOUD});
    cloud->setPosition({0, 0, scaled(MapUnits::MAP_PLANE_SIZE)});
    return cloud;
}

}  // namespace

void MapPlane::init() {
    setName("map");
    // Maps lie end to end along z: at scale 1 the first is at 0, the second at 1024, the third at
    // 2048.
    setPosition({0, 0, (mMapDef->getIndex() - 1) * scaled(MapUnits::MAP_PLANE_SIZE)});
    mPlane = mScreen->getMeshes().createMapPlaneMesh();
    addChild(mPlane);
    addEventListener(PRESS, this, &MapPlane::onPress);
    addEventListener(DOUBLE_TAP, this, &MapPlane::onDoubleTap);

    const auto layout = KDResourceMng::getMapSWF(mMapDef->getIndex());
    // Without a layout the map has no title or markers, but its plane exists and listens already,
    // so it can still wear a picture and be touched.
    if (!layout) return reportMissingAsset("layout", mMapDef->getPath());
    createTitles(*layout);
    createLevelItems(*layout);
}

void MapPlane::dispose() {
    // A requestPicture that is waiting for the loader sees this and does not book itself again.
    mWantsPicture = false;
    mLevelItems.clear();
    Node3D::dispose();
}

void MapPlane::createTitles(const MapLayout& layout) {
    const auto& meshes = mScreen->getMeshes();
    if (const auto place = layout.getPoint("title_01")) {
        const auto title = make<MapText>(meshes, toUpperCase(mMapDef->getName()), toUpperCase(mMapDef->getDesc()));
        standUp(*title, MapUnits::onPlane(*place, /*height=*/10), /*scale=*/2.5, /*lift=*/10);
        addChild(title);
    }
    if (mMapDef->getIndex() == InstanceMng::getMapsDefMng()->getLastMapIndex()) {
        const auto banner = make<ComingSoonBanner>(meshes);
        standUp(*banner, {0, -30, scaled(MapUnits::MAP_PLANE_SIZE / 5)}, /*scale=*/3, /*lift=*/15);
        addChild(banner);
        addChild(cloudBeyondTheEnd(meshes));
    }
}

// The layout's points are numbered from 1, and the first gap ends them.
void MapPlane::createLevelItems(const MapLayout& layout) {
    const auto levels = InstanceMng::getLevelsDefMng();
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    // Layout points count from 1 on each map, levels through the whole campaign: with 20 levels
    // before this map, point level_03 is level 23.
    const int levelsBefore = InstanceMng::getMapsDefMng()->getPreviousLevelsAmountByIndex(mMapDef->getIndex());

    for (int number = 1; const auto place = layout.getPoint(fmt::format("level_{:02}", number)); ++number) {
        const auto level = levels->getLevelDefByLevelIndex(levelsBefore + number);
        if (level) {
            const auto marker = mLevelItems.emplace_back(make<LevelItemContainer>(mScreen, this, level, *place));
            marker->setVisible(!Config::getConfig()->getHideLevelItemsWhenScrolling() || !mScreen->isMapScrolling());
            addChild(marker);
        }
        // A point whose level has no definition adds no marker, so at the start of a map there may
        // be none to fall back on.
        if (mLevelItems.empty()) continue;

        // A player who is past the last level that exists stands on that one.
        const auto marker = mLevelItems.back();
        const bool isLast = level && marker->isPlayable() && levels->isLastPlayableLevel(level);
        // The second test also runs for a point without a level. If 40 levels exist and the
        // frontier is 41, a point for 41 picks the marker of 40; without such a point, isLast has
        // picked it already.
        if (isLast || levelsBefore + number == LevelItemContainer::getFrontier())
            mScreen->highlightCurrentLevelItem(marker);
        if (marker->getName() == owner->getLastLevelPlayedSku()) mScreen->updateLastLevelPlayedLevelItem(marker);
    }
}

void MapPlane::loadBGImage() {
    // Repeated calls do nothing while the picture is wanted, so only one request is under way.
    if (!std::exchange(mWantsPicture, true)) requestPicture();
}

void MapPlane::requestPicture() {
    if (!mWantsPicture) return;
    if (Root::assets()->hasTexture(mMapDef->getSku())) {
        notifyAssetsLoaded();
    } else if (Root::assets()->isLoading()) {
        // Tries again later instead of adding its picture to a load that is already running.
        delayedCall(0, this, &MapPlane::requestPicture);
    } else {
        mScreen->addResourceToLoad("maps/" + mMapDef->getSku(), Screen::TYPE_TEXTURE_JPG);
        mScreen->loadAssets({this, &MapPlane::notifyAssetsLoaded});
    }
}

void MapPlane::notifyAssetsLoaded() {
    // The material waits for a later call while the stars are added at once, and the wish may
    // change in between, which is why createMaterial tests it again.
    delayedCall(0, this, &MapPlane::createMaterial);
    createLevelItemStars();
}

void MapPlane::createMaterial() {
    // The player may have scrolled on while the picture loaded.
    if (!mWantsPicture) return removeMapMaterial();
    // Keeps the screen from being told twice about the same picture.
    if (hasMaterial()) return;

    const auto picture = Root::assets()->getTexture(mMapDef->getSku());
    // If the texture is missing the plane gets a plain colour. It then counts as having a
    // material, and the screen hears that the map is done just the same.
    mPlane->setMaterial(picture ? Material{.texture = picture} : Material{.color = BARE_GROUND});
    mScreen->onMapMaterialLoaded();
}

bool MapPlane::hasMaterial() const {
    return mPlane->getMaterial() != nullptr;
}

void MapPlane::removeMapMaterial() {
    // Besides stopping a load's result from being used, this lets the next loadBGImage start a new
    // request.
    mWantsPicture = false;
    mPlane->setMaterial(std::nullopt);
    Root::assets()->removeTexture(mMapDef->getSku());
}

void MapPlane::createLevelItemStars() {
    for (const auto& marker : mLevelItems) marker->addStarMeshes();
}

void MapPlane::checkLevelItemsMeshVisibility() {
    for (const auto& marker : mLevelItems) marker->showModelIfReached();
}

void MapPlane::tweenLevelVisibility(bool visible, double duration) {
    // Markers keep their own zoom state, so this can be called repeatedly with the same value
    // without restarting their animations.
    for (const auto& marker : mLevelItems) visible ? marker->zoomIn(duration) : marker->zoomOut(duration);
}

void MapPlane::requestPlayerPortraitPics() {
    for (const auto& marker : mLevelItems) marker->addProfilePics();
}

void MapPlane::removePlayerPortraitPics() {
    for (const auto& marker : mLevelItems) marker->removeProfilePics();
}

bool MapPlane::takesInput() const {
    // mIsTouchable stops presses on the ground here; the level markers ask for it themselves
    // through getIsTouchable.
    return mIsTouchable && mScreen->isFullyLoaded() && !mScreen->isWaitingToCenterCamOnCurrentLevel();
}

void MapPlane::onPress() {
    if (!takesInput() || mScreen->isShowingComic()) return;
    mScreen->setMapPlaneAsActive(mMapDef->getIndex());
    mScreen->stopCamera();
}

void MapPlane::onDoubleTap() {
    // Unlike a press, the jump back to the current level also waits until nothing is loading.
    if (takesInput() && !Root::assets()->isLoading()) mScreen->returnToCurrentLevel();
}

}  // namespace brackmoor
