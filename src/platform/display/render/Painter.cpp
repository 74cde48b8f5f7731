/*
 * Turns quads into GL draws: drawing calls only queue them, and `flush` sends the queue batch by
 * batch with whatever program, target and blend function GL has then. So whatever changes one of
 * these flushes first, and `switchTo` does so for each change of target or clip. Between `begin`
 * and `end` the painter's buffers stay bound and the plain program is current, except while an
 * effect runs. Effects draw one layer into another with a program of their own, then go back to
 * the target they came from.
 */
#include "platform/display/render/Painter.h"

#include <algorithm>
#include <cstdint>

#include <GLES2/gl2.h>

#include "platform/display/Filter.h"
#include "platform/display/render/Layer.h"

namespace brackmoor {
namespace {

constexpr std::size_t VERTICES_PER_QUAD = 4;
// Corners go top left, top right, bottom left, bottom right, the order in which `addQuad` lists
// them; the two triangles share the edge from 1 to 2.
constexpr std::array<std::uint16_t, 6> QUAD_INDICES = {0, 1, 2, 1, 3, 2};
constexpr GLuint ATTRIBUTE_COUNT = 3;
constexpr Pixel WHITE = {255, 255, 255, 255};

// With more texels than this to a pixel, plain filtering skips texels and edges turn ragged.
constexpr double MIPMAP_TEXELS_PER_PIXEL = 2.0;

float narrow(double value) {
    return static_cast<float>(value);
}

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL takes offsets this way
}

using Vertex = BatchQueue::Vertex;

// Attributes are 0 for the position, 1 for the place in the texture and 2 for the tint, whose
// bytes GL scales so that 255 becomes 1. The vertex buffer is bound first, because each attribute
// pointer remembers the buffer bound when it is set.
void useBuffers(GLuint vertexBuffer, GLuint indexBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), bufferOffset(offsetof(Vertex, tint)));
    for (GLuint attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) glEnableVertexAttribArray(attribute);
}

void leaveBuffers() {
    for (GLuint attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) glDisableVertexAttribArray(attribute);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Compares areas, not sides: a whole 64 by 64 image drawn at 32 by 32 has 4096 texels against a
// limit of 2 * 1024, so it is minified; at 46 by 46 the limit is 4232 and it is not. A mirroring
// transform has a negative determinant, hence the absolute value.
bool isMinified(const GpuImage& image, const Rectangle& uv, const Rectangle& area, const Matrix& transform) {
    const double texels = uv.width * image.getSize().width * uv.height * image.getSize().height;
    return texels > MIPMAP_TEXELS_PER_PIXEL * std::abs(area.width * area.height * transform.determinant());
}

}  // namespace

Painter::Painter() : mBlank({1, 1}, [] { return Bitmap(1, 1, WHITE); }) {
    std::vector<std::uint16_t> indices;
    // The indices are the same for every batch, so they are written once: the second quad gets 4,
    // 5, 6, 5, 7, 6. They have 16 bits, so a batch can have no more than 16384 quads before they
    // wrap.
    for (std::size_t first = 0; first < BatchQueue::QUADS_PER_BATCH * VERTICES_PER_QUAD; first += VERTICES_PER_QUAD) {
        for (const auto corner : QUAD_INDICES) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    smLatest = this;
}

Painter::~Painter() {
    // An older painter that goes after a newer one was made must leave the newer one registered.
    if (smLatest == this) smLatest = nullptr;
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
}

// The framebuffer bound at this call is taken as the screen, so it must be bound beforehand.
void Painter::begin(const PixelArea& viewport) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    useBuffers(mVertexBuffer, mIndexBuffer);

    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Quads left from a frame that was cut short must go before `switchTo`, which would draw them.
    mQueue.clear();
    mDrawCalls = 0;
    mScreen = {.framebuffer = static_cast<GLuint>(framebuffer),
               .viewport = viewport,
               .clip = {0, 0, static_cast<double>(viewport.width), static_cast<double>(viewport.height)}};
    switchTo(mScreen);
}

