#include "platform/scene3d/Mesh.h"

#include "platform/scene3d/MeshGeometry.h"

namespace brackmoor {

Ref<Mesh> Mesh::plane(double width, double depth, std::optional<Material> material) {
    return make<Mesh>(MeshGeometry::plane(width, depth), std::move(material));
}

void Mesh::dispose() {
    mMaterial.reset();
    Node3D::dispose();
}

Ref<Mesh> Mesh::clone() const {
    auto copy = make<Mesh>(mGeometry, mMaterial);
    copy->copyStateOf(*this);
    return copy;
}

}  // namespace brackmoor
