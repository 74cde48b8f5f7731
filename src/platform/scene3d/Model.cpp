/*
 * Turns an OBJ file into named meshes in two steps: readParts parses the text into plain vertex
 * lists, and fromParts wraps these in Mesh and MeshGeometry objects. Damage is found in the first
 * step, before any mesh exists.
 */
#include "platform/scene3d/Model.h"

#include <span>

#include <tiny_obj_loader.h>

#include "platform/core/Error.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshGeometry.h"
#include "platform/storage/Files.h"

namespace brackmoor {

Model Model::read(const std::filesystem::path& file) {
    return fromParts(readParts(file));
}

Model::Parts Model::readParts(const std::filesystem::path& file) {
    const auto failDamaged = [&] { fail("The model " + file.string() + " is damaged"); };
    tinyobj::ObjReader reader;
    if (!reader.ParseFromString(readFile(file), "") || reader.GetShapes().empty()) failDamaged();

    // Picks the `size` floats of one entry after checking its index: 9 floats in threes allow
    // indices 0 to 2.
    const auto entry = [&](std::span<const float> values, int index, std::size_t size) {
        if (index < 0 || static_cast<std::size_t>(index) >= values.size() / size) failDamaged();
        return values.subspan(static_cast<std::size_t>(index) * size, size);
    };

    Parts parts;
    for (const auto& shape : reader.GetShapes()) {
        std::vector<MeshGeometry::Vertex> vertices;
        for (const auto& corner : shape.mesh.indices) {
            const auto position = entry(reader.GetAttrib().vertices, corner.vertex_index, 3);
            // The corners keep their order: mirrored into the left-handed scene, they still run
            // anticlockwise as seen from the front.
            vertices.push_back({{position[0], position[1], -position[2]}, {0, 0}});
            // A corner without texture coordinates keeps (0, 0).
            if (corner.texcoord_index < 0) continue;
            const auto uv = entry(reader.GetAttrib().texcoords, corner.texcoord_index, 2);
            // OBJ counts v from the bottom, Vertex from the top: 0.25 becomes 0.75.
            vertices.back().uv = {uv[0], 1 - uv[1]};
        }
        parts.emplace_back(shape.name, std::move(vertices));
    }
    return parts;
}

Model Model::fromParts(Parts parts) {
    Model model;
    for (auto& [name, vertices] : parts) {
        const auto mesh = make<Mesh>(make<MeshGeometry>(std::move(vertices)));
        mesh->setName(name);
        // Of shapes with the same name the first is kept.
        model.mMeshes.emplace(name, mesh);
    }
    return model;
}

Ref<Mesh> Model::getMesh(const std::string& name) const {
    const auto found = mMeshes.find(name);
    return found != mMeshes.end() ? found->second : nullptr;
}

}  // namespace brackmoor
