/*
 * Computes the measures and builds the shared heading and particles for the zoomed card view.
 * Sizes are read from the stage at each call and nothing is stored, so a caller that keeps one
 * must ask again after the stage changes.
 */
#include "game/view/cards/ZoomLayout.h"

#include <cmath>

#include "game/resources/KDResourceMng.h"
#include "game/view/components/Component.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"

namespace brackmoor::ZoomLayout {

Point getFrameSize() {
    constexpr double SHARE_OF_STAGE_WIDTH = 0.11;
    constexpr double SHARE_OF_STAGE_HEIGHT = 0.245;
    // On a 1024 by 768 stage this is 112.64 + 188.16 = 300.8, cut to 300, which makes the frame
    // 300 by 400.
    const double width = std::trunc(stageWidth() * SHARE_OF_STAGE_WIDTH + stageHeight() * SHARE_OF_STAGE_HEIGHT);
    return {width, width * 4 / 3};
}

int getColumnWidth() {
    return static_cast<int>(stageWidth() / 4);
}

Ref<KDTextfield> createHeading(double width, const std::string& text) {
    auto heading = make<KDTextfield>(width, KDResourceMng::FONT_STD_TITLE_SIZE, toUpperCase(text), WHITE,
                                     KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    heading->setFontName(KDResourceMng::FONT_STD_GOLD);
    return heading;
}

void highlightAsPromotable(Component& view) {
    view.activateSpecialHighlightParticle(Rgba{0.9, 1, 0.2, 1}, Rgba{0.3, 0.6, 0.5, 0});
}

}  // namespace brackmoor::ZoomLayout
