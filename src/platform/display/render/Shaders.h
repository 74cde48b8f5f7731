#pragma once

#include "platform/display/render/ShaderProgram.h"

namespace brackmoor {

/// The painter's programs. All take the attributes `aPosition` (pixels), `aUv` and `aColor`, and the uniform
/// `uProjection`; all read and write premultiplied colour.
struct Shaders {
    Shaders();

    ShaderProgram plain;
    ShaderProgram blur;  ///< along `uStep`, the distance between samples in texture coordinates
    /// As `blur`, of the alpha alone, in black: all that a silhouette needs, for less of GL's work on each sample
    ShaderProgram coverageBlur;
    ShaderProgram halo;     ///< the vertex colour, as opaque as the picture times `uStrength`
    ShaderProgram recolor;  ///< through `uWeights` and `uOffset`
};

/// The deviation of the blur program's bell curve, in steps.
constexpr double BLUR_DEVIATION_STEPS = 2.5;

}  // namespace brackmoor
