/*
 * Keeps the 3D side of the map in step with the map on screen. `setMapPlaneAsActive` moves a
 * window over the campaign: planes inside it are made once and given pictures, and those outside
 * lose their pictures but stay in the catalog. Markers, stars and portraits are reached through
 * the same catalog. The camera code steps the glide each frame, hides markers at speed and centres
 * on a level, if need be only after the pictures around it have loaded.
 */
#include <cmath>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/screens/map/MapHud.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/map/LevelItemContainer.h"
#include "game/view/map/MapPlane.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor {
namespace {

constexpr int MAPS_OFFSET_SCROLLING = 2;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

}  // namespace

// The window of textured maps

bool KDMapScreen::isWithinReach(int mapIndex, int mapIndexOnScreen) {
    // On map 5 the window is maps 3 to 7. On map 1 it reaches down to -1, which is harmless
    // because callers only test indices of defined or existing maps.
    return std::abs(mapIndex - mapIndexOnScreen) <= MAPS_OFFSET_SCROLLING;
}

bool KDMapScreen::isMapEligibleToBeAdded(int mapIndex) const {
    return isWithinReach(mapIndex, mCurrentMapIndexOnScreen);
}

bool KDMapScreen::areSurroundingMapsLoaded() const {
    // Walks the definitions, not the catalog, so a map in the window that has no plane yet counts
    // as not loaded. Looking it up with `find` avoids leaving an empty entry behind.
    return std::ranges::all_of(InstanceMng::getMapsDefMng()->getAllDefs(), [this](const MapDef& map) {
        const auto plane = mMapPlanesCatalog.find(map.getIndex());
        return !isMapEligibleToBeAdded(map.getIndex()) ||
               (plane != mMapPlanesCatalog.end() && plane->second->hasMaterial());
    });
}

void KDMapScreen::checkIfMapsNeedToBeAdded() {
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        if (!isMapEligibleToBeAdded(map.getIndex())) continue;
        // `[]` adds an empty entry for a new map. It must be filled at once, since the other loops
        // use every plane in the catalog without a null check.
        auto& plane = mMapPlanesCatalog[map.getIndex()];
        if (!plane) {
            plane = make<MapPlane>(this, map);
            Main::mScene3DView->getScene()->addChild(plane);
        }
        // Also serves a plane that was left behind earlier: it lost its picture but not its place
        // in the scene.
        if (!plane->hasMaterial()) plane->loadBGImage();
    }
}

void KDMapScreen::checkMapsToBeRemoved() {
    for (const auto& [index, plane] : mMapPlanesCatalog) {
        if (!isMapEligibleToBeAdded(index)) plane->removeMapMaterial();
    }
}

void KDMapScreen::setMapPlaneAsActive(int mapIndex, bool removeFar) {
    // The second test matters at the start: the index is already 1, so opening on map 1 is no
    // change, yet its planes still have to be made. Going from map 5 to 6 brings in map 8 and
    // drops the picture of map 3.
    if (std::exchange(mCurrentMapIndexOnScreen, mapIndex) != mapIndex || !areSurroundingMapsLoaded()) {
        checkIfMapsNeedToBeAdded();
        if (removeFar) checkMapsToBeRemoved();
    }
    endWaitToCenterWhenReady();
}

void KDMapScreen::setMapsVisible(bool visible) {
    for (const auto& [index, plane] : mMapPlanesCatalog) plane->setVisible(visible);
}

void KDMapScreen::make3DSceneVisible(bool visible) {
    for (const auto& [index, plane] : mMapPlanesCatalog) {
        plane->setTouchable(visible);
        plane->tweenLevelVisibility(visible);
    }
}

// Markers

void KDMapScreen::highlightCurrentLevelItem(const Ref<LevelItemContainer>& marker) {
    // Takes the portrait off the old marker first, so that the owner appears at one level only.
    // The old marker is held weakly and may be gone.
    if (mCurrentLevelItem) mCurrentLevelItem->removeOwnerProfilePicture();
    mCurrentLevelItem = marker;
    marker->addOwnerProfilePortrait();
    marker->startRotation();
    // Later on the marker is made because the player is scrolling towards it, and the camera is theirs.
    if (!mScreenFullyLoaded) centerCamera();
}

