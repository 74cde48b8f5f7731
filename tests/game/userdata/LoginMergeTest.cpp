/*
 * Checks how the profile played on a device is joined with the account's when a user logs in. A
 * merge takes the account as JSON, the fixture's device profile and a word on whose that profile
 * is, and makes the owner that the checks read. For the same user or an unreadable file, the
 * levels by which the device leads are paid on top of what the account holds; for a different user
 * the device's progress counts for nothing. One test uses takeInChanges instead, which alters a
 * profile in place. The debugging switches are static, so whoever sets one must reset it.
 */
#include <nlohmann/json.hpp>

#include "game/config/Config.h"
#include "game/userdata/LoginMerge.h"
#include "game/userdata/ProfileTest.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using enum LoginMerge::Local;

// Under the small rules: level_01 pays 10 gold and unit_01:3, level_02 15 gold and the pack's unit_12:2 and
// attach_04:1, level_03 20 gold and action_11:1. Maps have two levels each.
class LoginMergeTest : public ProfileTest {
protected:
    /// The profile played on the device before the login.
    LoginMergeTest() {
        // The values differ from those the tests give the account, so that a result shows which
        // side it came from: 999 gold, for one, can only be the device's.
        mLocal->setCurrentLevelSku("level_04");
        mLocal->setCardCollection({"unit_01:9"});
        mLocal->setGold(999);
        mLocal->setExp(70);
        mLocal->setElo(1400);
        mLocal->addBoostToCatalog("boost_07", 1);
        mLocal->setLives(3);
        mLocal->setLostLifeTimeMS(123);
        mLocal->setSelectedDeckIndex(3);
    }

    // Builds a new merge at each call, so a test may change mLocal between two calls and the next
    // one sees it.
    Ref<UserData> merge(const Json& backend, LoginMerge::Local whose = SameUser) const {
        return LoginMerge(backend, *mLocal, whose).makeOwner();
    }

    Ref<UserData> mLocal = make<UserData>();
};

// The device stands at level_04 and the account at level_02, so level_02 and level_03 are paid: 15
// and 20 gold on top of the account's 5, and their three kinds of card beside its unit_100. The
// device's own 999 gold and unit_01:9 are dropped, since what it earned is worked out from the
// levels and not copied.
TEST_F(LoginMergeTest, TheSameUserAheadOfTheAccountIsPaidForTheLevelsBetweenAndKeepsWhatTheDeviceRules) {
    // The account may send a number as text, as with the gold and the matches won here, and both
    // forms are read.
    const Json backend = {{"currentLevelSku", "level_02"},
                          {"collection", "unit_100:1"},
                          {"gold", "5"},
                          {"exp", 40},
                          {"matchesWon", "2"},
                          {"boosts", ""},
                          {"lives", 1},
                          {"selectedDeckIndex", -1}};
    const auto owner = merge(backend);
    EXPECT_EQ(owner->getCurrentLevelSku(), "level_04");
    EXPECT_EQ(owner->getOwnerCollectionToString(), "action_11:1,attach_04:1,unit_100:1,unit_12:2");
    EXPECT_EQ(owner->getGold(), 5 + 15 + 20);
    EXPECT_EQ(owner->getExp(), 40) << "exp is not caught up";
    // The account sends no rating, and the device's 1400 does not fill the gap.
    EXPECT_EQ(owner->getElo(), 1000) << "a rating of 0 is the default one";
    EXPECT_EQ(owner->getMatchesWon(), 2);
    EXPECT_EQ(owner->getBoostAmount("boost_07"), 1);
    // Lives and the time of the last lost one come from the device, although the account says 1
    // life.
    EXPECT_EQ(owner->getLives(), 3);
    EXPECT_EQ(owner->getLostLifeTimeMS(), 123);
    EXPECT_EQ(owner->getSelectedDeckIndex(), 3) << "the account has none chosen";
    EXPECT_TRUE(owner->getIsOwner());
}

