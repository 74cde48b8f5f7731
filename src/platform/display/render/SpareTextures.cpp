#include "platform/display/render/SpareTextures.h"

#include <algorithm>

#include <GLES2/gl2.h>

namespace brackmoor {
namespace {

// A streamed picture takes the texture of the one that it replaces a frame or a few later, once its file is decoded.
constexpr int FRAMES_KEPT = 30;
// The map keeps five pictures and loads one at a time; a screen that goes frees far more than are worth keeping.
constexpr std::size_t MAX_KEPT = 4;

}  // namespace

SpareTextures::SpareTextures() {
    smCurrent = this;
}

SpareTextures::~SpareTextures() {
    if (smCurrent == this) smCurrent = nullptr;
    for (const auto& kept : mKept) drop(kept);
}

void SpareTextures::keep(unsigned name, PixelSize size) {
    if (mKept.size() == MAX_KEPT) {
        drop(mKept.front());
        mKept.erase(mKept.begin());
    }
    mKept.push_back({name, size, FRAMES_KEPT});
}

unsigned SpareTextures::take(PixelSize size) {
    const auto found = std::ranges::find(mKept, size, &Kept::size);
    if (found == mKept.end()) return 0;
    const unsigned name = found->name;
    mKept.erase(found);
    return name;
}

bool SpareTextures::holds(PixelSize size) const {
    return std::ranges::find(mKept, size, &Kept::size) != mKept.end();
}

void SpareTextures::endFrame() {
    std::erase_if(mKept, [](Kept& kept) {
        if (--kept.framesLeft > 0) return false;
        drop(kept);
        return true;
    });
}

void SpareTextures::drop(const Kept& kept) {
    glDeleteTextures(1, &kept.name);
}

}  // namespace brackmoor
