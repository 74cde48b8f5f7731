#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene3d/MeshGeometry.h"

namespace brackmoor {

class Mesh;

/// The meshes of one OBJ file by their names, without materials. The file is right-handed, as modelling tools write
/// it, and is mirrored in z so that it looks the same in the scene.
class Model {
public:
    /// The meshes' names and triangles, which may be read on any thread and made into a model on the game's.
    using Parts = std::vector<std::pair<std::string, std::vector<MeshGeometry::Vertex>>>;

    /// Throws, naming the file, when it cannot be read or is damaged.
    static Model read(const std::filesystem::path& file);
    static Parts readParts(const std::filesystem::path& file);
    static Model fromParts(Parts parts);

    /// None when the file has no mesh of that name.
    Ref<Mesh> getMesh(const std::string& name) const;

private:
    std::map<std::string, Ref<Mesh>> mMeshes;
};

}  // namespace brackmoor
