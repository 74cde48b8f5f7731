#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/TargetMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/ticks/KDObjectiveTick.h"
#include "game/view/components/ticks/KDPopupStar.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

struct TicksTest : GameTest {
    void SetUp() override { game().wait(1); }

    static Ref<KDObjectiveTick> showKillTile(int required) {
        // The battle screen's own pictures; this test stays on the title screen.
        for (const char* name : {"objective_kill_unit_01", "objective_completed"}) {
            Root::assets()->addTexture(name, Texture::fromBitmap(Bitmap(80, 80)));
        }
        auto tile = make<KDObjectiveTick>("DESTROY", false, false, false, /*isInGameObjective=*/true,
                                          TargetMng::KILL_CARD_SUBOBJECTIVE, "unit_01");
        tile->setAmountRequested(required);
        InstanceMng::getCurrentScreen()->addChild(tile);
        return tile;
    }

    static Ref<KDTextfield> findCount(const KDObjectiveTick& tile) {
        for (const auto& object : drive::findAll("*(*/*)")) {
            if (object->getParent().get() == &tile) return as<KDTextfield>(object);
        }
        return nullptr;
    }
};

// What the battle's objectives panel shows of a sub-objective as the kills come in.
TEST_F(TicksTest, AnObjectiveTileCountsInRedUntilItIsMetThenTurnsGreenWithItsMark) {
    struct Row {
        int required;
        int reached;
        const char* count;
        Rgb color;
        bool marked;
    };
    for (const auto& row : {Row{3, 0, " (0/3)", 0xFF0000, false}, Row{3, 2, " (2/3)", 0xFF0000, false},
                            Row{3, 3, " (3/3)", 0x00FF00, true}, Row{3, 4, " (4/3)", 0x00FF00, true},
                            Row{0, 0, " (0/0)", 0x00FF00, true}}) {
        const auto tile = showKillTile(row.required);
        tile->setCurrentAmount(row.reached);
        const auto count = findCount(*tile);
        ASSERT_TRUE(count) << row.count;
        EXPECT_EQ(count->getText(), row.count);
        EXPECT_EQ(count->getColor(), row.color) << row.count;
        EXPECT_EQ(isVisible("objective_completed"), row.marked) << row.count;
        tile->removeFromParent(true);
    }
}

// The main tile's sign fills it from 0.65 of its height down; a long order wraps into the room above the sign.
TEST_F(TicksTest, TheMainObjectiveKeepsItsTextAboveItsSign) {
    constexpr double SIGN_TOP = 0.65;
    InstanceMng::registerTargetMng(make<TargetMng>());  // read with the map's definitions, which this test skips
    Root::assets()->addTexture("objective_defeat", Texture::fromBitmap(Bitmap(97, 122)));
    const auto tile = make<KDObjectiveTick>("KEEP THE ENEMY COMMANDER ALIVE", false, false, false,
                                            /*isInGameObjective=*/true, TargetMng::MAIN_SUBOBJECTIVE, "main");
    InstanceMng::getCurrentScreen()->addChild(tile);
    const auto label = as<KDTextfield>(drive::findAll("KEEP THE ENEMY COMMANDER ALIVE").at(0));
    ASSERT_TRUE(label);
    EXPECT_LE(label->getBounds().bottom(), tile->getHeight() * SIGN_TOP);
    EXPECT_GE(label->getHeight(), tile->getHeight() / 2);
}

TEST_F(TicksTest, APopupLineIsTextAloneAndKeepsNoCount) {
    const auto line = make<KDObjectiveTick>("DESTROY 3 TANKS", false, true);
    line->setAmountRequested(3);
    line->setCurrentAmount(1);
    InstanceMng::getCurrentScreen()->addChild(line);
    EXPECT_FALSE(findCount(*line));
    EXPECT_FALSE(isVisible("checkbox_on") || isVisible("checkbox_off"));
    EXPECT_TRUE(isVisible("DESTROY 3 TANKS"));
}

// The title screen has not loaded the star's sound, so the one attempt to play it shows up as a missing sound.
TEST_F(TicksTest, AStarLightsOnceWithOneSound) {
    const auto star = make<KDPopupStar>(0.8);
    InstanceMng::getCurrentScreen()->addChild(star);
    star->turnOnStar();
    star->turnOnStar();
    EXPECT_EQ(drive::findAll("star_XL_on").size(), 1U);
    EXPECT_DOUBLE_EQ(drive::findAll("star_XL_on").front()->getScaleX(), 0.8);
    EXPECT_THAT(game().takeProblems(), testing::ElementsAre("Missing sound star_unlocked"));
}

}  // namespace
}  // namespace brackmoor
