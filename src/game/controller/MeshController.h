#pragma once

#include <map>
#include <string>

#include "platform/scene3d/GroupLoader.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/Model.h"

namespace brackmoor {

class GameModeDef;

/// Makes the meshes of the campaign map for one visit. It keeps one reference of each kind and hands out clones, so
/// all markers share their geometry. The textures must be in the asset manager before it is made.
class MeshController : public Object {
public:
    /// Calls back once the models are read. One that cannot be read is reported, and the map does without it.
    explicit MeshController(const Callback<>& onModelsLoaded);
    void dispose() override;

    /// None for a model that is missing.
    Ref<Mesh> createLevelItemMesh(const GameModeDef& mode) const;
    Ref<Mesh> createMapStarMesh() const;

    Ref<Mesh> createLevelItemShadowMesh() const { return mShadowMesh->clone(); }
    Ref<Mesh> createMapPlayerPortraitFrame() const { return mFriendFrameMesh->clone(); }
    Ref<Mesh> createMapOwnerPlayerPortraitFrame() const { return mOwnerFrameMesh->clone(); }

    // These have no material: each user gives its own.
    Ref<Mesh> createLevelItemTextfieldMesh() const { return mNumberMesh->clone(); }
    Ref<Mesh> createMapPlaneMesh() const { return mMapMesh->clone(); }
    Ref<Mesh> createMapTitleMesh() const { return mTitleMesh->clone(); }

private:
    void onModelsRead(const Callback<>& onLoaded, const GroupLoader<Model>::Contents& models);
    Ref<Mesh> cloneModel(const std::string& name) const;

    GroupLoader<Model> mOBJLoader;
    std::map<std::string, Ref<Mesh>> mModels;
    Ref<Mesh> mShadowMesh;
    Ref<Mesh> mFriendFrameMesh;
    Ref<Mesh> mOwnerFrameMesh;
    Ref<Mesh> mNumberMesh;
    Ref<Mesh> mMapMesh;
    Ref<Mesh> mTitleMesh;
};

}  // namespace brackmoor
