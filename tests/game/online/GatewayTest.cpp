/*
 * Plays a logged-in game against the real test server and compares three views of the same data:
 * what the game's managers answer, what the device keeps, and what the server's collections hold.
 * Requests answer through callbacks, so the helpers send one, let the game settle and then hand
 * back what arrived. Several tests take the server away and bring it back, or move its clock a day
 * on, to tell the device's data and time from the server's. Other players are made directly on the
 * server, without a game of their own.
 */
#include "game/controller/server/LevelScoreMirror.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/utils/KDTracker.h"
#include "game/utils/TimerUtil.h"
#include "platform/core/Event.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

class Gateway : public OnlineGameTest {
protected:
    Gateway() { game(); }

    /// What the request answers to the callback that it is given; none when it does not.
    template <class Answer, class Request>
    std::optional<Answer> ask(Request request) {
        // The callback writes into this local by reference, so the answer has to come before
        // settle() returns. An empty optional means that it did not, and a caller's value() then
        // throws and fails the test.
        std::optional<Answer> answer;
        request([&answer](const Answer& given) { answer = given; });
        settle();
        return answer;
    }

    template <class Data>
    void listen(std::string_view type, std::vector<Data>& heard) {
        // The listener hangs on the screen that is current at this moment, and it fills the
        // caller's vector by reference. Call it before the request whose event is awaited, and
        // keep the vector alive as long as events can come.
        InstanceMng::getCurrentScreen()->addEventListener(
            type, [&heard](Event& event) { heard.push_back(event.getData<Data>()); });
    }

    void receive(const std::string& requestId, int type) {
        // The sender is the same for each notification; HelpsCountOnceAndOnlyWhileAMapIsLocked
        // looks the help up by this "77".
        gateway()->addNotificationReceived(requestId, type, "77", "Bob");
        settle();
    }

    std::vector<SocialNotification> readInbox() {
        // The answer is not returned here: it lands in the social plugin, which is read once the
        // game has settled.
        gateway()->getNotifications();
        settle();
        return InstanceMng::getFacebookPlugin()->getNotificationsReceived();
    }
};

TEST_F(Gateway, TheBestScoreIsTheBetterOfDeviceAndBackend) {
    const auto best = [&](const char* level) {
        return ask<int>([&](auto answer) { userData()->getTopScoreByLevelSku(level, answer); });
    };
    userData()->updateLevelCompleted("level_01", 80, "today");
    gateway()->addLevelScore("level_01", 100, "elsewhere");
    EXPECT_EQ(best("level_01"), 100);
    EXPECT_EQ(best("level_02"), 0);
    EXPECT_EQ(stored("levelsScore").size(), 2U);

    killServer();
    // With no server, 120 is known to the device alone and still beats the 100 stored there.
    userData()->updateLevelCompleted("level_01", 120, "today");
    EXPECT_EQ(best("level_01"), 120);
    restartServer();
    EXPECT_EQ(best("level_01"), 120);
    // Asked a second time, because the score made up for after the restart must be stored once:
    // 80, 100 and 120 make three records, not four.
    EXPECT_EQ(best("level_01"), 120);
    auto scores = stored("levelsScore");
    ASSERT_EQ(scores.size(), 3U);
    EXPECT_EQ(scores[2]["timestamp"], "offline");

    game().tap("TID_GEN_PLAY");
    game().until("mapScreen");
    settle();
    // The map takes the score by a path of its own and has to agree with the answers above.
    EXPECT_EQ(as<KDMapScreen>(InstanceMng::getCurrentScreen())->getScoreByLevelSku("level_01"), 120);
}

// The server holds, for each level, the device's best, however the scores of a level were made: a score that could
// not be sent is sent when the server is back, and only once.
TEST_F(Gateway, ScoresWonWhileTheServerWasAwayReachItOnceEachWhenItIsBack) {
    userData()->updateLevelCompleted("level_01", 80, "today");
    settle();
    killServer();
    userData()->updateLevelCompleted("level_01", 120, "today");
    userData()->updateLevelCompleted("level_02", 60, "today");
    userData()->updateLevelCompleted("level_03", 40, "today");
    // 30 is below the 40 won just before, so it must not become a record. What remains is 80 and
    // 120 for level_01, 60 for level_02 and 40 for level_03: four records.
    userData()->updateLevelCompleted("level_03", 30, "today");
    settle();
    restartServer();
    const auto bestStored = [&] {
        ScoreTable best;
        for (const Json& record : stored("levelsScore")) {
            // A level seen for the first time starts at 0 here, and then the highest of its
            // records stays.
            int& score = best[record.at("levelSku")];
            score = std::max(score, record.at("score").get<int>());
        }
        return best;
    };
    EXPECT_EQ(bestStored(), ScoreTable({{"level_01", 120}, {"level_02", 60}, {"level_03", 40}}));
    EXPECT_EQ(stored("levelsScore").size(), 4U) << "the first win, and each best once";

    // A login puts a new manager in place of this one, so a changed pointer tells that it is
    // complete.
    const auto before = userData();
    gateway()->loginUser();
    game().until([&] { return userData() != before; }, "the next login");
    // One full retry interval passes, so that a score wrongly held as unsent would show up as a
    // fifth record.
    game().wait(LevelScoreMirror::RETRY_MS / 1000);
    EXPECT_EQ(stored("levelsScore").size(), 4U) << "nothing is sent again, neither at the next login nor later";
}

