#include "platform/display/render/Shaders.h"

#include <fmt/format.h>

namespace brackmoor {
namespace {

constexpr const char* VERTEX = R"(
    attribute vec2 aPosition;
    attribute vec2 aUv;
    attribute vec4 aColor;
    uniform vec4 uProjection;
    varying vec2 vUv;
    varying vec4 vColor;
    void main() {
        gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
        vUv = aUv;
        vColor = aColor;
    })";

constexpr const char* FRAGMENT_HEAD = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D uImage;
    varying vec2 vUv;
    varying vec4 vColor;
)";

// The bias prefers the larger mipmap, which keeps small text and cards sharp.
constexpr const char* PLAIN = R"(
    void main() { gl_FragColor = texture2D(uImage, vUv, -0.5) * vColor; })";

// Of the blur's type, what it takes of each sample, and what it makes of the sum.
constexpr const char* BLUR = R"(
    uniform vec2 uStep;
    void main() {{
        {0} sum = {0}(0.0);
        float total = 0.0;
        for (float i = -6.0; i <= 6.0; i += 1.0) {{
            float weight = exp(-i * i / (2.0 * DEVIATION * DEVIATION));
            sum += texture2D(uImage, vUv + uStep * i){1} * weight;
            total += weight;
        }}
        gl_FragColor = {2};
    }})";

constexpr const char* HALO = R"(
    uniform float uStrength;
    void main() { gl_FragColor = vColor * min(1.0, texture2D(uImage, vUv).a * uStrength); })";

constexpr const char* RECOLOR = R"(
    uniform mat3 uWeights;
    uniform float uOffset;
    void main() {
        vec4 color = texture2D(uImage, vUv);
        gl_FragColor = vec4(clamp(color.rgb * uWeights + uOffset * color.a, 0.0, color.a), color.a);
    })";

ShaderProgram makeProgram(const std::string& fragmentBody) {
    return {VERTEX, FRAGMENT_HEAD + fragmentBody, {"aPosition", "aUv", "aColor"}};
}

// The coverage alone is summed just as the alpha of the whole colour is, so that it comes out the same to the bit.
ShaderProgram makeBlur(bool coverageOnly) {
    const auto body = coverageOnly ? fmt::format(BLUR, "float", ".a", "vec4(0.0, 0.0, 0.0, sum / total)")
                                   : fmt::format(BLUR, "vec4", "", "sum / total");
    return makeProgram(fmt::format("const float DEVIATION = {:f};{}", BLUR_DEVIATION_STEPS, body));
}

}  // namespace

Shaders::Shaders()
    : plain(makeProgram(PLAIN)),
      blur(makeBlur(false)),
      coverageBlur(makeBlur(true)),
      halo(makeProgram(HALO)),
      recolor(makeProgram(RECOLOR)) {}

}  // namespace brackmoor