// An error may have cut the painting short inside a layer, hence the switch back.
void Painter::end() {
    mSpares.endFrame();
    // This also draws what is still queued, so it has to come before the buffers are let go.
    switchTo(mScreen);
    leaveBuffers();
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

void Painter::drawQuad(GpuImage& image, const Rectangle& uv, const Rectangle& area, const CornerTints& tints,
                       const PaintState& state) {
    const Matrix& transform = state.transform;
    const Rectangle bounds = transform.apply(area);
    if (!bounds.intersects(mTarget.clip)) return;

    // One tint that is not fully opaque is enough to need blending for the whole quad.
    const bool opaque = state.blendMode == BlendMode::Opaque &&
                        std::ranges::all_of(tints, [](Pixel tint) { return tint.alpha == WHITE.alpha; });
    // `useMipmaps` works on the bound image, and settles the matter so that this is done once an
    // image. Binding here does not disturb the queue, as each batch binds its own image when
    // drawn. The filter belongs to the texture, so quads of this image already queued are drawn
    // with it too.
    if (!image.hasSettledMipmaps() && isMinified(image, uv, area, transform)) {
        image.bind();
        image.useMipmaps();
    }
    addQuad(image, uv, area, tints, state, opaque, bounds);
}

void Painter::addQuad(GpuImage& image, const Rectangle& uv, const Rectangle& area, const CornerTints& tints,
                      const PaintState& state, bool unblended, const Rectangle& bounds) {
    // Premultiplied colour without alpha adds to what lies beneath, so glowing quads need no batch of their own.
    const bool additive = state.blendMode == BlendMode::Add;
    // Positions are transformed here rather than by GL, so quads with different transforms can
    // share a batch.
    const auto corner = [&](Point place, double u, double v, Pixel tint) {
        const Point position = state.transform.apply(place);
        if (additive) tint.alpha = 0;
        return Vertex{narrow(position.x), narrow(position.y), narrow(u), narrow(v), tint};
    };
    // The batch refers to the image until the next `flush`, so the image has to live that long.
    mQueue.add(
        image, unblended,
        {corner({area.x, area.y}, uv.x, uv.y, tints[0]), corner({area.right(), area.y}, uv.right(), uv.y, tints[1]),
         corner({area.x, area.bottom()}, uv.x, uv.bottom(), tints[2]),
         corner({area.right(), area.bottom()}, uv.right(), uv.bottom(), tints[3])},
        bounds);
}

void Painter::drawLayer(Layer& layer, const Rectangle& area, const PaintState& state) {
    // An opaque quad is drawn without blending, and the layer's transparent pixels would then
    // replace what lies beneath. The state's alpha goes into the tints, where `drawQuad` looks for
    // it.
    const BlendMode mode = state.blendMode == BlendMode::Opaque ? BlendMode::Normal : state.blendMode;
    drawQuad(layer.getImage(), WHOLE_IMAGE, area, Pixel::of(0xFFFFFF, state.alpha), {state.transform, 1, mode});
    flush();  // a layer may be gone before the frame is over
}

void Painter::flush() {
    for (const auto& batch : mQueue.getBatches()) {
        // An image drawn for the first time sends its pixels to GL here.
        batch.image->bind();
        batch.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(batch.quads).size_bytes()), batch.quads.data(),
                     GL_STREAM_DRAW);
        // Six indices a quad: a batch of 10 quads draws 60, from the start of the shared index
        // buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * QUAD_INDICES.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        ++mDrawCalls;
    }
    mQueue.clear();
}

// GL picks its code for a draw from the state when the draw is asked for, whatever it covers; a quad whose corners
// all lie on one point covers nothing.
void Painter::warmUp(GpuImage& image, std::size_t program, bool opaque, Layer* layer) {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    if (layer) layer->bindAsTarget({1, 1});
    glActiveTexture(GL_TEXTURE0);
    image.bind();
    // `program` counts from 0 in this order; `at` throws for a number past the end.
    std::array<const ShaderProgram*, PROGRAM_COUNT>{&mShaders.plain, &mShaders.coverageBlur, &mShaders.halo,
                                                    &mShaders.recolor}
        .at(program)
        ->use();
    opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // All four vertices are zero, so they fall on one point whatever projection the program has.
    const std::array<Vertex, VERTICES_PER_QUAD> point{};
    useBuffers(mVertexBuffer, mIndexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(point).size_bytes()), point.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(QUAD_INDICES.size()), GL_UNSIGNED_SHORT, nullptr);

    // As `end` leaves it.
    leaveBuffers();
    glEnable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

// Rounds the edges rather than the size, so that areas sharing an edge still meet: from 10.4 to
// 20.8 becomes 10 to 21. The clip can only shrink here, and stays so until the next `switchTo`. An
// empty result answers false and leaves the target as it was.
bool Painter::narrowClip(const Rectangle& pixels) {
    Target narrowed = mTarget;
    narrowed.clip = mTarget.clip.intersection(Rectangle::fromEdges(
        std::round(pixels.x), std::round(pixels.y), std::round(pixels.right()), std::round(pixels.bottom())));
    if (narrowed.clip.isEmpty()) return false;
    switchTo(narrowed);
    return true;
}