TEST_F(Gateway, FriendsRecordsAreSummedUpWhateverTheyHold) {
    // The number comes as text and the count as an array: the first must be read as 1100, the
    // second must fall back to 0.
    ServerClient bob = mServer.newPlayer("bob", {{"elo", "1100"}, {"matchesWon", Json::array()}});
    // Of the level_01 scores, 90 is the best, "70" is read as a number, and the object is passed
    // over. The last record has no timestamp and belongs to another level, so its 500 must not
    // count here.
    for (Json record : {Json{{"levelSku", "level_01"}, {"score", 90}, {"timestampMs", 5}},
                        Json{{"levelSku", "level_01"}, {"score", "70"}, {"timestampMs", 8}},
                        Json{{"levelSku", "level_01"}, {"score", {{"not", "a number"}}}, {"timestampMs", 9}},
                        Json{{"levelSku", "level_02"}, {"score", 500}}}) {
        record["uid"] = bob.id;
        bob.must("POST", "/v1/data/levelsScore", record);
    }
    gateway()->addLevelScore("level_01", 40, "today");

    // The last argument adds the owner's own score, here 40; the test with many friends passes
    // false and expects the friends alone.
    EXPECT_EQ(ask<ScoreTable>(
                  [&](auto answer) { userData()->getFriendsTopScoreByLevelSku("level_01", answer, {bob.id}, true); }),
              (ScoreTable{{bob.id, 90}, {owner()->getAccountId(), 40}}));
    // The answer is 8 and not 9: a record whose score cannot be read does not count as a level
    // completed either.
    EXPECT_EQ(ask<TimeTable>([&](auto answer) { userData()->getFriendsLastLevelCompletedTimestamp(answer, {bob.id}); }),
              (TimeTable{{bob.id, 8}}));

    const auto profile =
        ask<Ref<UserData>>([&](auto answer) { gateway()->getUserProfileByUID(bob.id, answer); }).value();
    EXPECT_EQ(profile->getElo(), 1100);
    EXPECT_EQ(profile->getMatchesWon(), 0);
}

