/*
 * Lays out a level's pre-battle boosts as a single centred row of items. Each refresh throws the
 * old items away, builds new ones from the level's list, and places them only then, because the
 * layout needs the final count. The parent popup is held weakly and must be alive whenever a level
 * is passed in.
 */
#include "game/view/battle/boosts/BoostsPanel.h"

#include "game/InstanceMng.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/utils/Utils.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/popups/Popup.h"

namespace brackmoor {

BoostsPanel::BoostsPanel(DefRef<LevelDef> level, const Ref<Popup>& parentPopup) : mParentPopup(parentPopup) {
    refresh(level);
}

void BoostsPanel::refresh(DefRef<LevelDef> level) {
    constexpr double SHARE_OF_POPUP = 0.47;
    removeChildren(true);
    mItems.clear();
    // No level leaves the panel empty, with the old items already gone.
    if (!level) return;

    for (const auto& sku : level->getPreBoostsArr()) {
        const auto boost = InstanceMng::getBoostsDefMng()->getDefBySku(sku);
        // Unknown boosts are dropped before the count is taken, so they leave no gap.
        if (boost) mItems.push_back(make<BoostItem>(boost, BoostsMng::PRE_BOOST));
    }

    const double rowWidth = mParentPopup->getWidth() * SHARE_OF_POPUP;
    for (const auto& item : mItems) {
        const double width = item->getWidth();
        const double height = item->getHeight();
        // The panel holds nothing but items, so its child count is the index of the next one,
        // starting at 0.
        const auto place = Utils::getXYPositionInContainer(getNumChildren(), width, height, rowWidth, height,
                                                           static_cast<int>(mItems.size()), 1);
        // Adds half the size because an item is placed by its centre.
        item->setPosition(place.getX() + width / 2, place.getY() + height / 2);
        addChild(item);
    }
}

void BoostsPanel::setEnabled(bool enabled) {
    for (const auto& item : mItems) item->setEnabled(enabled);
}

}  // namespace brackmoor
