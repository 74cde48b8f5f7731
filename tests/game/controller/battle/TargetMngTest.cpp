/*
 * Checks how the objectives of a level are put into words. The fixture loads a handful of texts
 * and then small rules whose levels differ in their flags, so each wording can be traced to the
 * flags behind it. One test covers the main objective, the other the rows for required
 * subcategories.
 */
#include <gtest/gtest.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TargetMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

class TargetMngTest : public testing::Test {
protected:
    TargetMngTest() {
        std::string records;
        // The source texts are in mixed case while the expected ones are in capitals, so the tests
        // also cover the conversion. %U marks the place where a number or a name is filled in.
        for (const auto& [id, text] : std::map<std::string, std::string>{{"TID_GAMEMODE_OBJ_SURVIVE", "Last %U"},
                                                                         {"TID_GAMEMODE_OBJ_ENEMY", "Kill"},
                                                                         {"TID_GEN_LEVEL_TURNS", "in time"},
                                                                         {"TID_GAMEMODE_OBJ_NOTKILL", "Spare"},
                                                                         {"TID_GAMEMODE_OBJ_KILLOPTIONAL", "Kill, or"},
                                                                         {"TID_GAMEMODE_OBJ_KILL", "Destroy %U"},
                                                                         {"TID_GAMEMODE_OBJ_PLAY", "Deploy %U"},
                                                                         {"TID_TANKS", "tanks"}})
            records += fmt::format("<record><TID>{}</TID><EN>{}</EN></record>", id, text);
        TextManager::loadLang("EN", Xml::parse("<data-set>" + records + "</data-set>"));

        // The level "survive" also requires the enemy to be killed, which shows that survival
        // decides the wording when both are set. Its 7 turns fill the placeholder and give "LAST
        // 7", while in "killInTime" the same 7 turns only add "(IN TIME)".
        loadSmallRules({
            {"gameModes", R"(<definition sku="mode"/>)"},
            {"subcategories", R"(<definition sku="scategory_02" gameModeName="TID_TANKS"/>)"},
            {"levels", R"(
                <definition sku="survive" gameModeSku="mode" isSurvival="1" turns="7" killEnemyRequired="1"/>
                <definition sku="kill" gameModeSku="mode" killEnemyRequired="1"/>
                <definition sku="killInTime" gameModeSku="mode" killEnemyRequired="1" turns="7"/>
                <definition sku="spare" gameModeSku="mode"/>
                <definition sku="either" gameModeSku="mode" completeOnKill="1"/>
                <definition sku="noMode" killEnemyRequired="1"/>)"},
        });
    }
};

TEST_F(TargetMngTest, TheMainObjectiveIsWordedByTheLevelsFlags) {
    // One object serves all the levels, so each call has to replace the text of the one before.
    // The map is sorted by key, which puts "noMode" right after "killInTime": a text left over
    // from there would show.
    const auto targets = make<TargetMng>();
    for (const auto& [level, text] : std::map<std::string, std::string>{{"survive", "LAST 7"},
                                                                        {"kill", "KILL"},
                                                                        {"killInTime", "KILL (IN TIME)"},
                                                                        {"spare", "SPARE"},
                                                                        {"either", "KILL, OR"},
                                                                        {"noMode", ""}}) {
        targets->getObjectivesCatalog(InstanceMng::getLevelsDefMng()->getDefBySku(level));
        EXPECT_EQ(targets->getMainObjectiveText(), text);
        EXPECT_EQ(targets->getSubObjectiveCurrentAmount(TargetMng::MAIN_SUBOBJECTIVE, TargetMng::MAIN_SKU), 0);
    }
}

TEST_F(TargetMngTest, OnlyRequirementsWithARecordGetARow) {
    // Only "scategory_02" has a definition in the rules above, so the requirement for "unknown" is
    // dropped and one row remains.
    const CardCatalog required{{"scategory_02", 3}, {"unknown", 1}};
    const auto rows = TargetMng::getObjectiveText(required, TargetMng::KILL_SUBCATEGORY_SUBOBJECTIVE);
    ASSERT_EQ(rows.size(), 1U);
    // "Destroy %U" takes the subcategory's name and the amount follows, giving "DESTROY TANKS
    // (x3)". With false as the last argument below, the amount is left out but the space before it
    // stays.
    EXPECT_EQ(rows[0].text, "DESTROY TANKS (x3)");
    EXPECT_EQ(TargetMng::getObjectiveText(required, TargetMng::PLAY_SUBCATEGORY_SUBOBJECTIVE, false).at(0).text,
              "DEPLOY TANKS ");
}

}  // namespace
}  // namespace brackmoor
