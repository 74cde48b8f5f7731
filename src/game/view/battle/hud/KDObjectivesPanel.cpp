/*
 * Keeps a scrolling column of objective tiles beside the battlefield, sized as shares of the stage
 * and of the hand's area. Each call to setObjectivesText finds the tile by kind and sku, makes it
 * on first sight and then refreshes its count.
 */
#include "game/view/battle/hud/KDObjectivesPanel.h"

#include <cmath>

#include "game/InstanceMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/ticks/KDObjectiveTick.h"
#include "platform/controls/ScrollContainer.h"

namespace brackmoor {

KDObjectivesPanel::KDObjectivesPanel(double deckAreaHeight) : mContainer(addNew<ScrollContainer>()) {
    setTouchable(false);
    const bool isNarrow = Utils::isIOS();
    // On a stage 1000 wide this gives 350, or 297.5 on iOS.
    mContainer->setWidth(std::trunc(stageWidth() * 0.35) * (isNarrow ? 0.85 : 1));
    mContainer->setHeight(deckAreaHeight * 0.85);
    mContainer->setScrollBar(ScrollContainer::ScrollBar::None);
    mContainer->setLayout({.kind = ItemLayout::Kind::TiledRows,
                           .verticalGap = 2,
                           .padding = {.top = 15, .left = isNarrow ? 10.0 : 25.0}});
}

void KDObjectivesPanel::setObjectivesText(int kind, const TargetMng::ObjectiveRow& row) {
    const bool isCounted = kind != TargetMng::MAIN_SUBOBJECTIVE;
    // A new key yields an empty entry, and the reference lets the block below fill it in place.
    // Text and required amount are set just once, so later calls change the count alone.
    auto& tile = mTiles[{kind, row.sku}];
    if (!tile) {
        tile = make<KDObjectiveTick>(row.text, false, false, false, true, kind, row.sku);
        tile->changeLabelFontName(KDResourceMng::FONT_STD);
        if (isCounted) tile->setAmountRequested(row.amountRequired);
        mContainer->addItem(tile);
    }
    if (isCounted) tile->setCurrentAmount(InstanceMng::getTargetMng()->getSubObjectiveCurrentAmount(kind, row.sku));
}

}  // namespace brackmoor
