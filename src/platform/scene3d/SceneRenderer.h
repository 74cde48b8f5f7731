#pragma once

#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/render/ShaderProgram.h"
#include "platform/scene3d/Mesh.h"

namespace brackmoor {

/// Draws a scene: solid meshes front to back with the depth buffer, then blended ones back to front.
class SceneRenderer {
public:
    SceneRenderer();

    void draw(Node3D& scene, const glm::dmat4& viewProjection, const PixelArea& viewport);

private:
    struct Item {
        Ref<Mesh> mesh;
        glm::mat4 toClip;

        float getDepth() const { return toClip[3].w; }
    };

    void collect(Node3D& node, const glm::dmat4& parentToClip);
    void drawItem(const Item& item) const;

    ShaderProgram mProgram;
    int mToClipUniform;
    int mUvRectUniform;
    int mTintUniform;
    Ref<Texture> mPlainTexture;
    std::vector<Item> mSolid;
    std::vector<Item> mBlended;
};

}  // namespace brackmoor
