#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "platform/display/Filter.h"
#include "platform/display/render/Layer.h"

namespace brackmoor {

class DisplayObject;
class Painter;
struct PaintState;

/// The output of one object's filter. It is made in the object's own space, so moving, turning and fading the object
/// reuse it; only a change inside the object, or a marked change of size, makes it anew. An output made ahead
/// (`FilterStore`) is taken instead of drawing when all that it depends on is the same.
class FilterCache {
public:
    /// All that the output of a filter over a plain picture depends on (`DisplayObject::getPlainPicture`).
    struct Key {
        std::shared_ptr<GpuImage> picture;
        Rectangle uv;
        Rectangle bounds;
        Filter::Settings filter;
        double resolution = 0;

        friend bool operator==(const Key&, const Key&) = default;
    };

    /// A filter's output, and the area of the subject's space that it covers.
    struct Output {
        std::shared_ptr<Layer> layer;
        Rectangle area;
    };

    void paint(DisplayObject& subject, bool subjectChanged, Painter& painter, const PaintState& state);

    /// The output that a frame drawing `subject` at `pixelsPerUnit` would make, drawn now; none when the subject
    /// cannot say all that it depends on, or shows nothing.
    static std::optional<std::pair<Key, Output>> makeAhead(DisplayObject& subject, Painter& painter,
                                                           double pixelsPerUnit);

private:
    bool suits(double pixelsPerUnit) const;
    /// Answers what the output depends on, where the subject can say it.
    std::optional<Key> render(DisplayObject& subject, Painter& painter, double pixelsPerUnit);
    void applyFilter(const Filter::Settings& filter, Painter& painter, double resolution);

    // Shared with a `FilterStore` when taken from it, and then never drawn into.
    std::shared_ptr<Layer> mResult = std::make_shared<Layer>();
    bool mResultTaken = false;
    Layer mScratch;
    Rectangle mArea;
    double mPixelsPerUnit = 0;
};

}  // namespace brackmoor
