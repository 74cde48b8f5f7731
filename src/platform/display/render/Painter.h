#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "platform/display/Color.h"
#include "platform/display/Geometry.h"
#include "platform/display/render/BatchQueue.h"
#include "platform/display/render/GpuImage.h"
#include "platform/display/render/Shaders.h"
#include "platform/display/render/SmallerCopyPass.h"
#include "platform/display/render/SpareTextures.h"

namespace brackmoor {

class Layer;
struct ColorMatrix;

/// What a display object inherits from its ancestors while it is drawn.
struct PaintState {
    Matrix transform = {};  ///< to the pixels of the present target, y downwards
    double alpha = 1;
    BlendMode blendMode = BlendMode::Normal;

    double getPixelsPerUnit() const { return std::sqrt(std::abs(transform.determinant())); }
};

/// The tints of a quad's corners, in the order of `Corner`.
using CornerTints = std::array<Pixel, 4>;

constexpr Rectangle WHOLE_IMAGE = {0, 0, 1, 1};

/// Draws textured quads with OpenGL ES 2. Quads with the same picture go to the GPU in batches, and
/// nothing is allocated on the way. Needs a current GL context for its whole life.
class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Everything is drawn between these two, into `viewport` of the framebuffer that is bound at the start.
    void begin(const PixelArea& viewport);
    void end();

    int getDrawCallCount() const { return mDrawCalls; }

    /// How many times anything was drawn into a layer since the painter was made: a filter's passes, a mask.
    long getLayerPassCount() const { return mLayerPasses; }

    /// A white picture, for quads of plain colour.
    GpuImage& getBlankImage() { return mBlank; }

    /// Fills `area` with the part `uv` of `image`. The tints are final: the state's alpha is not applied again.
    void drawQuad(GpuImage& image, const Rectangle& uv, const Rectangle& area, const CornerTints& tints,
                  const PaintState& state);
    void drawQuad(GpuImage& image, const Rectangle& uv, const Rectangle& area, Pixel tint, const PaintState& state) {
        drawQuad(image, uv, area, {tint, tint, tint, tint}, state);
    }
    void drawLayer(Layer& layer, const Rectangle& area, const PaintState& state);

    /// The pixels of the present target that drawing can reach.
    const Rectangle& getClip() const { return mTarget.clip; }

    /// Runs `paint` with drawing confined to `pixels`; not at all when none of them can be reached.
    template <class Paint>
    void paintClipped(const Rectangle& pixels, Paint&& paint) {
        const Target outer = mTarget;
        if (narrowClip(pixels)) std::forward<Paint>(paint)();
        switchTo(outer);
    }

    /// Runs `paint` with drawing sent into the emptied `layer`.
    template <class Paint>
    void paintInto(Layer& layer, PixelSize size, Paint&& paint) {
        const Target outer = mTarget;
        openLayer(layer, size, true);
        std::forward<Paint>(paint)();
        switchTo(outer);
    }

    // Each of these fills `result` with a changed copy of `source`.

    /// `deviation` is that of a Gaussian blur along one line, in pixels.
    void blur(Layer& source, Layer& result, Point deviation);
    /// As `blur`, of the alpha alone, which comes out in black: the same alpha, for less of GL's work.
    void blurCoverage(Layer& source, Layer& result, Point deviation);
    void makeHalo(Layer& source, Layer& result, const Rgba& color, double strength);
    void recolor(Layer& source, Layer& result, const ColorMatrix& matrix);

    /// Keeps of the present target only what lies under the pixels of `mask`.
    void cutOut(Layer& mask);

    /// The programs that the game draws with, in the order that `warmUp` counts them. The blur of the whole colour is
    /// not among them: the game blurs nothing but halos, so it is left to build in the frame that first draws it.
    static constexpr std::size_t PROGRAM_COUNT = 4;

    /// Between frames, for `GlWarmUp`: has GL make its code for drawing `image` with the program numbered `program`,
    /// blended or opaque, into `layer` or else onto the screen, by drawing a quad with no area. No pixel changes.
    void warmUp(GpuImage& image, std::size_t program, bool opaque, Layer* layer);

    /// The painter last made on this thread and still there, if any.
    static Painter* getLatest() { return smLatest; }

private:
    using Vertex = BatchQueue::Vertex;

    struct Target {
        unsigned framebuffer = 0;
        PixelArea viewport;
        Rectangle clip;
        bool isLayer = false;
    };

    bool narrowClip(const Rectangle& pixels);
    /// Without `emptied` the layer keeps what it held, for drawing that replaces all of it.
    void openLayer(Layer& layer, PixelSize size, bool emptied);
    /// `unblended` replaces what lies beneath; `bounds` are those of `area` on the target.
    void addQuad(GpuImage& image, const Rectangle& uv, const Rectangle& area, const CornerTints& tints,
                 const PaintState& state, bool unblended, const Rectangle& bounds);
    void switchTo(const Target& target);
    void project(const ShaderProgram& program) const;
    void flush();

    template <class SetUniforms>
    void runEffect(const ShaderProgram& program, Layer& source, Layer& result, Pixel tint, SetUniforms setUniforms);
    void runBlur(const ShaderProgram& program, Layer& source, Layer& result, Point deviation);

    static inline thread_local Painter* smLatest = nullptr;

    Shaders mShaders;
    SmallerCopyPass mCopies;
    SpareTextures mSpares;  // before the blank picture, which may leave its texture to them
    GpuImage mBlank;
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    BatchQueue mQueue;
    Target mScreen;
    Target mTarget;
    int mDrawCalls = 0;
    long mLayerPasses = 0;
};

}  // namespace brackmoor
