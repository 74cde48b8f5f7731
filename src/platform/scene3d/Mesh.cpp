/*
 * Builds, copies and disposes meshes whose geometry and material may be shared.
 */
#include "platform/scene3d/Mesh.h"

#include "platform/scene3d/MeshGeometry.h"

namespace brackmoor {

Ref<Mesh> Mesh::plane(double width, double depth, std::optional<Material> material) {
    return make<Mesh>(MeshGeometry::plane(width, depth), std::move(material));
}

void Mesh::dispose() {
    // Lets go of this mesh's share only; clones keep the material.
    mMaterial.reset();
    Node3D::dispose();
}

void Mesh::setMaterial(std::optional<Material> material) {
    mMaterial = material ? std::make_shared<Material>(std::move(*material)) : nullptr;
}

Ref<Mesh> Mesh::clone() const {
    auto copy = make<Mesh>(mGeometry);
    // The pointer itself is copied, since setMaterial would make a separate Material.
    copy->mMaterial = mMaterial;
    copy->copyStateOf(*this);
    return copy;
}

}  // namespace brackmoor
