#include "platform/display/render/FilterStore.h"

#include <algorithm>

#include "platform/display/render/Painter.h"

namespace brackmoor {
namespace {

constexpr std::size_t BYTES_A_PIXEL = 4;

// Between frames nothing else is drawn, so the screen's part of the painting is a pixel that nothing touches.
constexpr PixelArea UNUSED_SCREEN = {0, 0, 1, 1};

}  // namespace

FilterStore::FilterStore() : mOuter(std::exchange(smCurrent, this)) {}

// A popup's store may outlive the screen's made before it, so a store leaves the chain wherever it stands in it.
FilterStore::~FilterStore() {
    for (FilterStore** link = &smCurrent; *link; link = &(*link)->mOuter) {
        if (*link == this) {
            *link = mOuter;
            return;
        }
    }
}

bool FilterStore::make(DisplayObject& subject, Painter& painter, double pixelsPerUnit) {
    painter.begin(UNUSED_SCREEN);
    auto made = FilterCache::makeAhead(subject, painter, pixelsPerUnit);
    painter.end();
    if (!made || find(made->first)) return false;
    mMade.push_back(std::move(*made));
    return true;
}

const FilterCache::Output* FilterStore::find(const FilterCache::Key& key) const {
    const auto made = std::ranges::find(mMade, key, &std::pair<FilterCache::Key, FilterCache::Output>::first);
    return made == mMade.end() ? nullptr : &made->second;
}

std::size_t FilterStore::getByteCount() const {
    std::size_t bytes = 0;
    for (const auto& [key, output] : mMade) {
        const PixelSize size = output.layer->getImage().getSize();
        bytes += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * BYTES_A_PIXEL;
    }
    return bytes;
}

}  // namespace brackmoor
