#pragma once

#include <cstddef>
#include <vector>

#include "platform/display/Bitmap.h"

namespace brackmoor {

/// The GL textures of pictures that are gone, kept for a few frames for the next picture of the same size. The map's
/// pictures come and go as the player scrolls, all of one size, and software GL takes several milliseconds to set
/// aside a large texture's memory and as long again to hand it back; a kept one only takes the new pixels. Owned by
/// the painter, whose GL context the textures belong to.
class SpareTextures {
public:
    SpareTextures();
    ~SpareTextures();
    SpareTextures(const SpareTextures&) = delete;
    SpareTextures& operator=(const SpareTextures&) = delete;

    /// Those of this thread's GL context, if it has a painter.
    static SpareTextures* current() { return smCurrent; }

    /// Takes over `name`, a texture of `size` with no smaller copies and no room for them; the oldest kept goes if
    /// there are too many.
    void keep(unsigned name, PixelSize size);
    /// A kept texture of `size`, which is the caller's from now on, or 0.
    unsigned take(PixelSize size);
    /// Whether `take` would find one.
    bool holds(PixelSize size) const;
    /// Once a frame: those that no picture took for a while go back to GL.
    void endFrame();

    std::size_t count() const { return mKept.size(); }

private:
    struct Kept {
        unsigned name;
        PixelSize size;
        int framesLeft;
    };

    static void drop(const Kept& kept);

    static inline thread_local SpareTextures* smCurrent = nullptr;

    std::vector<Kept> mKept;  // oldest first
};

}  // namespace brackmoor
