/*
 * Builds the map's meshes from two loads that may finish in either order: the textures, announced
 * through onTexturesLoaded, and the models, read by a group loader. Both arrivals call
 * makeMeshesWhenReady, and the later one turns the models into prepared references and calls back.
 * The flat planes are made as soon as the textures are in, so the methods that clone them must not
 * be called earlier.
 */
#include "game/controller/MeshController.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/GameModesDefMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/map/MapUnits.h"
#include "platform/assets/MissingAssets.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using MapUnits::scaled;

constexpr const char* STAR = "star";
constexpr const char* LEVEL_MESH_NAME = "level";
constexpr const char* DIFF_SUFFIX = "_Diff";
constexpr std::array MODES = {GameModesDefMng::DESTROY_GAMEMODE, GameModesDefMng::SABOTAGE_GAMEMODE,
                              GameModesDefMng::CAPTURE_GAMEMODE, GameModesDefMng::SURVIVE_GAMEMODE,
                              GameModesDefMng::SUPREMACY_GAMEMODE};

constexpr double TITLE_SIZE = 100;  // titles are scaled by their plane
constexpr double SHADOW_SIZE = 1.8 * MapUnits::MARKER_SIZE;

Ref<Mesh> square(double size, bool pickable, std::optional<Material> material = {}) {
    auto mesh = Mesh::plane(size, size, std::move(material));
    mesh->setPickable(pickable);
    return mesh;
}

Material decal(std::string_view textureName, double alpha = 1) {
    return {.texture = Root::assets()->getTexture(textureName), .alpha = alpha, .alphaBlending = true};
}

// The mode also names the texture, with _Diff after it, and the capture model is the one given a
// quarter turn.
void prepareLevelModel(Mesh& model, const std::string& mode) {
    if (mode == GameModesDefMng::CAPTURE_GAMEMODE) model.turn(Axis::Y, 90);
    model.setScale(scaled(MapUnits::MODEL_SCALE));
    model.setMaterial(Material{.texture = Root::assets()->getTexture(mode + DIFF_SUFFIX), .bothSides = true});
}

/// A star floats in front of its marker, tipped towards the camera.
void prepareStar(Mesh& star) {
    star.setMaterial(Material{.color = 0xFFFF00});
    star.setScale(scaled(5));
    star.move({0, 5, -8});
    star.turn(Axis::X, -60);
}

/// A dark copy just behind a flat mesh, which sets it off from sand and snow.
Ref<Mesh> outlineOf(const Mesh& mesh) {
    auto outline = make<Mesh>(mesh.getGeometry(), Material{.color = 0x15161A});
    // As a child of the star the outline takes on its scale and tilt, so this offset and the 1.35
    // are measured in the star's own units.
    outline->setPosition({0, -0.1, 0});
    outline->setScale(1.35);
    return outline;
}

}  // namespace

// In lockstep the driver's frames stay those they have always been: the models are read once the textures are in, and
// made into meshes on the next frame.
MeshController::MeshController(const Callback<>& onModelsLoaded) : mOnModelsLoaded(onModelsLoaded) {
    // In lockstep the reading waits for onTexturesLoaded; without a runtime it starts here.
    if (!Runtime::exists() || !Runtime::get().getEnvironment().lockstep) readModels();
}

void MeshController::readModels() {
    // Called from the constructor and again from onTexturesLoaded; the flag lets the first call
    // through alone.
    if (std::exchange(mModelsAskedFor, true)) return;
    const auto resources = InstanceMng::getResourcesMng();
    const auto fileOf = [&](const char* name) {
        return resources->getFileFromStorage(resources->get3DObjectsPath() + name + ".obj");
    };
    GroupLoader<Model>::Files files{{STAR, fileOf(STAR)}};
    for (const char* mode : MODES) files.emplace(mode, fileOf(mode));
    mOBJLoader.load(std::move(files), {this, &MeshController::onModelsRead});
}

void MeshController::dispose() {
    mOBJLoader.stop();
    mModelsRead.reset();
    mModels.clear();
}

void MeshController::onTexturesLoaded() {
    if (std::exchange(mTexturesLoaded, true)) return;
    // The decals look up their textures right here, which is why the planes are not made in the
    // constructor. Of the six only the shadow and the map can be picked.
    mShadowMesh = square(scaled(SHADOW_SIZE), true, decal("level_shadow", 0.75));
    mFriendFrameMesh = square(scaled(MapUnits::PROFILE_PIC_FRAME_SIZE), false, decal("portrait_frame_map"));
    mOwnerFrameMesh = square(scaled(MapUnits::PROFILE_PIC_FRAME_SIZE), false, decal("portrait_frame_map_owner"));
    mNumberMesh = square(scaled(MapUnits::MARKER_SIZE), false);
    mMapMesh = square(scaled(MapUnits::MAP_PLANE_SIZE), true);
    mTitleMesh = square(TITLE_SIZE, false);
    readModels();
    makeMeshesWhenReady();
}

void MeshController::onModelsRead(const GroupLoader<Model>::Contents& models) {
    mModelsRead = models;
    makeMeshesWhenReady();
}

// The models' own textures come with the map's pictures, which may still be loading when the models are read.
void MeshController::makeMeshesWhenReady() {
    if (!mTexturesLoaded || !mModelsRead) return;
    // Takes the read models out of the member, so a further call would stop at the check above.
    const auto models = std::exchange(mModelsRead, std::nullopt).value();
    for (const auto& [name, model] : models) {
        const auto mesh = model.getMesh(name == STAR ? STAR : LEVEL_MESH_NAME);
        // A file without the expected mesh is passed over here; cloneModel reports it when a
        // marker asks for it.
        if (!mesh) continue;
        name == STAR ? prepareStar(*mesh) : prepareLevelModel(*mesh, name);
        mModels.emplace(name, mesh);
    }
    mOnModelsLoaded();
}

Ref<Mesh> MeshController::createLevelItemMesh(const GameModeDef& mode) const {
    // A level model is found only if the mode's background name is one of MODES, as the models are
    // stored under those.
    return cloneModel(mode.getBgLevelName());
}

Ref<Mesh> MeshController::createMapStarMesh() const {
    auto star = cloneModel(STAR);
    // The outline goes on the clone, so the stored star stays bare and a later clone does not get
    // two.
    if (star) star->addChild(outlineOf(*star));
    return star;
}

Ref<Mesh> MeshController::cloneModel(const std::string& name) const {
    if (const auto model = mModels.find(name); model != mModels.end()) return model->second->clone();
    reportMissingAsset("model", name);
    return nullptr;
}

}  // namespace brackmoor
