/*
 * Walks the chain of upgrades from a card's next rank to its last and shows the previews side by
 * side under a heading. All the work is done in the constructor, so the highlight reflects the
 * moment of creation and does not follow the battle afterwards.
 */
#include "game/view/cards/blocks/CardUpgradesInfoBlock.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/Utils.h"
#include "game/view/cards/CardPreview.h"
#include "game/view/cards/ZoomLayout.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {
namespace {

constexpr double PREVIEW_SHARE_OF_FRAME = 0.42;

bool canPlayerPromoteNow(const KDCard& card) {
    const auto engine = InstanceMng::getBattleEngine();
    // There is no engine outside a battle, so this test must come before the engine is used below.
    if (!engine || card.isInfoCard() || card.isEnemyCard() || !card.canBePromoted()) return false;
    return card.isAttacking() && (engine->isOwnerTurn() || engine->isPvPMatch());
}

}  // namespace

CardUpgradesInfoBlock::CardUpgradesInfoBlock(const KDCard& card) {
    std::vector<Ref<CardPreview>> previews;
    // Starting at the upgrade leaves out the card's own rank. At the highest rank the list stays
    // empty, and so does the block.
    for (auto rank = card.getCardDef()->getUpgradeDef(); rank; rank = rank->getUpgradeDef()) {
        previews.push_back(make<CardPreview>(rank->getSku()));
    }
    if (previews.empty()) return;

    const auto heading = ZoomLayout::createHeading(stageWidth() / 3.5, TextManager::getText("TID_GEN_NEXT_RANK"));
    addChild(heading);
    // Promotion goes one rank at a time, so the first preview alone is marked.
    if (canPlayerPromoteNow(card)) ZoomLayout::highlightAsPromotable(*previews.front());

    // A frame of 300 by 400 gives previews of 126 by 168.
    const Point size = ZoomLayout::getFrameSize() * PREVIEW_SHARE_OF_FRAME;
    const int count = static_cast<int>(previews.size());
    for (int index = 0; const auto& preview : previews) {
        const auto cell =
            Utils::getXYPositionInContainer(index++, size.x, size.y, heading->getWidth(), size.y, count, 1, true);
        preview->setSize(size.x, size.y);
        preview->setPosition(cell.getX(), heading->getHeight());
        addChild(preview);
    }
}

}  // namespace brackmoor