int KDMapScreen::getScoreByLevelSku(const std::string& levelSku) const {
    const auto score = mTopScoresCatalog.find(levelSku);
    return score != mTopScoresCatalog.end() ? score->second : 0;
}

void KDMapScreen::onTopScores(const ScoreTable& scores) {
    mTopScoresCatalog = scores;
    for (const auto& [index, plane] : mMapPlanesCatalog) plane->createLevelItemStars();
}

void KDMapScreen::requestAllMapsProfilePictures() {
    for (const auto& [index, plane] : mMapPlanesCatalog) plane->requestPlayerPortraitPics();
}

void KDMapScreen::removeAllMapsProfilePictures() {
    for (const auto& [index, plane] : mMapPlanesCatalog) plane->removePlayerPortraitPics();
}

// The camera

void KDMapScreen::manageCameraMovement() {
    // Stopping, rather than just skipping the step, drops the leftover speed, so the map doesn't
    // glide on once the popup closes or the wait ends.
    if (InstanceMng::getPopupMng()->getPopupShown() || mWaitingToCenterTheCamOnCurrentLevel || !Main::mScene3DView) {
        return mCamera.stop();
    }
    mCamera.step();
    showScrollingFeedback();
}

void KDMapScreen::showScrollingFeedback() {
    constexpr double SPEED_THAT_HIDES_MARKERS = 15;
    constexpr double MARKERS_RETURN_SECONDS = 0.1;
    if (!mHud || !mHud->hasClouds()) return;

    mHud->showClouds(!mCamera.isMoving());
    if (!Config::getConfig()->getHideLevelItemsWhenScrolling()) return;
    for (const auto& [index, plane] : mMapPlanesCatalog) {
        if (!plane->isVisible()) continue;
        // Between rest and the hiding speed nothing changes. A glide that slows from 20 to 10
        // keeps the markers hidden, and they return only when the speed is exactly 0.
        if (!mCamera.isMoving()) plane->tweenLevelVisibility(true, MARKERS_RETURN_SECONDS);
        if (std::abs(mCamera.getCamSpeed()) >= SPEED_THAT_HIDES_MARKERS) plane->tweenLevelVisibility(false);
    }
}

void KDMapScreen::centerCamera() {
    owner()->getLastLevelPlayedSku().empty() ? centerCamerOnCurrentLevelItem() : centerCamerOnLastLevelPlayedItem();
}

void KDMapScreen::centerCamerOnCurrentLevelItem() {
    if (mCurrentLevelItem) MapCamera::centerOnCurrentLevel(mCurrentLevelItem->getScenePosition().z);
}

void KDMapScreen::centerCamerOnLastLevelPlayedItem() {
    if (mLastLevelPlayedItem) MapCamera::centerOnLastLevelPlayed(mLastLevelPlayedItem->getScenePosition().z);
}

void KDMapScreen::resetCameraPosition() {
    setMapPlaneAsActive(getCurrentMapIndexOnScreen());
    centerCamera();
    for (const auto& [index, plane] : mMapPlanesCatalog) plane->checkLevelItemsMeshVisibility();
}

void KDMapScreen::returnToCurrentLevel() {
    // Set before the window moves, because `setMapPlaneAsActive` ends by checking this flag and
    // can finish the wait at once if the pictures are already there.
    mWaitingToCenterTheCamOnCurrentLevel = true;
    showLoadingIcon(true, true);
    // Far pictures are kept for now, since the camera still looks at the old place.
    // `endWaitToCenterWhenReady` drops them after the jump.
    setMapPlaneAsActive(owner()->getCurrentMapIndex(), false);
}

void KDMapScreen::endWaitToCenterWhenReady() {
    if (!mWaitingToCenterTheCamOnCurrentLevel || !areSurroundingMapsLoaded()) return;
    centerCamerOnCurrentLevelItem();
    showLoadingIcon(false, true);
    checkMapsToBeRemoved();
    mWaitingToCenterTheCamOnCurrentLevel = false;
}

}  // namespace brackmoor