TEST_F(Gateway, EveryFriendsRecordsAreFoundHoweverManyFriendsThereAre) {
    constexpr int FRIENDS = 130;  // more than one answer brings, and twice as many records
    std::vector<std::string> friends;
    ScoreTable best;
    TimeTable last;
    // The clock moves on at index 49 and at 99, so the 130 accounts are opened in runs of 49, 50
    // and 31.
    for (int index = 0; index < FRIENDS; ++index) {
        // An address may open only so many accounts a minute.
        if (index % 50 == 49) mServer.advanceTime(60'000);
        ServerClient player = mServer.newPlayer("friend" + std::to_string(index));
        for (int win = 1; win <= 2; ++win) {
            player.must("POST", "/v1/data/levelsScore",
                        {{"uid", player.id}, {"levelSku", "level_01"}, {"score", index + win}, {"timestampMs", win}});
        }
        friends.push_back(player.id);
        // The second win is the better and the later one: friend 0 ends with a score of 2, friend
        // 129 with 131, and each with a time of 2. A search that stopped after its first answer
        // would miss some of them.
        best[player.id] = index + 2;
        last[player.id] = 2;
    }
    EXPECT_EQ(ask<ScoreTable>(
                  [&](auto answer) { userData()->getFriendsTopScoreByLevelSku("level_01", answer, friends, false); }),
              best);
    EXPECT_EQ(ask<TimeTable>([&](auto answer) { userData()->getFriendsLastLevelCompletedTimestamp(answer, friends); }),
              last);
}

TEST_F(Gateway, TheRankingEndsWithTheOwnerWhoIsNotInIt) {
    const auto names = [&] {
        std::vector<std::string> found;
        const auto rows = ask<std::vector<RankingRow>>([](auto answer) { gateway()->getRanking(answer); });
        for (const auto& row : rows.value()) found.push_back(row.playerName);
        return found;
    };
    // With nobody ranked the list stays empty; the owner is not added to an empty ranking.
    EXPECT_THAT(names(), testing::IsEmpty());
    mServer.newPlayer("bob", {{"elo", 900}, {"matchesPlayed", 1}});
    mServer.newPlayer("cy", {{"elo", 1300}, {"matchesPlayed", 4}});
    // The order is by elo, highest first. The owner has played no match yet and is appended at the
    // end, whatever the elo.
    EXPECT_THAT(names(), testing::ElementsAre("cy", "bob", owner()->getName()));
    // Once a match is counted the owner is ranked like the others, here between 1300 and 900, and
    // is not appended a second time.
    owner()->increaseMatchesPlayed(true);
    EXPECT_THAT(names(), testing::ElementsAre("cy", owner()->getName(), "bob"));
}

TEST_F(Gateway, ANickIsFreeUnlessAnotherHasItAndFollowsIntoTheRecords) {
    mServer.newPlayer("bob");
    std::map<std::string, bool> free;
    for (const auto& nick : {std::string("bob"), std::string("ann"), owner()->getName()}) {
        // The callback names the nick that was asked for, so the three answers may come in any
        // order. The owner's own name has to count as free.
        gateway()->checkIfNickAvailable(nick,
                                        [&](bool available, const std::string& asked) { free[asked] = available; });
    }
    gateway()->addLevelScore("level_01", 40, "today");
    gateway()->addCardsDeletedInstance("unit_42:1", 5, 1, Date(0));
    gateway()->updateNick("Ann");

    // Both records were written before the nick changed, so the change must reach what is already
    // stored. "Ann" is kept in lower case.
    EXPECT_EQ(stored("levelsScore").at(0)["nick"], "ann");
    EXPECT_EQ(stored("cardsDeleted").at(0)["nick"], "ann");
    EXPECT_EQ(free, (std::map<std::string, bool>{{"bob", false}, {"ann", true}, {owner()->getName(), true}}));
}

TEST_F(Gateway, HelpsCountOnceAndOnlyWhileAMapIsLocked) {
    owner()->setCurrentLevelSku("level_21");
    owner()->setHighestMapUnlockedIndex(2);
    receive("1", NOTIFICATION_TYPE_LIFE_RECEIVED);
    // The same request id again: it must not make a second entry, which is why the inbox holds two
    // and not three.
    receive("1", NOTIFICATION_TYPE_LIFE_RECEIVED);
    receive("2", NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED);
    const auto inbox = readInbox();
    ASSERT_EQ(inbox.size(), 2U);

    int recorded = 0;
    for (int time = 0; time < 2; ++time) {
        // The callback runs when no help of this sender is recorded yet. The first round records
        // one, so the second finds it and leaves the count at 1.
        gateway()->checkIfMapHelpNotifExists("77", [&] {
            ++recorded;
            // The inbox keeps the order of arrival: entry 0 is the life, entry 1 the help.
            gateway()->addMapUnlockHelpInstanceToDB(inbox[1]);
        });
        settle();
    }
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(stored("mapsProgress").at(0)["senderName"], "Bob");

    // Unlocking uses the help up: its record leaves the server, its notification leaves the
    // plugin's list, where the life stays, and the map index goes from 2 to 3.
    userData()->onMapUnlockedPerformOperations();
    EXPECT_THAT(stored("mapsProgress"), testing::IsEmpty());
    EXPECT_EQ(InstanceMng::getFacebookPlugin()->getNotificationsReceived().size(), 1U);
    EXPECT_EQ(storedProfile()["highestMapUnlockedIndex"], 3);

    // No map is locked any more, so this help is dropped, and the life remains the one entry in
    // the inbox and on the server.
    receive("3", NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED);
    EXPECT_EQ(readInbox().size(), 1U);
    EXPECT_EQ(stored("notifications").size(), 1U);
}

TEST_F(Gateway, AMapReachedOfflineWaitsInFullFromTheServersTime) {
    owner()->setCurrentLevelSku("level_21");
    // A day between the two clocks makes a time taken from the device stand out in the check
    // below.
    mServer.advanceTime(TestServer::DAY_MS);
    for (int frame = 0; frame < 20; ++frame) {
        userData()->manageMapUnlockSystem(15);
        // The server's time arrives by a request, so the game has to step between the calls for
        // the answer to be taken in.
        game().step();
    }
    EXPECT_TRUE(owner()->isWaitingForMapToUnlock());
    EXPECT_EQ(storedProfile()["finishedLastCampaignTimeMs"], std::to_string(mServer.getTime()));
}

TEST_F(Gateway, OffersAndGiftsReachTheScreenAndAGiftIsTakenUnitByUnit) {
    std::vector<OfferRecords> offers;
    std::vector<std::vector<GiftRecord>> gifts;
    // Both listeners are in place before the requests go out, or the events would pass unheard.
    listen(ServerConnection::HOURLY_OFFERS_RECEIVED, offers);
    listen(ServerConnection::GIFTS_RECEIVED, gifts);
    // The later offer is listed first on purpose: the screen must get them sorted by start time, 0
    // before 12, so the pack comes second.
    mServer.operate({"set-offers", "hourly", R"([{"sku": "pack_02", "startTime": 12, "duration": 2},
                                                 {"sku": "unit_42", "startTime": 0, "duration": 1}])"});
    mServer.operate({"gift", owner()->getAccountId(), "pack_01", "2"});
    gateway()->getHourlyOffersBackend(Date(42));
    gateway()->getGifts();
    settle();
    EXPECT_EQ(offers.at(0).serverTimeMs, 42);
    EXPECT_EQ(offers.at(0).offers.at(0).startTime, 0);
    EXPECT_EQ(offers.at(0).offers.at(1).type, SHOP_RECORD_PACK);
    EXPECT_EQ(gifts.at(0).at(0).amount, 2);

    int taken = 0;
    // Three tries at two units: the third finds nothing left and must not call back. The emptied
    // gift then disappears from the list.
    for (int time = 0; time < 3; ++time) {
        gateway()->useGift("pack_01", [&] { ++taken; });
        settle();
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(stored("gifts").at(0)["gifts"], Json::array());
}

TEST_F(Gateway, TheTitleShowsTheNewsAndTheGameInfoIsRead) {
    const Json news = {{"newsTitle", "SPRING OFFENSIVE"},
                       {"newsText", "New offers"},
                       {"visible", true},
                       {"expirationTimeMS", mServer.getTime() + 1}};
    mServer.operate({"set-news", "iOS", news.dump()});
    mServer.operate({"set-game-info", "ios", R"({"pvpAvailable": "0", "socialPopupsEnabled": false})"});
    // Allowed until the game info has been read; the false in it takes effect with the version
    // check.
    EXPECT_TRUE(gateway()->socialPopupsAllowed());
    InstanceMng::getApplication()->checkGameVersion();
    game().until("NewsPanel");
    EXPECT_FALSE(gateway()->socialPopupsAllowed());
    // The text "0" has to be read as false, although it is a string that is not empty.
    EXPECT_FALSE(ask<GameInfo>([](auto answer) { gateway()->getGameInfo(answer); }).value().pvpAvailable);
}

TEST_F(Gateway, ActionsCarryTheServersTimeOrWhereItCannotTellTheDevices) {
    mServer.advanceTime(TestServer::DAY_MS);
    KDTracker::trackMiscAction(KDTracker::CATEGORY_LEVELS, KDTracker::ACTION_PVE_STARTED, {{"level", "level_05"}});
    gateway()->addPackPurchasedInstance("pack_01", -1, "unit_42,", Date(7), true);
    settle();
    Json action = stored("userActions").back();
    EXPECT_EQ(action["data"], "level:level_05");
    EXPECT_EQ(action["currTimeMS"], mServer.getTime());
    EXPECT_EQ(action["nick"], owner()->getName());
    EXPECT_EQ(action["platform"], "iOS");
    // The flag is stored as text, not as a JSON boolean.
    EXPECT_EQ(stored("goldPacksPurchased").at(0)["isDailyPack"], "true");

    // A pack bought with the server gone: once the game has noticed, and before, when the time request fails.
    for (const bool noticed : {true, false}) {
        // killServer() goes with the case in which the game knows of the loss; the bare SIGKILL
        // leaves it to find out by a failed request. The cast to void gives both branches one
        // type.
        noticed ? killServer() : void(mServer.stop(SIGKILL));
        const std::int64_t boughtAt = TimerUtil::currentTimeMillis();
        KDTracker::trackMiscAction(KDTracker::CATEGORY_SHOP, KDTracker::ACTION_GOLD_PACK_PURCHASED);
        // Restarting before the loss is noticed would let the time request succeed, and the case
        // would test nothing.
        game().until([] { return !Utils::smInternetAvailable; }, "the loss of the connection");
        restartServer();
        action = stored("userActions").back();
        EXPECT_EQ(action["action"], std::string(KDTracker::ACTION_GOLD_PACK_PURCHASED)) << "noticed: " << noticed;
        // The device's clock, a day behind the server's: told when the request for the server's failed.
        EXPECT_NEAR(action["currTimeMS"].get<double>(), static_cast<double>(boughtAt), 1000) << "noticed: " << noticed;
    }
}

}  // namespace
}  // namespace brackmoor
