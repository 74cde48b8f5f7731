/*
 * Checks how the moves of the player's turn are recorded for the other side of an online match.
 * The fixture opens a battle, waits for the owner's turn and sets up an empty record; the tests
 * then call the recorder directly with loose cards. That record is static state, so what one call
 * stores is what the next one rewrites, extends or removes. Expected values are in the receiver's
 * terms, with sides swapped and columns shifted by three.
 */
#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/SpecialAbility.h"
#include "game/model/board/card/KDAttachment.h"
#include "game/model/board/card/KDUnit.h"
#include "game/userdata/UserBattleInfo.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using Recorder = PvPConnectionMng;

/// The player's sockets 0, 1, 2 are the receiver's 3, 4, 5, and the other way round.
class MoveRecorder : public GameTest {
protected:
    void SetUp() override {
        drive::enterBattle(game(), "level_05");
        drive::awaitOwnerMoves(game());
        Recorder::prepareSaveObj();
    }

    // The owner is set because a card whose parent is the opponent is left out of the record.
    static Ref<KDCard> makeCard(std::string_view sku, int id) {
        auto card = InstanceMng::getCardsMng()->createCard(sku);
        card->setParentUserBattleInfo(InstanceMng::getBattleEngine()->getOwnerBattleInfo());
        card->setId(id);
        return card;
    }

    // Recorded steps need both parts: the fast ability and at least one turn alive. Without them a
    // new position rewrites the unit's stored placement, as it does for the recruit.
    static Ref<KDCard> makeFastVeteran(int id) {
        auto unit = makeCard("unit_01", id);
        for (const AbilityDef& def : InstanceMng::getAbilitiesDefMng()->getAllDefs()) {
            if (def.getKeyName() == AbilitiesMng::SPECIAL_FAST) unit->setAbilities({make<SpecialAbility>(def, unit)});
        }
        unit->setTurnsAlive(1);
        return unit;
    }

    // The order has no id of its own, so a reseat can reach it only through its target text.
    static void recordOrder(const std::string& target) {
        Recorder::storeBFAction(*makeCard("action_04", KDCard::NO_ID), "side_5", target, "ability_100");
    }

    static const std::map<int, TurnMove>& moves() { return Recorder::smPvPBattleData.save->moves; }
};

TEST_F(MoveRecorder, ReseatingAUnitRewritesAllThatWasDoneToItSinceItWasPlaced) {
    const auto unit = as<KDUnit>(makeCard("unit_01", 0));
    const auto grenades = as<KDAttachment>(makeCard("attach_07", 1));
    recordOrder("owner_card_4");  // at the unit that stood there before
    Recorder::storeBFCard(*unit, "side_0", 4);
    unit->addAttachment(grenades);
    Recorder::storeBFCard(*grenades, "side_1", 4);
    Recorder::storeBFCard(*unit, "bf_4", 4, true);
    recordOrder("owner_card_4");
    recordOrder("opponent_card_4");

    // Column 5 replaces 4, which the receiver sees as 2 instead of 1. Move 1 keeps its 1, since it
    // was recorded before the unit was placed, and move 6 keeps its 1 because it aims at the
    // opponent's column 4.
    Recorder::updateStoredBFCardWithNewPosition(*unit, 5, 4);

    ASSERT_EQ(moves().size(), 6U);
    EXPECT_EQ(moves().at(1).abilityLockTargetInfo, "opponent_card_1");
    for (const int number : {2, 3, 4}) EXPECT_EQ(moves().at(number).attachedToSocketIndex, 2) << number;
    // Only battlefield codes are mirrored; a hand slot keeps its number.
    EXPECT_EQ(moves().at(2).lastSocketAttached, "side_0");
    EXPECT_EQ(moves().at(4).lastSocketAttached, "bf_2");
    EXPECT_EQ(moves().at(5).abilityLockTargetInfo, "opponent_card_2");
    EXPECT_EQ(moves().at(6).abilityLockTargetInfo, "owner_card_1");
}

TEST_F(MoveRecorder, AFastUnitsStepsAreOneMoveAndAfterThemEveryReseatIsAMove) {
    const auto recruit = makeCard("unit_01", 1);
    const auto veteran = makeFastVeteran(0);
    Recorder::storeBFCard(*recruit, "side_0", 3);

    Recorder::updateStoredBFCardWithNewPosition(*veteran, 1, 0);
    Recorder::updateStoredBFCardWithNewPosition(*veteran, 2, 1);
    ASSERT_EQ(moves().size(), 2U);
    // The steps 0 to 1 and 1 to 2 merge into a move from the first origin to the last column: 0
    // becomes 3 and 2 becomes 5.
    EXPECT_EQ(moves().at(2).lastSocketAttached, "bf_3");
    EXPECT_EQ(moves().at(2).attachedToSocketIndex, 5);

    // Rewriting move 1 would let the recruit stand in column 4 before the veteran's steps are
    // replayed, so its change from 3 to 4 becomes move 3.
    Recorder::updateStoredBFCardWithNewPosition(*recruit, 4, 3);
    ASSERT_EQ(moves().size(), 3U);
    EXPECT_EQ(moves().at(1).attachedToSocketIndex, 0);
    EXPECT_EQ(moves().at(3).attachedToSocketIndex, 1);
    EXPECT_TRUE(moves().at(3).usedFast);
}

TEST_F(MoveRecorder, MovesStayNumberedWithoutGapsAndAreThePlayersAlone) {
    // Reverting an empty record must do nothing, and the next order still gets number 1.
    Recorder::revertLastMovement();
    recordOrder("");
    recordOrder("owner_portrait");
    Recorder::revertLastMovement();

    const auto unit = makeCard("unit_01", 0);
    Recorder::storeBFCard(*unit, "side_0", 3);
    Recorder::updateStoredBFCardWithAbilityLockTargetInfo(*unit, "opponent_portrait");
    unit->setParentUserBattleInfo(InstanceMng::getBattleEngine()->getOpponentBattleInfo());
    // This would have been move 3, but the unit now belongs to the opponent.
    Recorder::storeBFCard(*unit, "bf_3", 3, true);

    ASSERT_EQ(moves().size(), 2U);
    EXPECT_EQ(moves().at(2).sku, "unit_01");
    EXPECT_EQ(moves().at(2).abilityLockTargetInfo, "owner_portrait");

    Recorder::smPvPBattleData = {};
    // With no record prepared the call throws, even for a card that would not be recorded.
    EXPECT_THROW(Recorder::storeBFCard(*unit, "side_0", 3), Error);
}

}  // namespace
}  // namespace brackmoor
