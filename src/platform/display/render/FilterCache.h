#pragma once

#include "platform/display/Filter.h"
#include "platform/display/render/Layer.h"

namespace brackmoor {

class DisplayObject;
class Painter;
struct PaintState;

/// The output of one object's filter. It is made in the object's own space, so moving, turning and fading the object
/// reuse it; only a change inside the object, or a marked change of size, makes it anew.
class FilterCache {
public:
    void paint(DisplayObject& subject, bool subjectChanged, Painter& painter, const PaintState& state);

private:
    bool suits(double pixelsPerUnit) const;
    void render(DisplayObject& subject, Painter& painter, double pixelsPerUnit);
    void applyFilter(const Filter::Settings& filter, Painter& painter, double resolution);

    Layer mResult;
    Layer mScratch;
    Rectangle mArea;
    double mPixelsPerUnit = 0;
};

}  // namespace brackmoor
