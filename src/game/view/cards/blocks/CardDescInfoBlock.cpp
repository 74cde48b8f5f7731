/*
 * Stacks a heading and a left-aligned description of the same width, built once in the
 * constructor.
 */
#include "game/view/cards/blocks/CardDescInfoBlock.h"

#include "game/resources/KDResourceMng.h"
#include "game/utils/Layout.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

CardDescInfoBlock::CardDescInfoBlock(const std::string& title, const std::string& desc, double descHeight) {
    constexpr double GAP = 10;
    const auto heading = ZoomLayout::createHeading(stageWidth() / 3.2, title);
    addChild(heading);

    // The given height covers the text alone, so the block reaches further down by the height of
    // the heading and the gap.
    const auto text = addNew<KDTextfield>(heading->getWidth(), descHeight, desc, WHITE,
                                          KDResourceMng::FONT_STD_SEMI_SMALL_SIZE * Layout::getFontMultiplier());
    text->setFontName(KDResourceMng::FONT_STD_DESC);
    text->setHAlign(HAlign::Left);
    text->setVAlign(VAlign::Top);
    text->setY(heading->getHeight() + GAP);
}

}  // namespace brackmoor
