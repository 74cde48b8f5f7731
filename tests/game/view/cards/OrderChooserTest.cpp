/*
 * Drops an order card on an enemy unit and works the panel that asks for the level to play. Setup
 * gives the player two action points, and the tests compare them with the price of each level to
 * tell which may be chosen. Choosing pays and plays the order, while cancelling returns everything
 * to where it was.
 */
#include "game/model/board/card/KDAction.h"
#include "game/model/rules/ActionDef.h"
#include "game/view/cards/BoardTest.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/cards/chooser/ActionAbilityInfoBlock.h"
#include "platform/assets/Xml.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

constexpr const char* STRAFING_RUN = "action_04";  // three levels, for 1, 2 and 3 points

class OrderChooser : public BoardTest {
protected:
    void SetUp() override {
        startBattle();
        mEnemy = place("unit_03", opponent(), 4);
        // Two points pay for the levels that cost 1 and 2, but not for the one that costs 3.
        owner()->setActionPointsLeft(2);
    }

    void dropOnEnemy(const Ref<KDCard>& order) {
        game().drag(game().locate(order), mEnemy->getStageBounds().center());
        game().wait(2);
    }

    // Reads whether each level's block can be touched, in the order in which the blocks are found
    // on the stage.
    static std::vector<bool> getEnabledLevels() {
        std::vector<bool> enabled;
        for (const auto& block : drive::findAll<ActionAbilityInfoBlock>()) enabled.push_back(block->isTouchable());
        return enabled;
    }

    Ref<KDUnit> mEnemy;
};

TEST_F(OrderChooser, CancellingIsFreeAndALevelCostsItsPrice) {
    const auto order = deal(STRAFING_RUN);
    dropOnEnemy(order);
    EXPECT_THAT(getEnabledLevels(), ElementsAre(true, true, false));
    game().tap("TID_GEN_BUTTON_CANCEL");
    EXPECT_FALSE(isVisible("AbilitiesPanel"));
    // Cancelling has to undo the whole drop: the points are untouched, no level stays selected,
    // the board takes input again and the card is still there, so the same order can be dropped a
    // second time below.
    EXPECT_EQ(owner()->getActionPointsLeft(), 2);
    EXPECT_EQ(engine()->getActionUpgradeCostSelected(), BattleEngine::NONE);
    EXPECT_TRUE(screen()->isBoardFree());
    EXPECT_TRUE(order->isOnStage());

    const int defense = mEnemy->getDefense();
    dropOnEnemy(order);
    // The second block is the level for 2 points, which uses up both: 2 - 2 = 0.
    game().tap("ActionAbilityInfoBlock#2");
    game().wait(5);
    EXPECT_FALSE(isVisible("AbilitiesPanel"));
    EXPECT_FALSE(order->isOnStage());
    EXPECT_EQ(owner()->getActionPointsLeft(), 0);
    EXPECT_LT(mEnemy->getDefense(), defense);
}

TEST_F(OrderChooser, ALevelMarkedUnplayableIsDisabled) {
    // The price of -1 marks the first level as unplayable. Two points would cover any price up to
    // 2, so only the mark can disable it.
    const auto xml = Xml::parse(R"(<definition sku="action_04" abilitiesSku="ability_100,ability_101"
        upgradeCosts="-1,1" factionSku="faction_01" raritySku="rarity_01" bg="card_strafing_run"/>)");
    // Static, so that the definition is still there when the test body ends and the card on the
    // board lives on.
    static const ActionDef withUnplayableLevel{DefReader(xml)};
    const auto order = deal(STRAFING_RUN);
    order->initializeCard(withUnplayableLevel, true);

    dropOnEnemy(order);
    EXPECT_THAT(getEnabledLevels(), ElementsAre(false, true));
}

TEST_F(OrderChooser, TheTurnRecordNamesWhatWasHitRatherThanWhatTheOrderWasDroppedOn) {
    const Ref<KDCard> droppedOn = mEnemy;
    const Ref<KDCard> other = place("unit_01", opponent(), 2);
    const auto code = [&](const AbilityTargets& hit) { return ActionAbilityInfoBlock::getTargetCode(hit, droppedOn); };

    // A card is named by its side and its socket number, a player by the portrait. With no hit at
    // all, the code falls back to the card the order was dropped on, here in socket 4.
    EXPECT_EQ(code({other}), "opponent_card_2");
    EXPECT_EQ(code({owner()}), "owner_portrait");
    EXPECT_EQ(code({}), "opponent_card_4");
    EXPECT_EQ(code({droppedOn, other}), "");
}

}  // namespace
}  // namespace brackmoor
