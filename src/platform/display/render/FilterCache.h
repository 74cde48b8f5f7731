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

    /// Begins the output that a frame drawing `subject` at `pixelsPerUnit` would make, between frames: draws the
    /// subject into its layer, and leaves the filter's passes to `drawNextPass`, one a call, so that they may go in
    /// frames of their own. None when the subject cannot say all that the output depends on, or shows nothing; nothing
    /// is drawn then, nor for an output that the store at hand already has.
    std::optional<Key> beginAhead(DisplayObject& subject, Painter& painter, double pixelsPerUnit);

    /// Draws the next of the filter's passes begun; answers whether any is left after it.
    bool drawNextPass(Painter& painter);

    Output getOutput() const { return {mResult, mArea}; }

private:
    bool suits(double pixelsPerUnit) const;
    /// Answers what the output depends on, where the subject can say it.
    std::optional<Key> render(DisplayObject& subject, Painter& painter, double pixelsPerUnit);
    /// The layers and the subject drawn into the first; the filter's passes are left to `drawNextPass`. With
    /// `onlyKnown`, nothing is drawn unless the subject can say all that its output depends on.
    std::optional<Key> beginRender(DisplayObject& subject, Painter& painter, double pixelsPerUnit, bool onlyKnown);

    // Shared with a `FilterStore` when taken from it, and then never drawn into.
    std::shared_ptr<Layer> mResult = std::make_shared<Layer>();
    bool mResultTaken = false;
    Layer mScratch;
    Rectangle mArea;
    double mPixelsPerUnit = 0;
    // The filter's passes still to draw over the subject drawn into its layer, in order.
    std::optional<Filter::Settings> mPending;
    double mResolution = 0;
    int mPassesDrawn = 0;
};

}  // namespace brackmoor
