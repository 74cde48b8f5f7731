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
    if (!beginMaking(subject, painter, pixelsPerUnit)) return false;
    while (continueMaking(painter)) {
    }
    return true;
}

bool FilterStore::beginMaking(DisplayObject& subject, Painter& painter, double pixelsPerUnit) {
    mMaking.reset();
    auto cache = std::make_unique<FilterCache>();
    painter.begin(UNUSED_SCREEN);
    const auto key = cache->beginAhead(subject, painter, pixelsPerUnit);
    painter.end();
    if (!key || find(*key)) return false;
    mMaking.emplace(*key, std::move(cache));
    return true;
}

bool FilterStore::continueMaking(Painter& painter) {
    if (!mMaking) return false;
    painter.begin(UNUSED_SCREEN);
    const bool left = mMaking->second->drawNextPass(painter);
    painter.end();
    if (left) return true;
    mMade.emplace_back(mMaking->first, mMaking->second->getOutput());
    mMaking.reset();
    return false;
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
