/*
 * Books the use of a boost once its kind has applied the effect: the stock goes down, the item
 * that ran it is told, and the use is tracked. All of this hangs on setBoostItemParent having
 * supplied an item beforehand.
 */
#include "game/model/boosts/Boost.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/rules/LevelDef.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

void trackUse() {
    constexpr int NO_LEVEL = -1;
    const auto engine = InstanceMng::getBattleEngine();
    // Boosts also run where there is no engine or level; the use is then tracked as level -1.
    const int level = engine && engine->getLevelDef() ? engine->getLevelDef()->getLevelIndex() : NO_LEVEL;
    KDTracker::trackMiscAction(KDTracker::CATEGORY_BATTLE, KDTracker::ACTION_BOOST_USED,
                               {{"level", std::to_string(level)}});
}

}  // namespace

void Boost::execute() {
    // The flag decides, not the weak pointer: that one empties when its screen goes, and the use
    // must still be booked.
    if (!mHasHadItem) return;

    if (!mBoostDef->isPermanent()) {
        InstanceMng::getUserDataMng()->getOwnerUserData()->removeBoostFromCatalog(mBoostDef->getSku(), 1);
    }
    if (mBoostItemParent) mBoostItemParent->onExecuted();
    trackUse();
}

int Boost::getAmount() const {
    const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
    return owner ? owner->getBoostAmount(mBoostDef->getSku()) : 0;
}

void Boost::setBoostItemParent(const Ref<BoostItem>& item) {
    mBoostItemParent = item;
    // A null item clears the flag too, so the next execute books nothing.
    mHasHadItem = item != nullptr;
}

void Boost::announce(std::string_view textId, int amount) {
    InstanceMng::getLogPanel()->setLogText(TextManager::replaceParameters(textId, {amount}));
}

}  // namespace brackmoor
