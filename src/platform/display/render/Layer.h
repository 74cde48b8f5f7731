#pragma once

#include <optional>

#include "platform/display/Geometry.h"
#include "platform/display/render/GpuImage.h"

namespace brackmoor {

/// A picture off the screen that the painter can draw into, and then draw like any other.
class Layer {
public:
    Layer() = default;
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    /// Makes this the GL framebuffer. What it held is lost if the size changes.
    void bindAsTarget(PixelSize size);

    /// Only after something was drawn into it.
    GpuImage& getImage() { return mImage.value(); }
    Rectangle getArea() const;

private:
    std::optional<GpuImage> mImage;
    unsigned mFramebuffer = 0;
};

}  // namespace brackmoor