TEST_F(LoginMergeTest, TheFrontierIsTheFurtherOneAndOnlyTheDevicesLeadPays) {
    // The gold is what the owner ends with, counting the 5 that the account has in every row.
    struct Case {
        std::string local;
        Json backendLevel;
        LoginMerge::Local whose;
        std::string frontier;
        int gold;
    };
    // The device's lead is counted from the account's level, or from level_01 if it has none. In
    // the third row that pays level_01 and level_02, so 5 + 10 + 15 = 30. An account that is level
    // or ahead gets no pay. A different user starts from the account's level alone, even where the
    // device was further on.
    for (const auto& [local, backendLevel, whose, frontier, gold] :
         std::vector<Case>{{"level_02", "level_04", SameUser, "level_04", 5},
                           {"level_03", "level_03", SameUser, "level_03", 5},
                           {"level_03", "null", SameUser, "level_03", 5 + 10 + 15},
                           {"level_03", nullptr, Unreadable, "level_03", 5 + 10 + 15},
                           {"level_04", "level_02", DifferentUser, "level_02", 5},
                           {"level_04", nullptr, DifferentUser, "level_01", 5}}) {
        mLocal->setCurrentLevelSku(local);
        Json backend = {{"gold", 5}};
        // A JSON null leaves the key out, while the text "null" is sent as it stands; both must
        // count as having no level.
        if (!backendLevel.is_null()) backend["currentLevelSku"] = backendLevel;
        const auto owner = merge(backend, whose);
        EXPECT_EQ(owner->getCurrentLevelSku(), frontier) << local << " " << backendLevel;
        EXPECT_EQ(owner->getGold(), gold) << local << " " << backendLevel;
    }
}

TEST_F(LoginMergeTest, AnotherUserTakesTheAccountsSuppliesAndTheBlankStandInForADamagedFileToo) {
    const Json backend = {{"currentLevelSku", "level_03"},
                          {"boosts", "boost_07:4"},
                          {"lives", 2},
                          {"lostLiveTimeMS", 77},
                          {"selectedDeckIndex", -1}};
    for (const auto whose : {DifferentUser, Unreadable}) {
        const auto owner = merge(backend, whose);
        EXPECT_EQ(owner->getBoostAmount("boost_07"), whose == DifferentUser ? 0 : 4);
        // The account's 2 lives and its 77 win over the device's 3 and 123 in both cases, unlike
        // for the same user.
        EXPECT_EQ(owner->getLives(), 2);
        EXPECT_EQ(owner->getLostLifeTimeMS(), 77);
    }
    // With no deck chosen on either side, the first one is taken.
    mLocal->setSelectedDeckIndex(-1);
    EXPECT_EQ(merge(backend)->getSelectedDeckIndex(), 0);
}

TEST_F(LoginMergeTest, NamesFlagsAndComicsFollowTheFrontier) {
    mLocal->setFBPostingOn(false);
    // The account has posting on and the device has it off; off wins. The account sends no deck
    // names either, so the numbered default ones are expected.
    const auto owner = merge({{"currentLevelSku", "level_03"}, {"flags", "fbPosting:1"}});
    EXPECT_FALSE(owner->flagsIsFBPostingOn()) << "posting stays off on the device that switched it off";
    EXPECT_EQ(owner->getDeckNamesToString(),
              "deck_00:DECK 1,deck_01:DECK 2,deck_02:DECK 3,deck_03:DECK 4,deck_04:DECK 5");
    // The frontier is the device's level_04, which is on the second map at two levels each, so the
    // comics of both maps count as read.
    EXPECT_EQ(owner->getComicsReadToString(), "map_01,map_02");

    // The account names no level here, so the frontier falls back to the device's level_01.
    mLocal->setCurrentLevelSku("level_01");
    EXPECT_EQ(merge({{"deckNames", "deck_00:Tanks"}})->getComicsReadToString(), "");
}