void Painter::openLayer(Layer& layer, PixelSize size, bool emptied) {
    // Queued quads belong to the target before, and may show this layer's old image, which
    // `bindAsTarget` destroys when the size changes.
    flush();
    ++mLayerPasses;
    layer.bindAsTarget(size);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    switchTo({static_cast<GLuint>(framebuffer), {0, 0, size.width, size.height}, layer.getArea(), true});
    if (!emptied) return;
    // GL clears only within the scissor, which `switchTo` has just set to the whole layer.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A layer holds its top row first, like every texture; only the screen counts its rows from the bottom.
void Painter::switchTo(const Target& target) {
    flush();
    mTarget = target;
    const auto& [framebuffer, viewport, clip, isLayer] = target;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // GL counts the scissor from the bottom of the screen: in a viewport 600 high at 0, a clip
    // from 100 to 250 starts at 600 - 250 = 350. In a layer it starts at 100.
    glScissor(viewport.x + static_cast<int>(clip.x),
              viewport.y + static_cast<int>(isLayer ? clip.y : viewport.height - clip.bottom()),
              static_cast<int>(clip.width), static_cast<int>(clip.height));
    // The projection depends on the viewport, and this also makes the plain program current again
    // after an effect.
    project(mShaders.plain);
}

void Painter::project(const ShaderProgram& program) const {
    const float downwards = mTarget.isLayer ? 1 : -1;
    program.use();
    // Two scales, then two offsets, from pixels to GL's range of -1 to 1. On a screen 600 high, y
    // = 0 gives 1, the top, and y = 600 gives -1; in a layer the signs are the other way round.
    glUniform4f(program.getUniform("uProjection"), 2 / narrow(mTarget.viewport.width),
                2 * downwards / narrow(mTarget.viewport.height), -1, -downwards);
}

// The effect's quad covers every pixel of the result, and blending it over the emptied layer would only give its own
// colour: it replaces whatever the layer held instead, which spares GL a clearing and a blending of every pixel.
template <class SetUniforms>
void Painter::runEffect(const ShaderProgram& program, Layer& source, Layer& result, Pixel tint,
                        SetUniforms setUniforms) {
    // A copy, since `openLayer` overwrites `mTarget`. `source` and `result` must be different
    // layers, as GL cannot reliably read a texture while drawing into it.
    const Target outer = mTarget;
    openLayer(result, source.getImage().getSize(), false);
    // Only after `openLayer`, which makes the plain program current; the uniforms come next
    // because GL sets them on the program in use.
    project(program);
    setUniforms();
    constexpr bool UNBLENDED = true;
    const Rectangle area = source.getArea();
    addQuad(source.getImage(), WHOLE_IMAGE, area, {tint, tint, tint, tint}, {}, UNBLENDED, area);
    // The quad is only queued so far: the flush at the start of this switch draws it, while the
    // effect's program and the result layer are still in place.
    switchTo(outer);
}

void Painter::blur(Layer& source, Layer& result, Point deviation) {
    runBlur(mShaders.blur, source, result, deviation);
}

void Painter::blurCoverage(Layer& source, Layer& result, Point deviation) {
    runBlur(mShaders.coverageBlur, source, result, deviation);
}

void Painter::runBlur(const ShaderProgram& program, Layer& source, Layer& result, Point deviation) {
    const Point step = deviation * (1 / BLUR_DEVIATION_STEPS);
    const Rectangle area = source.getArea();
    runEffect(program, source, result, WHITE, [&] {
        // From pixels to parts of the texture: a step of 2 pixels in a layer 200 wide is 0.01. A
        // deviation of 0 along one axis gives no step that way.
        glUniform2f(program.getUniform("uStep"), narrow(step.x / area.width), narrow(step.y / area.height));
    });
}

void Painter::makeHalo(Layer& source, Layer& result, const Rgba& color, double strength) {
    // The colour travels as the quad's tint, so only the strength needs a uniform.
    runEffect(mShaders.halo, source, result, Pixel::of(color),
              [&] { glUniform1f(mShaders.halo.getUniform("uStrength"), narrow(strength)); });
}

void Painter::recolor(Layer& source, Layer& result, const ColorMatrix& matrix) {
    runEffect(mShaders.recolor, source, result, WHITE, [&] {
        std::array<float, 9> weights{};
        std::ranges::transform(matrix.weights, weights.begin(), narrow);
        // GL reads the nine weights three to a column, and GL ES 2 accepts only GL_FALSE for
        // transposing them.
        glUniformMatrix3fv(mShaders.recolor.getUniform("uWeights"), 1, GL_FALSE, weights.data());
        glUniform1f(mShaders.recolor.getUniform("uOffset"), narrow(matrix.offset));
    });
}

// Multiplies what the target holds by the mask's alpha, and adds none of the mask's colour: where
// that alpha is 0.25, a quarter remains. Earlier quads are flushed first so that they keep the
// usual blending, and `drawLayer` flushes the mask before the usual function is put back.
void Painter::cutOut(Layer& mask) {
    flush();
    glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    drawLayer(mask, mask.getArea(), {});
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace brackmoor
