/*
 * Gives battle tests a fixture that drives a campaign battle through the drive helpers and reads
 * the result from InstanceMng. The accessors look up the current screen, engine and profile on
 * every call, so they follow a change of screen, whereas a Ref kept in a test goes on pointing at
 * the older object. Time is counted in game frames, which makes the measured seconds independent
 * of how fast the machine runs the test.
 */
#pragma once

#include <string>

#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/popups/Popup.h"
#include "platform/runtime/Runtime.h"
#include "support/GameTest.h"

namespace brackmoor {

/// A campaign battle on the real content.
class BattleScreenTest : public GameTest {
protected:
    /// Has boosts and no tutorial.
    static constexpr const char* PLAIN_LEVEL = "level_30";

    /// Timers and tweens each end on the first frame after their time.
    static constexpr double A_FEW_FRAMES = 0.07;

    void enter(const std::string& levelSku = PLAIN_LEVEL) { drive::enterBattle(game(), levelSku); }

    void enterAndAwaitMoves(const std::string& levelSku = PLAIN_LEVEL) {
        enter(levelSku);
        drive::awaitOwnerMoves(game());
    }

    static Ref<KDBattleScreen> screen() { return as<KDBattleScreen>(InstanceMng::getCurrentScreen()); }
    static Ref<BattleEngine> engine() { return InstanceMng::getBattleEngine(); }
    static Ref<UserBattleInfo> ownerSide() { return engine()->getOwnerBattleInfo(); }
    static Ref<UserData> profile() { return InstanceMng::getUserDataMng()->getOwnerUserData(); }

    static std::string shownPopup() {
        const auto popup = InstanceMng::getPopupMng()->getPopupShown();
        return popup ? popup->getClassName() : "";
    }

    // Returns game time: the frames that passed until the condition held, times the length of a
    // frame. A condition that already holds gives about zero.
    double secondsUntil(const std::function<bool()>& condition) {
        const auto start = game().getFrame();
        game().until(condition);
        return static_cast<double>(game().getFrame() - start) * Runtime::FRAME_SECONDS;
    }

    // The state is captured when the call is made, so call this before the change that is to be
    // timed. It also serves as a plain wait when the result is dropped.
    double secondsUntilStateChanges() {
        return secondsUntil([state = engine()->getPlayersStateId()] { return engine()->getPlayersStateId() != state; });
    }

    /// Ends the owner's moves without being asked about the points left.
    void attack() {
        // With no points left the tap goes straight through; with points left it would bring up
        // PopupActionPointsLeft.
        ownerSide()->setActionPointsLeft(0);
        game().tap("KDAttackButton>KDButton");
    }
};

}  // namespace brackmoor
