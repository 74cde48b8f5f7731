/*
 * Feeds small sets of rule definitions to the catalogues behind InstanceMng and checks what the
 * records give back: lenient numbers and flags, links between records, derived costs and scaled
 * durations. Tests that look into records call loadSmallRules first, passing XML under a name such
 * as "levels" where they need definitions of their own, and then look the records up by sku or
 * index. LoadInTwoPhases builds RulesMng itself, because it compares what exists before and after
 * onOnDemandDefsRead. The catalogues are reached through global getters, so an expectation holds
 * for the rules loaded last.
 */
#include <cmath>
#include <set>

#include <gmock/gmock.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "game/utils/NumberText.h"
#include "platform/core/Error.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

// Asks InstanceMng anew at each call, so the record belongs to whichever rules are loaded at that
// moment.
DefRef<CardDef> card(std::string_view sku) {
    return InstanceMng::getCardsDefMng()->getDefBySku(sku);
}

DefRef<LevelDef> level(std::string_view sku) {
    return InstanceMng::getLevelsDefMng()->getDefBySku(sku);
}

TEST(Rules, NumbersAreReadLeniently) {
    // A number is cut toward zero and wrapped to 32 bits: 4294967297 is 2^32 + 1 and comes out as
    // 1, 0xFFFFFFFF as -1. Text that is not a number as a whole, such as 7a, gives 0 and not its
    // leading digits.
    const std::map<std::string, int> integers{{"0x1F", 31}, {"1.9", 1},   {"-1.9", -1},      {" 7 ", 7},
                                              {"+7", 7},    {"1e2", 100}, {"", 0},           {"7a", 0},
                                              {"--7", 0},   {"inf", 0},   {"4294967297", 1}, {"0xFFFFFFFF", -1}};
    for (const auto& [text, number] : integers) EXPECT_EQ(readInteger(text), number) << text;
    // Blank text is 0 here as well, but a word gives NaN, where readInteger would give 0; callers
    // of readReal can tell the two apart.
    EXPECT_EQ(readReal(" "), 0);
    EXPECT_EQ(readReal(".5"), 0.5);
    EXPECT_TRUE(std::isnan(readReal("soon")));
}

TEST(Rules, LoadInTwoPhases) {
    EXPECT_THROW(Config::getConfig(), Error);
    // A source without any definitions fails in the constructor, whereas a file missing from the
    // second phase ends as an empty catalogue further down.
    EXPECT_THROW(make<RulesMng>(sourceOf({})), Error);

    const auto rules = make<RulesMng>(sourceOf(smallRules()));
    EXPECT_FALSE(InstanceMng::getCategoriesDefMng());
    EXPECT_FALSE(InstanceMng::getBackgroundDefMng()) << "not even an empty one before the map or a PvP battle";
    EXPECT_EQ(card("action_11")->getCategoryIndex(), 0);
    EXPECT_EQ(card("action_11")->getFactionFrameBGName(), "");

    rules->onOnDemandDefsRead(false);
    // The index was 0 while no categories were loaded and is 2 now, so a value read before the
    // second phase must not be kept.
    EXPECT_EQ(card("action_11")->getCategoryIndex(), 2);
    EXPECT_EQ(InstanceMng::getCategoriesDefMng()->getDefByIndex(1)->getSku(), "category_02");
    // Indices count from 0, so 1 is category_02. An index without a record gives an empty
    // reference and does not throw.
    EXPECT_FALSE(InstanceMng::getCategoriesDefMng()->getDefByIndex(3));
    EXPECT_FALSE(InstanceMng::getComicStripsDefMng());
    EXPECT_EQ(InstanceMng::getBackgroundDefMng()->getDefsAmount(), 0) << "a missing file is an empty catalogue";

    const auto categories = InstanceMng::getCategoriesDefMng();
    rules->onOnDemandDefsRead();
    EXPECT_EQ(InstanceMng::getCategoriesDefMng(), categories) << "records that were handed out must stay alive";
}

TEST(Rules, FollowingAMissingRecordThrows) {
    loadSmallRules();
    // An unknown sku and a cast that does not fit the card both end in Error, so code that may
    // meet either has to test the reference before following it.
    EXPECT_THROW(card("unit_99")->getTier(), Error);
    EXPECT_THROW(card("attach_04").as<UnitDef>()->getTier(), Error);
}

