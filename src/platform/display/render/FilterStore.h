#pragma once

#include <cstddef>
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

    const FilterCache::Output* find(const FilterCache::Key& key) const;

    /// The memory of the outputs kept.
    std::size_t getByteCount() const;

    /// The store that filters look in, if any.
    static const FilterStore* getCurrent() { return smCurrent; }

private:
    static inline FilterStore* smCurrent = nullptr;

    std::vector<std::pair<FilterCache::Key, FilterCache::Output>> mMade;
    FilterStore* mOuter;
};

}  // namespace brackmoor
