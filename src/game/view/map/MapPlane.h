#pragma once

#include <vector>

#include "game/model/rules/DefRef.h"
#include "platform/scene3d/Node3D.h"

namespace brackmoor {

class KDMapScreen;
class LevelItemContainer;
class MapDef;
class MapLayout;
class Mesh;

/// One map of the campaign in the 3D scene: its picture, its title and its level markers.
class MapPlane : public Node3D {
public:
    MapPlane(const Ref<KDMapScreen>& screen, DefRef<MapDef> map) : mScreen(screen), mMapDef(map) {}
    void dispose() override;

    DefRef<MapDef> getMapDef() const { return mMapDef; }

    /// Fetches the picture if need be, and tells the screen when the plane wears it.
    void loadBGImage();
    bool hasMaterial() const;
    /// Gives the picture up, also in the asset manager.
    void removeMapMaterial();

    bool getIsTouchable() const { return mIsTouchable; }
    void setTouchable(bool touchable) { mIsTouchable = touchable; }

    void createLevelItemStars();
    /// Shows the models of the levels that the player has reached, and no others.
    void checkLevelItemsMeshVisibility();
    void tweenLevelVisibility(bool visible, double duration = 0.3);
    void requestPlayerPortraitPics();
    void removePlayerPortraitPics();

protected:
    void init() override;

private:
    void createTitles(const MapLayout& layout);
    void createLevelItems(const MapLayout& layout);
    void requestPicture();
    void notifyAssetsLoaded();
    void createMaterial();

    bool takesInput() const;
    void onPress();
    void onDoubleTap();

    Weak<KDMapScreen> mScreen;
    DefRef<MapDef> mMapDef;
    Ref<Mesh> mPlane;
    std::vector<Ref<LevelItemContainer>> mLevelItems;
    bool mWantsPicture = false;
    bool mIsTouchable = true;
};

}  // namespace brackmoor
