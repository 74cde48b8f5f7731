#pragma once

#include <optional>

#include "platform/display/Bitmap.h"
#include "platform/display/render/ShaderProgram.h"

namespace brackmoor {

/// Draws a texture's smaller copies with a program of the game's own, each from the one above, as GL's own making of
/// them does: the same quad, the same filtering, the same bytes. Software GL builds its code for its own copies anew
/// at every start, a tenth of a second for each shape of picture, while the code of the game's programs comes from
/// its cache on disk after the first start. Owned by the painter, whose GL context it draws in; GL ES 2, which cannot
/// choose the level that a texture is read from, is left to make them itself.
class SmallerCopyPass {
public:
    SmallerCopyPass();
    ~SmallerCopyPass();
    SmallerCopyPass(const SmallerCopyPass&) = delete;
    SmallerCopyPass& operator=(const SmallerCopyPass&) = delete;

    /// This thread's, if it has a painter.
    static SmallerCopyPass* current() { return smCurrent; }

    /// Makes the levels after `fromLevel` up to `toLevel` of the texture `name` of `size`, each from the one above,
    /// and answers whether it could; GL's state is left as it was. Where it answers no, GL is to make them.
    bool make(unsigned name, PixelSize size, int fromLevel, int toLevel) const;

private:
    static inline thread_local SmallerCopyPass* smCurrent = nullptr;

    std::optional<ShaderProgram> mProgram;  // only where GL can read a chosen level
    unsigned mVertexArray = 0;
    unsigned mCorners = 0;
    unsigned mFramebuffer = 0;
};

}  // namespace brackmoor
