/*
 * Loads small rule tables of one row each and counts which move every slot gives, so the shares
 * are checked exactly and without chance.
 */
#include <gtest/gtest.h>

#include "game/InstanceMng.h"
#include "game/controller/rules/AIMovementsDefMng.h"
#include "game/model/battle/ai/AIChoices.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

TEST(AIChoices, ChancesFillAHundredSlotsAndUnitsTakeWhatIsLeft) {
    using Shares = std::map<AIMove, int>;
    using enum AIMove;
    // Slots go to actions, attachments, upgrades and then units. In the second row 70 + 20 leave
    // 10 of the upgrade's 20 and none for units. In the third, a negative chance takes nothing and
    // 10.5 takes the slots 0 to 10, which makes 11.
    const std::vector<std::pair<std::string, Shares>> cases = {
        {R"(actionChance="20" attachmentChance="20" upgradeChance="20" unitChance="20")",
         {{Action, 20}, {Attachment, 20}, {UpgradeUnit, 20}, {Unit, 40}}},
        {R"(actionChance="70" attachmentChance="20" upgradeChance="20" unitChance="20")",
         {{Action, 70}, {Attachment, 20}, {UpgradeUnit, 10}}},
        {R"(attachmentChance="-5" upgradeChance="10.5")", {{UpgradeUnit, 11}, {Unit, 89}}},
    };
    for (const auto& [chances, expected] : cases) {
        loadSmallRules({{"AIMovements", fmt::format(R"(<definition sku="row" {}/>)", chances)}});
        const AIMovementDef& row = *InstanceMng::getAIMovementsDefMng()->getDefBySku("row");
        Shares shares;
        for (int slot = 0; slot < AIChoices::CHANCE_SLOTS; ++slot) ++shares[AIChoices::getMoveInSlot(row, slot)];
        EXPECT_EQ(shares, expected) << chances;
    }
}

}  // namespace
}  // namespace brackmoor
