/*
 * Claims daily rewards against a real server whose clock the test moves, and checks the player's
 * gold and cards, the stored profile and the logged actions. `SetUp` leaves the game on the map;
 * from there a test opens the calendar, claims, and comes back after some server time. Which day
 * is due depends on the server's time and on the stored start of the week and last claimed index,
 * not on the device's clock.
 */
#include "game/controller/TextManager.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/view/components/LogPanel.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

constexpr std::int64_t HOUR_MS = 3'600'000;
constexpr std::int64_t DAY_MS = 24 * HOUR_MS;

class DailyRewardsTest : public OnlineGameTest {
protected:
    void SetUp() override {
        game();
        owner()->addComicRead("map_01");
        // The greetings are marked as seen before the map opens, so that none covers the rewards
        // icon.
        owner()->set30CardsPopupShown(true);
        owner()->set250GoldPopupShown(true);
        game().tap("TID_GEN_PLAY");
        game().until("mapScreen");
    }

    /// The player comes back to the game, which asks the server for the time.
    void returnAfter(std::int64_t serverMs) {
        // Only the server's clock moves here. The game learns of it through the version check, and
        // `settle` lets the answer take effect.
        mServer.advanceTime(serverMs);
        game().wait(10);  // the icon rests that long after a tap
        InstanceMng::getApplication()->checkGameVersion();
        settle();
    }

    void openCalendar() {
        game().tap("DailyRewardsIndicator");
        game().locate("accept_button_green");
    }

    void claim() {
        game().tap("accept_button_green");
        // Waits for the calendar to close. On days with a pack another popup follows, which the
        // caller has to close.
        game().until("!PopupDailyRewards");
    }

    void expectNothingDue() {
        game().tap("DailyRewardsIndicator");
        // Leaves time for a calendar that opens late, so that its absence means something.
        game().wait(2);
        EXPECT_FALSE(isVisible("PopupDailyRewards"));
    }

    static int countCards() {
        int count = 0;
        for (const auto& [sku, copies] : owner()->getCardCollection()) count += copies;
        return count;
    }
};

TEST_F(DailyRewardsTest, SevenDaysInARowPayEachDaysRewardAndTheWeekStartsAgain) {
    // All seven claims must keep this time in the profile, since it marks the start of the week
    // and not the latest claim.
    const std::int64_t start = mServer.getTime();
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        const auto reward = InstanceMng::getDailyRewardsDefMng()->getDefByDay(day);
        const int gold = owner()->getGold();
        const int cards = countCards();

        openCalendar();
        claim();
        // Days with a pack show its cards in a second popup, which must be gone before the icon
        // can be tapped again.
        if (!reward->getPackSku().empty()) {
            game().tap("ok_button");
            game().until("!PopupUnfoldDailyRewardPack");
        }

        EXPECT_EQ(owner()->getGold(), gold + reward->getGold());
        // The number of cards grows on the days with a pack and stays the same on the others.
        EXPECT_EQ(countCards() > cards, !reward->getPackSku().empty());
        const Json profile = storedProfile();
        EXPECT_EQ(profile.at("lastDailyRewardClaimedIndex"), day);
        EXPECT_EQ(profile.at("dailyRewardTimeMS"), start);
        // Steps of 25 hours put the seventh claim 150 hours after the first, still inside the
        // seventh day, which runs from hour 144 to 168. The eighth falls at hour 175, in a new
        // week.
        returnAfter(DAY_MS + HOUR_MS);
    }

    openCalendar();
    claim();
    // The new week counts from 1 again and takes the current server time as its start.
    EXPECT_EQ(owner()->getLastDailyRewardClaimedIndex(), 1);
    EXPECT_EQ(owner()->getDailyRewardTimeMS(), mServer.getTime());

    std::vector<std::string> claims;
    for (const Json& action : stored("userActions")) {
        if (action["category"] == "DAILY_REWARD" && action["action"] == "CLAIMED") claims.push_back(action["data"]);
    }
    // Eight claims in order: the seven days and the first of the next week. Days without gold
    // leave that part out of the text.
    EXPECT_THAT(claims, testing::ElementsAre("gold:25, index:1, type:0", "gold:50, index:2, type:0", "index:3, type:1",
                                             "gold:75, index:4, type:0", "index:5, type:1", "gold:125, index:6, type:0",
                                             "index:7, type:2", "gold:25, index:1, type:0"));
    EXPECT_EQ(stored("userActions").back()["currTimeMS"], mServer.getTime());
}

TEST_F(DailyRewardsTest, AMissedDayStartsTheWeekAgain) {
    openCalendar();
    claim();
    // 49 hours pass over the whole second day, so the row is broken.
    returnAfter(2 * DAY_MS + HOUR_MS);

    openCalendar();
    game().until("TID_GEN_TODAY");
    EXPECT_TRUE(isVisible("DailyReward#1>daily_socket_selected"));
    // The index is already reset on the server when the calendar shows, before anything is
    // claimed.
    EXPECT_EQ(storedProfile().at("lastDailyRewardClaimedIndex"), "0");  // a field saved alone is sent as text
    claim();
    EXPECT_EQ(owner()->getLastDailyRewardClaimedIndex(), 1);
    EXPECT_EQ(owner()->getDailyRewardTimeMS(), mServer.getTime());
}

TEST_F(DailyRewardsTest, NeitherASecondClaimNorTheDevicesClockGainsAnything) {
    openCalendar();
    claim();
    const int gold = owner()->getGold();

    // 23 hours are one too few for the second day.
    returnAfter(DAY_MS - HOUR_MS);
    expectNothingDue();
    // `Clock::advance` takes seconds, hence the division. The device is now three days ahead, but
    // the server's time has not moved, so nothing may be due.
    Clock::advance(3 * DAY_MS / 1000.0);
    returnAfter(0);
    expectNothingDue();

    // Even a calendar that has somehow opened, as one that was queued twice would.
    InstanceMng::getPopupMng()->openDailyRewardsPopup(InstanceMng::getDailyRewardsDefMng()->getDefByDay(2));
    claim();
    // The claim is refused with a message and the calendar closes, while gold and index stay as
    // the first claim left them.
    EXPECT_EQ(InstanceMng::getLogPanel()->getCurrentText(), TextManager::getText("TID_DAILYREWARDS_LATER"));
    EXPECT_EQ(owner()->getGold(), gold);
    EXPECT_EQ(owner()->getLastDailyRewardClaimedIndex(), 1);
}

TEST_F(DailyRewardsTest, AClaimThatTheServerNeverAnswersGrantsNothingAndLetsThePlayerLeave) {
    const int gold = owner()->getGold();
    openCalendar();
    EXPECT_FALSE(isVisible("close_button_up"));

    // The server is killed before the tap, so the claim can get no answer. The close button,
    // hidden until now, must then appear as the way out.
    mServer.stop(SIGKILL);
    game().tap("accept_button_green");
    game().tap("close_button_up");
    game().until("!PopupDailyRewards");
    EXPECT_EQ(owner()->getGold(), gold);
    EXPECT_EQ(owner()->getLastDailyRewardClaimedIndex(), 0);
}

}  // namespace
}  // namespace brackmoor
