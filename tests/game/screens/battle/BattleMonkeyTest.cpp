// Taps, drags and the back key at any moment must never strand a card or leave the input locked.

#include <nlohmann/json.hpp>

#include "BattleScreenTest.h"
#include "drive/GameState.h"
#include "drive/Monkey.h"
#include "game/model/board/card/KDUnit.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/view/cards/KDCardShadow.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/options/OptionsPanel.h"

namespace brackmoor {
namespace {

// Alternates bursts of random input with recovery: romp disturbs the battle, settle answers what
// is open until the owner can move again, and expectEveryCardInItsSocket then inspects the board.
class BattleMonkeyTest : public BattleScreenTest, public testing::WithParamInterface<int> {
protected:
    static bool isBattleOn() { return engine() && !engine()->isBattleOver(); }

    static bool isChooserOpen() {
        const auto chooser = screen()->getAbilitiesChooserPanel();
        return chooser && chooser->isOnStage();
    }

    /// The monkey would surrender in its first turn, so the popups that it opens are closed for it.
    void romp(int inputs) {
        // Stops early when the battle ends. Two frames pass after each input, so inputs also land
        // in the middle of animations.
        for (; inputs > 0 && isBattleOn(); --inputs) {
            drive::runMonkey(game(), 1);
            game().step(2);
            if (shownPopup() != "PopupExit" && shownPopup() != "PopupSettings") continue;
            InstanceMng::getPopupMng()->closePopupShown();
            game().wait(0.5);
        }
    }

    /// Answers whatever the battle is asking, as a player would. True when it asked nothing.
    bool answer() {
        // Handles one thing per call, starting with the popup. Each branch that acts returns
        // false, so the caller waits and asks again.
        if (!shownPopup().empty()) {
            InstanceMng::getPopupMng()->closePopupShown();
        } else if (screen()->getOptionsPanel()->isPanelShown() || screen()->getZoomedCardXL()) {
            game().tap(Point{2, stageHeight() - 2});
        } else if (isChooserOpen()) {
            game().tap("TID_GEN_BUTTON_CANCEL");
        } else if (engine()->isOwnerTurn() && engine()->getAbilityWaitingForTarget()) {
            pickTarget();
        } else {
            // With nothing to answer, the owner still counts as free only if the board is free and
            // the attack button is enabled; while that is not so, settle keeps waiting.
            return screen()->isBoardFree() && screen()->getAttackButton()->isEnabled();
        }
        return false;
    }

    void pickTarget() {
        auto candidates = drive::findAll("KDBattlefieldUserPortrait");
        for (const auto& unit : engine()->getAllFightCards()) candidates.emplace_back(unit);
        for (const auto& candidate : candidates) {
            // A candidate without a touch point is skipped. Whether the ability still waits is
            // asked again before each tap, because an earlier tap may have satisfied it and the
            // next would then do something else.
            const auto place = drive::findTouchPoint(candidate);
            if (place && engine()->getAbilityWaitingForTarget()) game().tap(*place);
        }
    }

    /// Until the owner has been free to move for longer than any card's animation lasts.
    void settle() {
        constexpr int CALM_SECONDS = 6;
        // Calm counts consecutive free seconds, and one busy second sets it back to 0: five free
        // ones, a popup, and six more are needed. A battle that ends also ends the loop.
        for (int second = 0, calm = 0; calm < CALM_SECONDS && isBattleOn(); ++second) {
            // A failed assertion leaves only this method, which is why the test's loop checks
            // HasFailure itself.
            ASSERT_LT(second, 150) << "stuck in state " << engine()->getPlayersStateId()
                                   << drive::describeState().at("battle");
            game().wait(1);
            calm = isBattleOn() && answer() ? calm + 1 : 0;
        }
    }

    void expectEveryCardInItsSocket() {
        // Gathers the cards in play and those in the owner's hand, the ones that must sit in a
        // socket.
        auto seated = engine()->getAllFightCards();
        for (const auto& [slot, card] : ownerSide()->getPlayableCardsCatalog()) seated.push_back(card);
        for (const auto& card : seated) {
            const auto socket = card->getAttachedToSocket();
            ASSERT_TRUE(socket);
            // The link has to hold in both directions; a card that moved without freeing its old
            // socket would break it.
            EXPECT_EQ(socket->getParentCard(), card);
            EXPECT_NEAR(card->getStageBounds().x, socket->getX(), 8);
            EXPECT_NEAR(card->getStageBounds().y, socket->getY(), 8);
            EXPECT_TRUE(card->isTouchable()) << card->getCardDef()->getSku();
            EXPECT_TRUE(card->isVisible());
            EXPECT_FALSE(card->getShadow() && card->getShadow()->isVisible()) << "left hanging in the air";
        }
        // Catches a card that is still on the stage but belongs to neither group, which the loop
        // above could not see.
        EXPECT_EQ(drive::findAll<KDCard>().size(), seated.size());
    }
};

TEST_P(BattleMonkeyTest, LeavesTheBattlePlayable) {
    // The parameter is both seed and level, so each case repeats the same inputs from run to run.
    launch({.seed = static_cast<std::uint64_t>(GetParam())});
    enter(numberedSku("level_", GetParam()));
    // Up to 8 * 60 = 480 inputs per case, with the board checked after each burst unless the
    // battle is over by then.
    for (int round = 0; round < 8 && isBattleOn() && !HasFailure(); ++round) {
        romp(60);
        settle();
        if (isBattleOn()) expectEveryCardInItsSocket();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleMonkeyTest, testing::Values(1, 4, 13, 19, 54, 98));

}  // namespace
}  // namespace brackmoor
