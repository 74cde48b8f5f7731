#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/render/FilterCache.h"

namespace brackmoor {

class DisplayObject;
class Painter;

/// Filter outputs made ahead, in frames that would otherwise only wait, for objects that a later frame shows for the
/// first time: a filter over a plain picture takes its output from the newest store alive when the picture, the filter
/// and the resolution are all the same as the one made here, and draws its passes as ever when they are not. What it
/// takes is the same to the bit as what it would have drawn.
class FilterStore {
public:
    FilterStore();
    ~FilterStore();
    FilterStore(const FilterStore&) = delete;
    FilterStore& operator=(const FilterStore&) = delete;

    /// Draws the output of `subject`'s filter as a frame drawing it at `pixelsPerUnit` would, between frames, and
    /// keeps it. Answers whether it could: only a filter over a plain picture that shows something is kept.
    bool make(DisplayObject& subject, Painter& painter, double pixelsPerUnit);

    /// As `make`, but draws only the subject into its layer: each `continueMaking` draws one of the filter's passes,
    /// and the output is kept once the last is drawn. Each of GL's passes waits for the one before, so that several in
    /// one frame hold it up; one a frame does not. A making begun before is dropped.
    bool beginMaking(DisplayObject& subject, Painter& painter, double pixelsPerUnit);

    /// Draws the next pass of what is being made; answers whether any is left after it.
    bool continueMaking(Painter& painter);

    bool isMaking() const { return mMaking.has_value(); }

    const FilterCache::Output* find(const FilterCache::Key& key) const;

    /// The memory of the outputs kept.
    std::size_t getByteCount() const;

    /// The store that filters look in, if any.
    static const FilterStore* getCurrent() { return smCurrent; }

private:
    static inline FilterStore* smCurrent = nullptr;

    std::vector<std::pair<FilterCache::Key, FilterCache::Output>> mMade;
    std::optional<std::pair<FilterCache::Key, std::unique_ptr<FilterCache>>> mMaking;
    FilterStore* mOuter;
};

}  // namespace brackmoor
