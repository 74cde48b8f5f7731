/*
 * Renders a filtered object into an off-screen layer and keeps it until the object changes or the
 * zoom drifts too far. `beginRender` measures the subject, takes a ready result from the store or
 * paints the subject into a first layer; `drawNextPass` then does one filter pass per call, so the
 * work can be run at once, as `render` does, or spread out after `beginAhead`. `mArea` is where
 * the result lies in the subject's space, and is empty when there is nothing to show.
 */
#include "platform/display/render/FilterCache.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/render/FilterStore.h"
#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

constexpr double TOLERATED_ZOOM = 1.2;
constexpr double LARGEST_LAYER_PIXELS = 2048;
constexpr double BLUR_REACH_DEVIATIONS = 3;

// A blurred picture needs few pixels: just enough that the blur samples each of them.
double chooseResolution(const Filter::Settings& filter, const Rectangle& area, double pixelsPerUnit) {
    // An area 4096 units long is held to half a pixel per unit. For a blur, the deviation measured
    // in layer pixels also stays within `BLUR_DEVIATION_STEPS`.
    const double resolution = std::min(pixelsPerUnit, LARGEST_LAYER_PIXELS / std::max(area.width, area.height));
    return filter.deviation > 0 ? std::min(resolution, BLUR_DEVIATION_STEPS / filter.deviation) : resolution;
}

// Scales, then shifts so that the corners meet: from x = 10, width 100, to x = 4, width 200, the
// scale is 2 and the shift 4 - 20 = -16. `from` must not be empty.
Matrix mapOnto(const Rectangle& from, const Rectangle& to) {
    const Point scale = {to.width / from.width, to.height / from.height};
    return {scale.x, 0, 0, scale.y, to.x - from.x * scale.x, to.y - from.y * scale.y};
}

}  // namespace

void FilterCache::paint(DisplayObject& subject, bool subjectChanged, Painter& painter, const PaintState& state) {
    const double pixelsPerUnit = state.getPixelsPerUnit();
    // Only a reported change or a zoom renders anew, so the caller has to report whatever alters
    // the picture.
    if (subjectChanged || !suits(pixelsPerUnit)) render(subject, painter, pixelsPerUnit);

    const Filter::Settings& filter = subject.getFilter()->getSettings();
    if (!mArea.isEmpty()) {
        painter.drawLayer(*mResult, {mArea.x + filter.offset.x, mArea.y + filter.offset.y, mArea.width, mArea.height},
                          state);
    }
    // The layer holds only the halo, so the subject itself is drawn over it.
    if (filter.kind == Filter::Kind::Halo) subject.paintContent(painter, state);
}

std::optional<FilterCache::Key> FilterCache::beginAhead(DisplayObject& subject, Painter& painter,
                                                        double pixelsPerUnit) {
    if (!subject.getFilter()) return std::nullopt;
    const auto key = beginRender(subject, painter, pixelsPerUnit, true);
    if (!key || mArea.isEmpty()) return std::nullopt;
    return key;
}

bool FilterCache::suits(double pixelsPerUnit) const {
    // Works in both directions: a result made at 2 pixels per unit serves from about 1.67 to 2.4.
    return pixelsPerUnit <= mPixelsPerUnit * TOLERATED_ZOOM && mPixelsPerUnit <= pixelsPerUnit * TOLERATED_ZOOM;
}

std::optional<FilterCache::Key> FilterCache::render(DisplayObject& subject, Painter& painter, double pixelsPerUnit) {
    const auto key = beginRender(subject, painter, pixelsPerUnit, false);
    while (drawNextPass(painter)) {
    }
    return key;
}

std::optional<FilterCache::Key> FilterCache::beginRender(DisplayObject& subject, Painter& painter, double pixelsPerUnit,
                                                         bool onlyKnown) {
    // Noted before any early return, so that a subject with nothing to show is not measured again
    // every frame.
    mPixelsPerUnit = pixelsPerUnit;
    mArea = {};
    mPending.reset();
    const auto bounds = subject.measure({});
    if (!bounds || bounds->isEmpty() || pixelsPerUnit == 0) return std::nullopt;

    const Filter::Settings& filter = subject.getFilter()->getSettings();
    const double reach = filter.deviation * BLUR_REACH_DEVIATIONS;
    const double resolution = chooseResolution(filter, bounds->inflated(reach), pixelsPerUnit);

    std::optional<Key> key;
    if (const Texture* picture = subject.getPlainPicture()) {
        // Holds what the result depends on, so that subjects showing the same picture with the
        // same filter can share one layer. Other subjects have no key and are always painted.
        key = Key{picture->getGpuImage(), picture->getUvRect(), *bounds, filter, resolution};
        if (const FilterStore* store = FilterStore::getCurrent()) {
            if (const Output* made = store->find(*key)) {
                mResult = made->layer;
                mResultTaken = true;
                mArea = made->area;
                return key;
            }
        }
    }
    if (!key && onlyKnown) return std::nullopt;
    // What was taken from the store stays as it was made, for whoever else takes it.
    if (std::exchange(mResultTaken, false)) mResult = std::make_shared<Layer>();

    // The subject fills whole pixels of the layer, or its blur would lean to one side.
    const Rectangle pixels = {std::ceil(reach * resolution), std::ceil(reach * resolution),
                              std::ceil(bounds->width * resolution), std::ceil(bounds->height * resolution)};
    // With a reach of 6 and a resolution of 1, a subject of 10.5 x 20 fills 11 x 20 pixels at (6,
    // 6), and the layer is 23 x 32 with its corner at (0, 0). The subject is stretched slightly to
    // fit, and mapping the layer back through the inverse undoes that on screen.
    const Rectangle whole = pixels.inflated(pixels.x);
    const Matrix toLayer = mapOnto(*bounds, pixels);
    mArea = toLayer.inverted().apply(whole);

    // The passes go back and forth between the two layers, and the last must end in the result.
    Layer& first = filter.kind == Filter::Kind::Blur ? *mResult : mScratch;
    painter.paintInto(first, {static_cast<int>(whole.width), static_cast<int>(whole.height)},
                      [&] { subject.paintContent(painter, {toLayer}); });
    mPending = filter;
    mResolution = resolution;
    mPassesDrawn = 0;
    return key;
}

// A halo is of one colour, so that only the subject's coverage needs blurring.
bool FilterCache::drawNextPass(Painter& painter) {
    if (!mPending) return false;
    const Filter::Settings& filter = *mPending;
    // From the subject's units to layer pixels.
    const double deviation = filter.deviation * mResolution;
    int passes = 1;
    switch (filter.kind) {
        case Filter::Kind::Blur:
            passes = 2;
            if (mPassesDrawn == 0)
                painter.blur(*mResult, mScratch, {deviation, 0});
            else
                painter.blur(mScratch, *mResult, {0, deviation});
            break;
        case Filter::Kind::Recolor: painter.recolor(mScratch, *mResult, filter.matrix); break;
        case Filter::Kind::Halo:
            passes = 3;
            if (mPassesDrawn == 0)
                painter.blurCoverage(mScratch, *mResult, {deviation, 0});
            else if (mPassesDrawn == 1)
                painter.blurCoverage(*mResult, mScratch, {0, deviation});
            else
                painter.makeHalo(mScratch, *mResult, filter.color, filter.strength);
            break;
    }
    // True means that passes remain: a halo answers true, true, false. The result is fit to draw
    // only after the false.
    if (++mPassesDrawn < passes) return true;
    mPending.reset();
    return false;
}

}  // namespace brackmoor
