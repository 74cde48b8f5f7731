#pragma once

#include <map>
#include <string>

#include "game/model/rules/DefRef.h"
#include "platform/display/Geometry.h"
#include "platform/scene3d/Node3D.h"

namespace brackmoor {

class KDMapScreen;
class LevelDef;
class MapPlane;
class MapPlayerPortrait;
class Mesh;

/// One level on the map, named by its sku. A level that the player had reached when the marker was made shows its
/// mode's model and its stars, and opens on a tap; any other shows only its number and the friends who stand on it.
class LevelItemContainer : public Node3D {
public:
    static constexpr int MAX_PROFILE_PICS_PER_LEVEL = 4;

    LevelItemContainer(const Ref<KDMapScreen>& screen, const Ref<MapPlane>& plane, DefRef<LevelDef> level, Point place);
    void dispose() override;

    /// The number of the first level that the player has not won.
    static int getFrontier();

    DefRef<LevelDef> getLevelDef() const { return mLevelDef; }
    bool isPlayable() const { return mIsPlayable; }
    void showModelIfReached();

    /// Adds the stars of the player's best score, unless the marker has some already.
    void addStarMeshes();
    int getStarCount() const { return mStarCount; }

    /// Makes this the current level, whose model spins.
    void startRotation() { mIsCurrentLevel = true; }
    void onEnterFrame();

    /// The marker grows into view or shrinks out of it. Asking for what it is already doing changes nothing.
    void zoomIn(double duration);
    void zoomOut(double duration);

    void addProfilePics();
    /// The owner's too.
    void removeProfilePics();
    void addOwnerProfilePortrait();
    void removeOwnerProfilePicture();

private:
    void addNumber();
    void addModel();

    /// Off the map screen, or while anything loads, a touch is only traced.
    bool isReady() const;
    bool takesTouches() const;
    void scaleModel(double scale);
    void onPress();
    void onRelease();
    void openLevel();

    Weak<KDMapScreen> mScreen;
    Weak<MapPlane> mMapPlaneParent;
    DefRef<LevelDef> mLevelDef;
    Ref<Mesh> mLevelItemMesh;
    std::map<std::string, Ref<MapPlayerPortrait>> mProfilePicsCatalog;  // friends, by social id
    Ref<MapPlayerPortrait> mOwnerPortrait;
    int mStarCount = 0;
    bool mIsPlayable;
    bool mIsCurrentLevel = false;
    bool mZoomedOut = false;
};

}  // namespace brackmoor
