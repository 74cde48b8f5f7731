#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/scene3d/GroupLoader.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/Model.h"

namespace brackmoor {

class GameModeDef;

/// Makes the meshes of the campaign map for one visit. It keeps one reference of each kind and hands out clones, so
/// all markers share their geometry. In real time its models are read from its making on, while the map's pictures
/// load; the meshes are made once the textures are in the asset manager too (`onTexturesLoaded`).
class MeshController : public Object {
public:
    /// Calls back once the models are read and the textures are in. One that cannot be read is reported, and the map
    /// does without it.
    explicit MeshController(const Callback<>& onModelsLoaded);
    void dispose() override;

    /// Once the map's textures are in the asset manager. Only the first call counts.
    void onTexturesLoaded();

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
    void readModels();
    void onModelsRead(const GroupLoader<Model>::Contents& models);
    void makeMeshesWhenReady();
    Ref<Mesh> cloneModel(const std::string& name) const;

    Callback<> mOnModelsLoaded;
    GroupLoader<Model> mOBJLoader;
    std::optional<GroupLoader<Model>::Contents> mModelsRead;
    bool mModelsAskedFor = false;
    bool mTexturesLoaded = false;
    std::map<std::string, Ref<Mesh>> mModels;
    Ref<Mesh> mShadowMesh;
    Ref<Mesh> mFriendFrameMesh;
    Ref<Mesh> mOwnerFrameMesh;
    Ref<Mesh> mNumberMesh;
    Ref<Mesh> mMapMesh;
    Ref<Mesh> mTitleMesh;
};

}  // namespace brackmoor
