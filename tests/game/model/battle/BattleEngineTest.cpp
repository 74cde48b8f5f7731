#include "drive/Battles.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

// The rules of a battle are tested by the scenarios. This is about an engine that outlives its battle.
using BattleEngineTest = GameTest;

TEST_F(BattleEngineTest, NothingOfABattleRunsOrCountsOnceItHasBeenLeft) {
    drive::enterBattle(game(), "level_15");
    const auto engine = InstanceMng::getBattleEngine();
    const auto screen = engine->getBattleScreen();
    const auto mainObjective = [] {
        return InstanceMng::getTargetMng()->getSubObjectiveCurrentAmount(TargetMng::MAIN_SUBOBJECTIVE, "MAIN");
    };

    // While something else loads, the hand's pictures must wait for a second try.
    screen->addResourceToLoad("cards/card_grenadiers_XL", Screen::TYPE_TEXTURE_JPG);
    screen->loadAssets({});
    ASSERT_TRUE(Root::assets()->isLoading());
    engine->loadNextCardsHandResources();
    game().until([] { return !Root::assets()->isLoading(); });
    engine->getOpponentBattleInfo()->setHP(0);
    EXPECT_EQ(mainObjective(), 1);

    screen->showMap();
    game().until("mapScreen");
    game().wait(2);
    engine->checkIfBattleOver();
    engine->changePlayersState();
    EXPECT_EQ(engine->getCurrentTurnId(), -1);  // as reset left it: no turn has begun since
    EXPECT_EQ(mainObjective(), 0);
}

}  // namespace
}  // namespace brackmoor