// Another device's writes taken in: the maps open only further, and the wait kept is that of the map the frontier
// stands on.
TEST_F(LoginMergeTest, WritesTakenInBringTheOpenedMapsAndTheWaitOfTheFrontiersMap) {
    // One device's progress. Maps count from 1, so level_03 with a highest of 1 stands on map 2
    // before it is opened, and the wait is the one for that map; 0 means none.
    struct Side {
        std::string level;
        int highest;
        std::int64_t wait;
    };
    struct Case {
        Side mine, theirs;
        int highest;
        std::int64_t wait;
    };
    // The highest map is the larger of the two, but the wait is not: it follows the side that is
    // further on. In the second row their 0 replaces the 500 of this device, because map 2 is open
    // by then, and in the last row their 500 is ignored for the same reason. Where both stand on
    // the same level, a wait that has begun beats 0.
    for (const auto& [mine, theirs, highest, wait] : std::vector<Case>{
             {{"level_02", 1, 0}, {"level_03", 1, 500}, 1, 500},    // their win began the wait for map 2
             {{"level_03", 1, 500}, {"level_04", 2, 0}, 2, 0},      // and they opened it
             {{"level_03", 1, 0}, {"level_03", 1, 500}, 1, 500},    // a wait only they began
             {{"level_03", 1, 300}, {"level_03", 1, 500}, 1, 300},  // each began one
             {{"level_04", 2, 0}, {"level_03", 1, 500}, 2, 0},      // this device is further on
         }) {
        const auto owner = make<UserData>();
        owner->setCurrentLevelSku(mine.level);
        owner->setHighestMapUnlockedIndex(mine.highest, false);
        owner->setFinishedLastcampaignTimestamp(mine.wait, false);
        // The map and the wait travel as text and must be read as numbers.
        const Json now = {{"currentLevelSku", theirs.level},
                          {"highestMapUnlockedIndex", std::to_string(theirs.highest)},
                          {"finishedLastCampaignTimeMs", std::to_string(theirs.wait)}};
        LoginMerge::takeInChanges(*owner, Json::object(), now);
        EXPECT_EQ(owner->getHighestMapUnlockedIndex(), highest) << mine.level << " " << theirs.level;
        EXPECT_EQ(owner->getFinishedLastCampaignTimestamp(), wait) << mine.level << " " << theirs.level;
    }
}

TEST_F(LoginMergeTest, TheDebuggingSwitchesHandTheirGroupToTheDevice) {
    const Json backend = {{"currentLevelSku", "level_02"}, {"collection", "unit_100:1"}, {"gold", 5}, {"exp", 40}};
    // On only for the one merge, as the static switch would otherwise reach the merges and tests
    // that follow.
    Config::smOfflineMiscDataRules = true;
    auto owner = merge(backend);
    Config::smOfflineMiscDataRules = false;
    // The device's 999 is taken as it is, without the 35 for level_02 and level_03, while the
    // cards of those levels are still added to the account's collection.
    EXPECT_EQ(owner->getGold(), 999);
    EXPECT_EQ(owner->getExp(), 70);
    EXPECT_EQ(owner->getElo(), 1400);
    EXPECT_EQ(owner->getOwnerCollectionToString(), "action_11:1,attach_04:1,unit_100:1,unit_12:2");

    Config::smOfflineCardCatalogsRules = true;
    owner = merge(backend);
    Config::smOfflineCardCatalogsRules = false;
    // Now it is the other way round: the collection is exactly the device's, with no cards paid on
    // top, and the gold is caught up from the account's 5.
    EXPECT_EQ(owner->getOwnerCollectionToString(), "unit_01:9");
    EXPECT_EQ(owner->getGold(), 5 + 15 + 20);
    EXPECT_EQ(merge(backend, DifferentUser)->getGold(), 5) << "the switches are for the same user only";

    // The device is put behind the account's level_02, since with the further level winning as
    // usual, only the switch can bring out level_01.
    mLocal->setCurrentLevelSku("level_01");
    Config::smOfflineLevelRules = true;
    owner = merge(backend);
    Config::smOfflineLevelRules = false;
    EXPECT_EQ(owner->getCurrentLevelSku(), "level_01");
}

}  // namespace
}  // namespace brackmoor
