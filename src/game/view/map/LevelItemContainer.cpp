/*
 * Builds a level's marker out of a painted number, a model with its shadow, stars and portraits,
 * and turns a tap on it into a popup. What the player has reached is read once, at construction: a
 * marker beyond the frontier gets neither model nor touch listeners, and keeps none later.
 * Portraits and stars can be added again and again, as both skip what is there already. A press
 * passes through two gates, isReady and the stricter takesTouches, before openLevel chooses the
 * popup.
 */
#include "game/view/map/LevelItemContainer.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/MeshController.h"
#include "game/controller/SoundManager.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/map/MapPlane.h"
#include "game/view/map/MapPlayerPortrait.h"
#include "game/view/map/MapUnits.h"
#include "game/view/map/PaintAhead.h"
#include "platform/display/Texture.h"
#include "platform/text/VectorFont.h"

namespace brackmoor {
namespace {

using MapUnits::scaled;

constexpr double LEVEL_ITEM_SIZE = 10;  // the marker's height above the map
constexpr double PRESSED_MODEL_SCALE = 1;
constexpr double STAR_SPACING = 5;  // in the star's own units
constexpr int NUMBER_PIXELS = 128;

constexpr auto SCALE = Property::of<Node3D, &Node3D::getScale, &Node3D::setScale>();

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

Bitmap paintNumber(const VectorFont& font, int number) {
    // Three digits at full size would wrap; smaller ones start lower, to stay on the same centre line.
    const bool isLong = number >= 100;
    // The box gives up at the top what it is moved down: for 100 and above it starts at 12 and is
    // 116 high, so its lower edge stays at 128.
    const double top = isLong ? 12 : 0;
    Bitmap picture(NUMBER_PIXELS, NUMBER_PIXELS);
    font.draw(picture, std::to_string(number),
              {.size = isLong ? 72.0 : 90.0, .align = HAlign::Center, .shadow = TextShadow{.strength = 2}},
              {0, top, NUMBER_PIXELS, NUMBER_PIXELS - top});
    return picture;
}

}  // namespace

void SpecialFX::zoomInLevelItem(const Ref<LevelItemContainer>& marker, double duration) {
    Tweens::to(marker, duration, {{SCALE, 1}});
}

void SpecialFX::zoomOutLevelItem(const Ref<LevelItemContainer>& marker, Callback<> onComplete, double duration) {
    Tweens::to(marker, duration, {{SCALE, 0}}, {.onComplete = std::move(onComplete)});
}

LevelItemContainer::LevelItemContainer(const Ref<KDMapScreen>& screen, const Ref<MapPlane>& plane,
                                       DefRef<LevelDef> level, Point place)
    : mScreen(screen), mMapPlaneParent(plane), mLevelDef(level), mIsPlayable(level->getLevelIndex() <= getFrontier()) {
    // The name serves as a key: the score lookup and the play popup take the level's sku from it,
    // and MapPlane compares it with the last level played.
    setName(level->getSku());
    setPosition(MapUnits::onPlane(place, scaled(LEVEL_ITEM_SIZE)));
    addNumber();
    if (mIsPlayable) addModel();
    addProfilePics();
}

void LevelItemContainer::dispose() {
    // The zooms are tweens on the marker itself, and one still running would go on scaling a
    // disposed node.
    Tweens::killTweensOf(this);
    removeProfilePics();
    Node3D::dispose();
}

// A damaged profile still has the first level to play.
int LevelItemContainer::getFrontier() {
    return std::max(LevelDefMng::getLevelIndexByLevelSku(owner()->getCurrentLevelSku()), 1);
}

void LevelItemContainer::addNumber() {
    // The painter captures the number by value and not the marker, so it does not depend on how
    // long the marker lives.
    const auto texture =
        paintAhead({NUMBER_PIXELS, NUMBER_PIXELS},
                   [number = mLevelDef->getLevelIndex()](const VectorFont& font) { return paintNumber(font, number); });
    const auto plane = mScreen->getMeshes().createLevelItemTextfieldMesh();
    plane->setMaterial(Material{.texture = texture, .alphaBlending = true, .mipmaps = true});
    // It lies on the tag that the map's picture has for it; any higher and it would slide off as the camera moves.
    plane->move({0, scaled(1 - LEVEL_ITEM_SIZE), -scaled(MapUnits::MARKER_SIZE)});
    addChild(plane);
}

void LevelItemContainer::addModel() {
    const auto& meshes = mScreen->getMeshes();
    // A mode without a definition leaves the marker without a model. It still gets its shadow and
    // listeners, and the other methods test mLevelItemMesh before they use it.
    if (const auto mode = InstanceMng::getGameModesDefMng()->getDefBySku(mLevelDef->getGameModeSku())) {
        mLevelItemMesh = meshes.createLevelItemMesh(*mode);
    }
    if (mLevelItemMesh) addChild(mLevelItemMesh);
    addChild(meshes.createLevelItemShadowMesh());

    addEventListener(PRESS, this, &LevelItemContainer::onPress);
    addEventListener(RELEASE, this, &LevelItemContainer::onRelease);
    addEventListener(POINTER_OUT, this, [this] { scaleModel(MapUnits::MODEL_SCALE); });
}

void LevelItemContainer::showModelIfReached() {
    // Can only show or hide a model that addModel made; it does not create one for a level reached
    // since then.
    if (mLevelItemMesh) mLevelItemMesh->setVisible(mLevelDef->getLevelIndex() <= getFrontier());
}

void LevelItemContainer::addStarMeshes() {
    // A marker that has no stars yet is examined again on each call, so a first win can still add
    // them.
    if (!mIsPlayable || mStarCount > 0) return;

    const int score = mScreen->getScoreByLevelSku(getName());
    for (const int threshold : {mLevelDef->getMinScore(), mLevelDef->getMedScore(), mLevelDef->getMaxScore()}) {
        const auto star = score >= threshold ? mScreen->getMeshes().createMapStarMesh() : nullptr;
        // The thresholds are taken from low to high, so the first one missed ends the row. With
        // thresholds of 100, 200 and 300, a score of 250 gives two stars.
        if (!star) return;
        // mStarCount still counts the stars before this one, which puts the three at -5, 0 and 5.
        star->move({(mStarCount - 1) * STAR_SPACING, 0, 0});
        addChild(star);
        ++mStarCount;
    }
}

void LevelItemContainer::onEnterFrame() {
    if (mIsCurrentLevel && isVisible() && mLevelItemMesh) mLevelItemMesh->turn(Axis::Y, 1);
}

void LevelItemContainer::zoomIn(double duration) {
    // Being zoomed out and being hidden are separate states. MapPlane may hide a new marker during
    // a scroll without zooming it out, and such a marker must still get past this test to be
    // shown.
    if (!std::exchange(mZoomedOut, false) && isVisible()) return;
    setVisible(true);
    SpecialFX::zoomInLevelItem(this, duration);
}

void LevelItemContainer::zoomOut(double duration) {
    if (std::exchange(mZoomedOut, true)) return;
    // The marker is hidden only once it has shrunk to nothing; hiding it at the start would cut
    // the animation off.
    SpecialFX::zoomOutLevelItem(this, {this, &Node3D::setVisible, false}, duration);
}

// Portraits

void LevelItemContainer::addProfilePics() {
    constexpr int COLUMNS = 2;
    if (!InstanceMng::getFacebookPlugin()->isSessionOpen() || !ServerClock::isAvailable()) return;

    const auto friends = InstanceMng::getUserDataMng()->getAllFriendsUserDataByLevel(mLevelDef->getLevelIndex());
    const double step = scaled(MapUnits::PROFILE_PIC_FRAME_SIZE) * 1.01;
    int slot = 0;
    for (const auto& player : friends | std::views::take(MAX_PROFILE_PICS_PER_LEVEL)) {
        // Makes an empty entry for a new friend. It has to be filled before the loop moves on,
        // because removeProfilePics calls dispose on every entry.
        auto& portrait = mProfilePicsCatalog[player->getExtId()];
        // Friends who already have a portrait still use up a slot, so a newcomer does not land on
        // the first place. Slot 3 gives row 1, column 1: at scale 1 that is 35.35 to the side and
        // 35.35 back.
        const auto [row, column] = std::div(slot++, COLUMNS);
        if (portrait) continue;
        portrait = make<MapPlayerPortrait>(player, mScreen->getMeshes().createMapPlayerPortraitFrame());
        portrait->move({column * step, 0, -row * step});
        addChild(portrait);
    }
}

void LevelItemContainer::removeProfilePics() {
    // The catalogue is emptied as it is walked, so a second call finds nothing to dispose and
    // addProfilePics can build the portraits anew.
    for (const auto& [id, portrait] : std::exchange(mProfilePicsCatalog, {})) portrait->dispose();
    removeOwnerProfilePicture();
}

void LevelItemContainer::addOwnerProfilePortrait() {
    if (!InstanceMng::getFacebookPlugin()->isSessionOpen()) return;
    const double offset = 2 * scaled(MapUnits::PROFILE_PIC_FRAME_SIZE);
    mOwnerPortrait = make<MapPlayerPortrait>(owner(), mScreen->getMeshes().createMapOwnerPlayerPortraitFrame());
    mOwnerPortrait->move({-offset, 0, offset});
    addChild(mOwnerPortrait);
}

void LevelItemContainer::removeOwnerProfilePicture() {
    disposeAll(mOwnerPortrait);
}

// Touch

bool LevelItemContainer::isReady() const {
    // mScreen is a weak reference, so it is tested before it is compared with the screen now
    // showing.
    return !Root::assets()->isLoading() && mScreen && KDMapScreen::current() == mScreen;
}

bool LevelItemContainer::takesTouches() const {
    // isReady has to come first, since it is what establishes that mScreen still exists.
    return isReady() && mScreen->isFullyLoaded() && !mScreen->isMapScrolling() && !mScreen->isShowingComic() &&
           mMapPlaneParent->getIsTouchable() && !InstanceMng::getPopupMng()->getPopupShown();
}

void LevelItemContainer::scaleModel(double scale) {
    if (mLevelItemMesh) mLevelItemMesh->setScale(scaled(scale));
}

void LevelItemContainer::onPress() {
    if (takesTouches()) scaleModel(PRESSED_MODEL_SCALE);
}

void LevelItemContainer::onRelease() {
    // Comes before the tests: a model shrunk by the press must grow back even if a popup or a
    // scroll has begun in the meantime.
    scaleModel(MapUnits::MODEL_SCALE);
    if (!isReady()) return KDDebug::debugTrace("Requesting mouse up level item container");
    if (!takesTouches()) return;
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);
    openLevel();
}

// The first level of a map is its gate: a map with a wait stays shut until that is over, any other opens here.
void LevelItemContainer::openLevel() {
    const auto map = mMapPlaneParent->getMapDef();
    // Only the current level can be a gate, so the first level of a map opens directly when it is
    // no longer the current one.
    const bool isGate = mIsCurrentLevel && InstanceMng::getMapsDefMng()->isFirstLevelOfMap(mLevelDef->getLevelIndex());
    if (isGate && !owner()->isMapUnlocked(map->getIndex())) {
        // With an unlock time above zero the tap ends at the unlock popup. With zero the map is
        // unlocked on the spot, and the same tap goes on to the play popup.
        if (map->getUnlockTime() > 0) return InstanceMng::getPopupMng()->openUnlockMapPopup();
        InstanceMng::getUserDataMng()->onMapUnlockedPerformOperations();
    }
    InstanceMng::getPopupMng()->openPlayLevelPopup(getName());
}

}  // namespace brackmoor
