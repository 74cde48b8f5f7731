#pragma once

#include <memory>
#include <optional>

#include "platform/display/Color.h"
#include "platform/scene3d/Node3D.h"

namespace brackmoor {

class MeshGeometry;
class Texture;

/// An unlit surface: a texture of the 2D display, tinted by the colour, or the colour alone.
struct Material {
    Ref<Texture> texture;
    Rgb color = 0xFFFFFF;
    double alpha = 1;

    /// Whether the texture's transparency counts. Blended meshes are drawn last, back to front.
    bool alphaBlending = false;
    bool bothSides = false;
    bool mipmaps = false;

    bool isBlended() const { return alphaBlending || alpha < 1; }
};

/// A node with a shape. Without a material it is not drawn, but can still be touched.
class Mesh : public Node3D {
public:
    explicit Mesh(Ref<MeshGeometry> geometry, std::optional<Material> material = {}) : mGeometry(std::move(geometry)) {
        setMaterial(std::move(material));
    }

    /// A flat rectangle about the origin, facing up, with the picture's top edge at +z.
    static Ref<Mesh> plane(double width, double depth, std::optional<Material> material = {});

    void dispose() override;

    /// Shares the geometry and the material, and starts out placed and named like this mesh. Children are not cloned.
    Ref<Mesh> clone() const;

    const Ref<MeshGeometry>& getGeometry() const { return mGeometry; }

    /// None when the mesh is not drawn. A change to it shows on every clone that shares it.
    const std::shared_ptr<Material>& getMaterial() const { return mMaterial; }
    /// Gives this mesh a material of its own, which leaves the meshes it shared one with as they are.
    void setMaterial(std::optional<Material> material);

private:
    Ref<MeshGeometry> mGeometry;
    std::shared_ptr<Material> mMaterial;
};

}  // namespace brackmoor
