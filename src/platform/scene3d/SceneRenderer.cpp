/*
 * Draws the visible part of a node tree with one shader program. collect walks down the tree,
 * multiplying transforms, and files the meshes to be drawn as solid or blended; draw sorts both
 * lists and hands their items to drawItem. The lists are filled and emptied within one draw.
 */
#include "platform/scene3d/SceneRenderer.h"

#include <algorithm>

#include <GLES2/gl2.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"
#include "platform/scene3d/MeshGeometry.h"

namespace brackmoor {
namespace {

constexpr const char* VERTEX_SHADER = R"(
    attribute vec3 position;
    attribute vec2 uv;
    uniform mat4 toClip;
    uniform vec4 uvRect;
    varying vec2 pictureUv;
    void main() {
        gl_Position = toClip * vec4(position, 1.0);
        pictureUv = uvRect.xy + uv * uvRect.zw;
    })";

constexpr const char* FRAGMENT_SHADER = R"(
    precision highp float;
    uniform sampler2D picture;
    uniform vec4 tint;
    varying vec2 pictureUv;
    void main() { gl_FragColor = texture2D(picture, pictureUv) * tint; })";

void enable(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

}  // namespace

// The attributes are named in the order of the indices 0 and 1 that MeshGeometry::draw fills. The
// one-pixel texture serves materials that have none, so one shader does for both.
SceneRenderer::SceneRenderer()
    : mProgram(VERTEX_SHADER, FRAGMENT_SHADER, {"position", "uv"}),
      mToClipUniform(mProgram.getUniform("toClip")),
      mUvRectUniform(mProgram.getUniform("uvRect")),
      mTintUniform(mProgram.getUniform("tint")),
      mPlainTexture(Texture::fromBitmap(Bitmap(1, 1, Pixel::of(Rgba{})))) {}

void SceneRenderer::draw(Node3D& scene, const glm::dmat4& viewProjection, const PixelArea& viewport) {
    collect(scene, viewProjection);
    // Depth is the clip w of the mesh's origin, its distance along the view. Near solids go first
    // so that the depth test can drop hidden pixels early.
    std::ranges::sort(mSolid, std::less{}, &Item::getDepth);
    std::ranges::sort(mBlended, std::greater{}, &Item::getDepth);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    mProgram.use();

    glDisable(GL_BLEND);
    for (const auto& item : mSolid) drawItem(item);
    glEnable(GL_BLEND);
    // Blended meshes are still hidden by solid ones but write no depth, so they cannot cut holes
    // in each other.
    glDepthMask(GL_FALSE);
    for (const auto& item : mBlended) drawItem(item);

    // Has to be on again before the next glClear, which obeys the depth mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    mSolid.clear();
    mBlended.clear();
}

void SceneRenderer::collect(Node3D& node, const glm::dmat4& parentToClip) {
    if (!node.isVisible()) return;
    const auto toClip = parentToClip * node.getTransform();
    // Only the mesh itself is left out when off screen; its children may lie elsewhere and are
    // visited anyway.
    if (const auto mesh = as<Mesh>(node); mesh && mesh->getMaterial() && mesh->getGeometry()->mayShow(toClip)) {
        (mesh->getMaterial()->isBlended() ? mBlended : mSolid).push_back({mesh, toClip});
    }
    for (const auto& child : node.getChildren()) collect(*child, toClip);
}

void SceneRenderer::drawItem(const Item& item) const {
    const Material& material = *item.mesh->getMaterial();
    const Texture& texture = material.texture ? *material.texture : *mPlainTexture;
    const glm::vec4 uv(texture.getUvRect().x, texture.getUvRect().y, texture.getUvRect().width,
                       texture.getUvRect().height);
    const Rgba color = Rgba::of(material.color);
    // Alpha scales the colour too, to suit GL_ONE in the blend function: (1, 0.5, 0) at alpha 0.5
    // gives (0.5, 0.25, 0, 0.5).
    const glm::vec4 tint = glm::dvec4(color.red, color.green, color.blue, 1) * material.alpha;

    texture.bind(material.mipmaps);
    enable(GL_CULL_FACE, !material.bothSides);
    glUniformMatrix4fv(mToClipUniform, 1, GL_FALSE, &item.toClip[0][0]);
    glUniform4fv(mUvRectUniform, 1, &uv[0]);
    glUniform4fv(mTintUniform, 1, &tint[0]);
    item.mesh->getGeometry()->draw();
}

}  // namespace brackmoor
