#pragma once

#include <cstdint>

namespace brackmoor {

/// A colour written 0xRRGGBB.
using Rgb = std::uint32_t;

/// A colour with straight alpha, each channel from 0 to 1.
struct Rgba {
    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;

    static constexpr Rgba of(Rgb color, double alpha = 1) {
        return {((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, alpha};
    }

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// Four bytes as the GPU reads them, the colour already multiplied by the alpha.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    static constexpr Pixel of(const Rgba& color) {
        const double opacity = clamped(color.alpha);
        return {toByte(clamped(color.red) * opacity), toByte(clamped(color.green) * opacity),
                toByte(clamped(color.blue) * opacity), toByte(opacity)};
    }

    /// The quick way for whole-number colours; `opacity` must lie between 0 and 1.
    static constexpr Pixel of(Rgb color, double opacity) {
        const std::uint8_t alpha = toByte(opacity);
        const auto channel = [&](int shift) {
            return static_cast<std::uint8_t>((((color >> shift) & 0xFF) * alpha + 127) / 255);
        };
        return {channel(16), channel(8), channel(0), alpha};
    }

    friend bool operator==(Pixel, Pixel) = default;

private:
    static constexpr double clamped(double value) { return value < 0 ? 0 : value > 1 ? 1 : value; }
    static constexpr std::uint8_t toByte(double share) { return static_cast<std::uint8_t>((share * 510 + 1) / 2); }
};

enum class BlendMode {
    Normal,
    Add,     ///< brightens what lies beneath
    Opaque,  ///< ignores the picture's own transparency, which is quicker for large backgrounds
};

}  // namespace brackmoor