TEST(Rules, TheFirstRecordOfASkuWinsAndItsTextsAreResolved) {
    TextManager::loadLang("EN", Xml::parse("<data-set><record><TID>TID_A</TID><EN>Dig in</EN></record></data-set>"));
    // Five elements leave three records: the second tutorial_02 is dropped, the definition without
    // a sku is still stored, and the note is ignored because it is not a definition.
    loadSmallRules({{"tutorial", R"(<definition sku="tutorial_02" name="TID_A" desc="TID_A" animPosX=""/>
        <definition sku="tutorial_01" name="TID_UNKNOWN"/><definition sku="tutorial_02" turn="9"/>
        <definition/><note sku="tutorial_03"/>)"}});

    const auto steps = InstanceMng::getTutorialDefMng();
    EXPECT_EQ(steps->getDefsAmount(), 3);
    EXPECT_TRUE(steps->getDefBySku(""));
    EXPECT_EQ(steps->getTutorialDefByIndex(1)->getName(), "");

    // The index follows the sku and not the order in the file, where tutorial_02 stands first. Its
    // turn stays 0, since the 9 belongs to the duplicate that was dropped.
    const auto step = steps->getTutorialDefByIndex(2);
    EXPECT_EQ(step->getTurn(), 0);
    // Both attributes name the same text; the name comes back in upper case, the description as
    // written.
    EXPECT_EQ(step->getName(), "DIG IN");
    EXPECT_EQ(step->getDesc(), "Dig in");
    // An attribute that is present but blank reads as 0, while one that is absent, like animPosY,
    // is NaN. Code that places something by these values has to treat them differently.
    EXPECT_EQ(step->getAnimPosX(), 0);
    EXPECT_TRUE(std::isnan(step->getAnimPosY()));
}

TEST(Rules, DurationsAreScaledByTheSpeedFactor) {
    loadSmallRules({{"config", R"(<definition sku="config_01" defaultZoomOutTime="0.4" defaultDeathAnimationDuration="1"
        defaultDelayPromoteFadeTextfieldsAnimDuration="1.33" defaultDelayPromoteAttachNewFrameAnimDuration="0.66"
        defaultGeneralSpeedFactor="1.5" dailyRewardTimeBetweenRewards="0.5" showSpecialFX="TRUE" allowFilters="1"/>)"}});
    const auto config = Config::getConfig();
    // The speed factor of 1.5 leaves the zoom time alone but stretches the animations: 1 becomes
    // 1.5, the two promotion delays give (1.33 + 0.66) * 1.5 = 2.985, and the second of them alone
    // gives 0.66 * 1.5 = 0.99.
    EXPECT_DOUBLE_EQ(config->getDefaultZoomOutTime(), 0.4);
    EXPECT_DOUBLE_EQ(config->getDefaultDeathAnimDuration(), 1.5);
    EXPECT_DOUBLE_EQ(config->getDefaultPromoteAnimDuration(), 2.985);
    EXPECT_DOUBLE_EQ(AbilitiesDefMng::getOnTargetSelectedExtraDelay("BETTEREQUIP"), 0.99);
    // The interval is written in days and read in milliseconds: half a day is 12 * 3,600,000 =
    // 43,200,000.
    EXPECT_EQ(config->getDailyRewardTimeBetweenRewards(), 43'200'000);
    // Flags are case-sensitive: "TRUE" counts as false, while "1" counts as true.
    EXPECT_FALSE(config->getShowSpecialFX());
    EXPECT_TRUE(config->getAllowFilters());
}

TEST(Rules, CardsKnowTheirChainFramesAndCosts) {
    loadSmallRules();
    EXPECT_EQ(card("unit_01")->getUpgradeDef(), card("unit_02"));
    EXPECT_FALSE(card("unit_02")->getUpgradeDef());
    // The name is built from the card's rarity and its tier. The arguments append _XL and put tier
    // 3 in place of the card's own tier 1.
    EXPECT_EQ(card("unit_12")->getCompositeTierFrameName(), "frame_rarity_04_tier_01");
    EXPECT_EQ(card("unit_12")->getCompositeTierFrameName(true, 3), "frame_rarity_04_tier_03_XL");

    const auto order = card("action_11").as<ActionDef>();
    EXPECT_EQ(order->getUpgradeCostByAbilitySku("ability_21"), 3);
    EXPECT_EQ(order->getUpgradeCostByAbilitySku("ability_22"), 0);
    // An ability that does not exist costs 0 and raises no error, so a cost of 0 does not prove
    // that the ability is known.
    EXPECT_EQ(order->getUpgradeCostByAbilitySku("ability_99"), 0);
}

TEST(Rules, AbilitiesDrawTheirRandomExtraAtEveryCall) {
    loadSmallRules({{"abilities", R"(<definition sku="ability_01" damage="1" randomDamageAmount="2" heal="-5"
        chancesMultiplier="0:1,70:2,80:1,95:3"/>)"}});
    const auto ability = InstanceMng::getAbilitiesDefMng()->getDefBySku("ability_01");
    std::set<int> damages;
    // The extra is 0, 1 or 2 on top of a damage of 1. If the three are equally likely, 100 draws
    // miss one of them with odds of far less than one in a billion, so the test does not fail by
    // chance.
    for (int draw = 0; draw < 100; ++draw) damages.insert(ability->getDamage());
    EXPECT_THAT(damages, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(ability->getHeal(), -5);
    // The result is ordered by the number after the colon, which comes first in each Chance. Two
    // pairs share the 1, and 0:1 gives way to 80:1.
    EXPECT_EQ(ability->getChances(), (std::vector<AbilityDef::Chance>{{1, 80}, {2, 70}, {3, 95}}));
}

TEST(Rules, ListsAndFlagsAreReadAsWritten) {
    loadSmallRules({{"abilities", R"(<definition sku="ability_01" subCategorySku="a,,b," special="true" visible=" true"
        highlightOnExecute="yes" anim="" animIcon="" sound=""/><definition sku="ability_02" subCategorySku=""
        special="TRUE" visible="1"/>)"}});
    const auto abilities = InstanceMng::getAbilitiesDefMng();
    const auto written = abilities->getDefBySku("ability_01");
    // Splitting keeps the gaps: "a,,b," has three commas and so gives four items, the second and
    // the last of them blank.
    EXPECT_THAT(written->getSubCategorySku(), testing::ElementsAre("a", "", "b", ""));
    EXPECT_TRUE(written->isSpecial());
    // The value is not trimmed before it is compared, so the leading space in " true" makes it
    // false; "yes" is no accepted spelling either.
    EXPECT_FALSE(written->isIconVisible());
    EXPECT_FALSE(written->getHighlightOnExecute());
    EXPECT_FALSE(written->hasAnimation());

    const auto empty = abilities->getDefBySku("ability_02");
    EXPECT_THAT(empty->getSubCategorySku(), testing::IsEmpty()) << "an empty list lets every subcategory pass";
    EXPECT_FALSE(empty->isSpecial());
    EXPECT_TRUE(empty->isIconVisible());
    EXPECT_EQ(empty->getDuration(), 0);
}

TEST(Rules, TheCardListsOfALevelAreCappedItemByItem) {
    loadSmallRules({{"levels", R"(<definition sku="level_01" unitsSku="unit_01:0,unit_02"
        IAUnitsSku="unit_01:2,unit_12:2,:3,unit_01:5" playCategory="category_01:3" killCategory="category_01:3"/>)"}});
    EXPECT_FALSE(level("level_01")->isTutorialLevel());
    // The cap applies to each item before equal skus are added up: unit_01 gives 2 and then 5 cut
    // to 2, together 4, while unit_12 is held to 1. The item without a sku is dropped.
    EXPECT_EQ(level("level_01")->getIAUnits(), (CardCatalog{{"unit_01", 4}, {"unit_12", 1}}));
    // The same "category_01:3" is cut to 2 in the list of cards to play but stays 3 in the list of
    // cards to destroy.
    EXPECT_EQ(level("level_01")->getPlayCategoryCatalog().at("category_01"), 2);
    EXPECT_EQ(level("level_01")->getKillCategoryCatalog().at("category_01"), 3);
}

TEST(Rules, ALevelDealsOnlyTheUnitsThatItsRestrictionLists) {
    loadSmallRules({{"levels", R"(<definition sku="aircraft" restrictionSku="restriction_01"/>
        <definition sku="noList" restrictionSku="restriction_02"/><definition sku="noRestriction"/>)"},
                    {"restrictions", R"(<definition sku="restriction_01" subCategoryAllowedSku="scategory_03"/>
        <definition sku="restriction_02" subCategoryAllowedSku=""/>)"}});
    EXPECT_TRUE(level("aircraft")->isCardAllowedInThisLevel(card("unit_12")));
    EXPECT_FALSE(level("aircraft")->isCardAllowedInThisLevel(card("unit_100")));
    // With no list of subcategories, or no restriction at all, units are refused while the action
    // card still passes. This is the reverse of an ability's subcategory list, where an empty list
    // lets everything through.
    for (const char* sku : {"noList", "noRestriction"}) {
        EXPECT_FALSE(level(sku)->isCardAllowedInThisLevel(card("unit_12"))) << sku;
        EXPECT_TRUE(level(sku)->isCardAllowedInThisLevel(card("action_11"))) << sku;
    }
    // The two levels differ here: a restriction that does not mention upgrades forbids them, while
    // a level without a restriction permits them.
    EXPECT_FALSE(level("noList")->isUpgradeAllowed());
    EXPECT_TRUE(level("noRestriction")->isUpgradeAllowed());
}

}  // namespace
}  // namespace brackmoor
