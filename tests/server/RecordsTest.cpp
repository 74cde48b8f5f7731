/*
 * Runs players' and an operator's requests against a live server and checks what becomes of the
 * stored records: who may touch them, which values are refused, how searches filter and page, and
 * how repeated or simultaneous writes are counted. The tests share the fixture's server and its
 * players Ann, Bob and Eve, with Ann mostly owning the records and Eve mostly standing in as the
 * stranger. The usual path is to create a record as a player, derive its address from the answered
 * id with pathOf, and then call that address as the owner or as someone else. What players may not
 * create or read themselves is set up or read back through the server's operator commands.
 * Simultaneous writes go through race, which counts the calls answered with 200.
 */
#include "ServerTest.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using ServerRecords = ServerTest;

// Each letter is a right: Create, Read, Search (finds the record), Merge, rePlace, Delete.
struct Rights {
    const char* collection;
    // Letters must stand in the order in which rightsOf probes, C R S M P D, since the strings are
    // compared whole: "CRSM" matches, "CRMS" would not.
    const char* owner;
    const char* stranger;
};

// Finds the rights by trying all six operations for real and noting a letter for each that is
// granted. It therefore changes data: where the rights allow it, `fresh` is stored and the record
// at `path` is renamed or deleted.
std::string rightsOf(ServerClient& player, const std::string& collection, const Json& fresh, const std::string& path) {
    std::string rights;
    const auto probe = [&](char right, const char* method, const std::string& target, const Json& body) {
        const auto reply = player.call(method, target, body);
        // Any other status fails the test, so that a 400 for a malformed probe or a 409 for a
        // duplicate is not mistaken for a missing right.
        EXPECT_THAT(reply.status, testing::AnyOf(200, 403)) << method << ' ' << target;
        // A search may answer 200 with null when it finds nothing that this player may see, so the
        // status alone does not prove the right to search. The other operations are judged by
        // status only.
        if (reply.status == 200 && (right != 'S' || !reply.body.is_null())) rights += right;
    };
    probe('C', "POST", "/v1/data/" + collection, fresh);
    probe('R', "GET", path, {});
    probe('S', "POST", "/v1/data/" + collection + "/search", {});
    probe('M', "PATCH", path, {{"nick", "new"}});
    probe('P', "PUT", path, {{"nick", "new"}});
    // Deleting comes last, as the probes before it need the record at `path` to be there still.
    probe('D', "DELETE", path, {});
    return rights;
}

TEST_F(ServerRecords, PlayersRecordsFollowTheAccessTable) {
    for (const auto& [collection, owner, stranger] : std::initializer_list<Rights>{{"levelsScore", "CRSM", "RS"},
                                                                                   {"notifications", "CRSD", ""},
                                                                                   {"mapsProgress", "CRSD", ""},
                                                                                   {"cardsDeleted", "CRSM", ""},
                                                                                   {"uncaughtErrors", "CRSM", ""},
                                                                                   {"userActions", "C", ""},
                                                                                   {"goldPacksPurchased", "C", ""}}) {
        // The key differs between the stored record ("1") and the one that is probed with ("2"),
        // because some collections refuse a second record with the same player and key. The uid is
        // Ann's throughout, so Eve's probe tries to create a record in Ann's name.
        const auto record = [&](const char* key) {
            return Json{{"uid", mAnn.id}, {"reqId", key}, {"senderFBId", key}};
        };
        const std::string path =
            pathOf(collection, mAnn.must("POST", std::string("/v1/data/") + collection, record("1")));
        // Eve goes first: Ann's own probes delete the record in the collections that grant her D,
        // and Eve's would then be tried on nothing.
        EXPECT_EQ(rightsOf(mEve, collection, record("2"), path), stranger) << collection;
        EXPECT_EQ(rightsOf(mAnn, collection, record("2"), path), owner) << collection;
    }
}

// Both storages keep the same values in the fields that can be searched: one longer than the indexes hold is refused,
// saying which field, whether a text or an object or list written out, and one as long as they hold is stored. A long
// text elsewhere in a record is no matter.
TEST_F(ServerRecords, AValueTooLongToBeSearchedIsRefusedOnBothStorages) {
    struct Write {
        const char* method;
        std::string target;
        const char* field;
    };
    const std::vector<Write> writes = {{"PATCH", "/v1/me/profile", "playerName"},
                                       {"POST", "/v1/data/levelsScore", "levelSku"},
                                       {"POST", "/v1/data/notifications", "reqId"},
                                       {"POST", "/v1/data/mapsProgress", "senderFBId"}};
    const auto body = [&](const Write& write, const Json& value) {
        // The long note goes along with every write, including those that must succeed, which
        // shows that the limit concerns the searched fields and not the record as a whole.
        Json record = {{"uid", mAnn.id}, {"reqId", "key"}, {"senderFBId", "key"}, {"note", std::string(20'000, 'n')}};
        record[write.field] = value;
        return record;
    };
    // Pads the key to exactly `bytes` characters, so text("long", 1025) is "long" and 1021 times
    // x. The key must not be longer than `bytes`, or the unsigned subtraction wraps around.
    const auto text = [](const std::string& key, std::size_t bytes) {
        return key + std::string(bytes - key.size(), 'x');
    };
    // Lists and objects are measured as written out. The last value holds a text of 1023, below
    // the limit, but its brackets and quotes add four characters, and 1027 is too long.
    const std::vector<Json> tooLong = {text("long", 1025), text("long", 3000), Json{{"a", text("object", 3000)}},
                                       Json::array({text("list", 3000)}), Json::array({text("list", 1023)})};
    for (const Write& write : writes) {
        for (const Json& value : tooLong) {
            const auto refused = mAnn.call(write.method, write.target, body(write, value));
            EXPECT_EQ(refused.status, 400) << write.target << ' ' << value.dump().substr(0, 12);
            EXPECT_THAT(refused.body.value("error", ""), testing::HasSubstr(write.field)) << write.target;
        }
        EXPECT_EQ(mAnn.call(write.method, write.target, body(write, text("most", 1024))).status, 200) << write.target;
    }
    // The refusals must come as ordinary answers, without the server logging an error on the way.
    EXPECT_THAT(mServer.readLog(), testing::Not(testing::HasSubstr("error:")));
}

TEST_F(ServerRecords, OperatorsRecordsAreReadOnlyAndTheServersOwnAreHidden) {
    // Gives the news collection a record, since the loop below takes the first one found in each
    // collection and pathOf throws where there is none.
    mServer.operate({"set-news", "iOS", R"({"newsTitle": "Hello"})"});
    const Json own = {{"uid", mAnn.id}};
    for (const char* collection : {"config", "gameInfo", "news", "weeklyOffers", "hourlyOffers"}) {
        EXPECT_EQ(rightsOf(mAnn, collection, own, pathOf(collection, search(mAnn, collection)[0])), "RS") << collection;
    }
    // Reading counts by status alone, so this holds whether or not a record 1 exists: an unknown
    // id is answered with 200 and null.
    EXPECT_EQ(rightsOf(mAnn, "assetsVersions", own, "/v1/data/assetsVersions/1"), "R");
    // These are answered as if there were no such collection. rightsOf would not do here, as it
    // accepts 200 and 403 but not 404.
    for (const std::string collection : {"accounts", "sessions", "socialUsers", "sqlite_schema"}) {
        EXPECT_EQ(mAnn.call("POST", "/v1/data/" + collection + "/search").status, 404);
    }
}

TEST_F(ServerRecords, RenamingTakesTheNickAndNothingElse) {
    Json score = mAnn.must("POST", "/v1/data/levelsScore", {{"_id", "mine"}, {"uid", mAnn.id}, {"score", 10}});
    // The server gives out ids itself and drops the one that the player sent.
    EXPECT_NE(score["_id"], "mine");
    const Json renamed =
        mAnn.must("PATCH", pathOf("levelsScore", score), {{"nick", "a"}, {"score", 99}, {"uid", mBob.id}});
    // Comparing whole records shows that the score is still 10 and the uid still Ann's, though the
    // request sent 99 and Bob's id along with the nick.
    score["nick"] = "a";
    EXPECT_EQ(renamed, score);
}

TEST_F(ServerRecords, SearchesFilterSortAndFindNothingGracefully) {
    // Ann's first score is sent as a text and the others as numbers, to see how mixed types are
    // sorted and whether the type survives storage.
    for (const auto& [player, level, score] : {std::tuple{&mAnn, "level_01", Json("100")},
                                               {&mBob, "level_01", 20},
                                               {&mEve, "level_01", 5},
                                               {&mAnn, "level_02", 1}}) {
        player->must("POST", "/v1/data/levelsScore", {{"uid", player->id}, {"levelSku", level}, {"score", score}});
    }
    // Keeps Ann's "100" and Bob's 20: Eve's score fails the list of ids, and Ann's second one
    // fails the level.
    const Json query = {{"$and", {{{"levelSku", "level_01"}}, {{"uid", {{"$in", {mAnn.id, mBob.id}}}}}}}};
    const Json sorted = mEve.must("POST", "/v1/data/levelsScore/search", {{"query", query}, {"sort", "{'score':1}"}});
    ASSERT_EQ(sorted.size(), 2u);
    // Compared as texts, "100" would come before "20", so 20 in first place shows that the sort
    // does not go by spelling.
    EXPECT_EQ(sorted[0]["score"], 20);
    EXPECT_EQ(search(mEve, "levelsScore", query)[0]["score"], "100") << "creation order, and the type as sent";

    // The quote is plain data to the search: no player has such an id, so nothing is found. An
    // empty `$in` likewise matches no record instead of lifting the filter.
    EXPECT_EQ(search(mEve, "levelsScore", {{"uid", "' OR 1=1 --"}}), nullptr);
    EXPECT_EQ(search(mEve, "levelsScore", {{"uid", {{"$in", Json::array()}}}}), nullptr);
    // Reading or deleting what does not exist is no error: the one answers null, the other 200.
    EXPECT_EQ(mEve.must("GET", "/v1/data/matches/unknown"), nullptr);
    EXPECT_EQ(mEve.call("DELETE", "/v1/data/notifications/-1").status, 200);
}

// What the server alone searches by stays out of players' queries: an account's device id, which is its password, and
// the players of a match, whom the server itself matches against the caller.
TEST_F(ServerRecords, PlayersSearchAndSortOnlyByTheFieldsOpenToThem) {
    struct Search {
        const char* path;
        Json query;  ///< what the search needs besides the field
        const char* field;
        int status;
    };
    const Json ready = {{"status", "ready"}};
    for (const auto& [path, query, field, status] :
         std::initializer_list<Search>{{"/v1/accounts/search", Json::object(), "credentials.open_udid", 403},
                                       {"/v1/accounts/search", Json::object(), "profile.playerName", 200},
                                       {"/v1/data/matches/search", ready, "u1.uid", 403},
                                       {"/v1/data/matches/search", ready, "currentTimeMS", 200},
                                       {"/v1/data/levelsScore/search", Json::object(), "levelSku", 200}}) {
        Json filtered = query;
        filtered[field] = "x";
        EXPECT_EQ(mAnn.call("POST", path, {{"query", filtered}}).status, status) << path << ' ' << field;
        // The doubled braces are literal ones in fmt, so levelSku gives "{levelSku:1}". The plain
        // query is sent here, without the field, so that a 403 can come from the sort alone.
        EXPECT_EQ(mAnn.call("POST", path, {{"query", query}, {"sort", fmt::format("{{{}:1}}", field)}}).status, status)
            << path << " sorted by " << field;
    }
}

// A search answers a page, so that nobody can ask for everything at once; more comes by skipping what came.
TEST_F(ServerRecords, EverySearchHasACeilingAndPagesThroughTheRest) {
    // Lies between the 100 records that a search answers by default and the 1000 that it may be
    // asked for, so that the first cuts the result off and the second does not.
    constexpr int RECORDS = 130;
    // The clock moves on a minute before accounts 49 and 99, which splits the 130 into runs of 49,
    // 50 and 31.
    for (int index = 0; index < RECORDS; ++index) {
        // An address may open only so many accounts a minute.
        if (index % 50 == 49) mServer.advanceTime(60'000);
        mAnn.must("POST", "/v1/data/levelsScore", {{"uid", mAnn.id}, {"levelSku", "level_01"}, {"score", index}});
        mServer.connect().must(
            "POST", "/v1/accounts",
            {{"credentials", {{"open_udid", "many-" + std::to_string(index)}}}, {"profile", {{"elo", 2000 + index}}}});
    }
    struct Row {
        std::string path;
        Json query;
        std::string sort;
        Json::json_pointer sorted;
        // The lowest sorted value. Values rise by one per record, so the record after skipping n
        // holds `first` + n.
        int first;
    };
    const std::vector<Row> searches = {
        {"/v1/data/levelsScore/search", {{"levelSku", "level_01"}}, "{score:1}", Json::json_pointer("/score"), 0},
        {"/v1/accounts/search",
         {{"profile.elo", {{"$gt", 1999}}}},
         "{profile.elo:1}",
         Json::json_pointer("/profile/elo"),
         2000},
    };
    for (const Row& row : searches) {
        const auto found = [&](Json search) {
            search["query"] = row.query;
            return mEve.call("POST", row.path, search);
        };
        EXPECT_EQ(found(Json::object()).body.size(), 100u) << row.path;
        EXPECT_EQ(found({{"limit", 1000}}).body.size(), static_cast<std::size_t>(RECORDS)) << row.path;
        // A limit above the ceiling is refused with an error, not quietly lowered to 1000.
        EXPECT_EQ(found({{"limit", 1001}}).status, 400) << row.path;
        EXPECT_TRUE(found({{"limit", 1001}}).body.contains("error")) << row.path;
        EXPECT_EQ(found({{"skip", -1}}).status, 400) << row.path;

        // Skipping 100 of 130 leaves 30, and the first of them has score 100 or elo 2100. The sort
        // fixes the order that the skip counts in.
        const Json rest = found({{"skip", 100}, {"sort", row.sort}}).body;
        ASSERT_EQ(rest.size(), static_cast<std::size_t>(RECORDS - 100)) << row.path;
        EXPECT_EQ(rest[0][row.sorted], row.first + 100) << row.path;
    }
}

TEST_F(ServerRecords, ARequestAndAHelperCountOncePerPlayer) {
    for (const std::string collection : {"notifications", "mapsProgress"}) {
        // Even calls act as Ann and odd ones as Bob, so each sends the same key four times, over
        // separate connections. One call per player may win, which makes two, and race requires
        // the rest to answer 409.
        const auto create = [&](ServerClient& client, int index) {
            const ServerClient& player = index % 2 == 0 ? mAnn : mBob;
            client.token = player.token;
            return client
                .call("POST", "/v1/data/" + collection, {{"uid", player.id}, {"reqId", "7"}, {"senderFBId", "7"}})
                .status;
        };
        EXPECT_EQ(race(8, create), 2) << collection;
        EXPECT_EQ(search(mEve, collection, {{"uid", mAnn.id}}), nullptr);
    }
}

// The game sends a record of what the player did until the server has taken it, and a network may repeat the request:
// each player's key is stored once, whoever sends it how often. Records without a key, from older games, are each kept.
TEST_F(ServerRecords, AKeyedRecordIsKeptOncePerPlayerHoweverOftenItComes) {
    // Counts through the operator's list, which prints a JSON record per line, because players
    // cannot read some of these collections back.
    const auto storedOf = [&](const std::string& collection, const ServerClient& player) {
        int count = 0;
        for (const auto& line : split(mServer.operate({"list", collection}), '\n')) {
            if (!line.empty() && Json::parse(line).value("uid", "") == player.id) ++count;
        }
        return count;
    };
    for (const std::string collection : {"goldPacksPurchased", "userActions", "cardsDeleted"}) {
        const auto create = [&](ServerClient& client, int index) {
            const ServerClient& player = index % 2 == 0 ? mAnn : mBob;
            client.token = player.token;
            return client.call("POST", "/v1/data/" + collection, {{"uid", player.id}, {"key", "k-7"}, {"gold", index}})
                .status;
        };
        // At least one call per player must succeed, but more may: a repeat can be answered with
        // 200 as well, so the stored records are counted below instead of the winners.
        EXPECT_GE(race(8, create), 2) << collection;
        const Json first = mAnn.must("POST", "/v1/data/" + collection, {{"uid", mAnn.id}, {"key", "k-7"}});
        // A repeat is answered with the record already stored, the same each time.
        EXPECT_EQ(mAnn.must("POST", "/v1/data/" + collection, {{"uid", mAnn.id}, {"key", "k-7"}}), first) << collection;
        EXPECT_EQ(storedOf(collection, mAnn), 1) << collection;
        EXPECT_EQ(storedOf(collection, mBob), 1) << collection;

        // A key that is present must be well formed: empty, a number, 65 letters long, or with a
        // slash or a space in it, it is refused and not treated as missing.
        for (const Json& key : {Json(""), Json(7), Json(std::string(65, 'a')), Json("a/b"), Json("a b")}) {
            const auto reply = mAnn.call("POST", "/v1/data/" + collection, {{"uid", mAnn.id}, {"key", key}});
            EXPECT_EQ(reply.status, 400) << collection << " " << key;
            EXPECT_TRUE(reply.body["error"].is_string());
        }
        mEve.must("POST", "/v1/data/" + collection, {{"uid", mEve.id}});
        mEve.must("POST", "/v1/data/" + collection, {{"uid", mEve.id}});
        EXPECT_EQ(storedOf(collection, mEve), 2) << collection;
    }
}

TEST_F(ServerRecords, AGiftIsTakenOneUnitAtATime) {
    // One gift is addressed by the player's name and the other by account id, and both end up in
    // the same record.
    mServer.operate({"gift", "ann", "pack_01", "2"});
    mServer.operate({"gift", mAnn.id, "unit_01"});
    Json record = search(mAnn, "gifts")[0];
    const std::string path = pathOf("gifts", record);
    EXPECT_EQ(record["gifts"].dump(),
              R"([{"amount":2,"sku":"pack_01","type":1},{"amount":1,"sku":"unit_01","type":0}])");
    EXPECT_EQ(rightsOf(mEve, "gifts", {{"uid", mEve.id}}, path), "");
    EXPECT_EQ(mAnn.call("DELETE", path).status, 403);

    // With 2 units stored, a PUT must ask for exactly 1: leaving 2, raising to 3 and taking both
    // at once are all conflicts. A PATCH is accepted but leaves the gifts as they were.
    for (const int amount : {2, 3, 0}) {
        record["gifts"][0]["amount"] = amount;
        EXPECT_EQ(mAnn.call("PUT", path, record).status, 409);
        EXPECT_EQ(mAnn.must("PATCH", path, record)["gifts"][0]["amount"], 2);
    }
    record["gifts"][0]["amount"] = 1;
    const auto take = [&](ServerClient& client, int) {
        client.token = mAnn.token;
        return client.call("PUT", path, record).status;
    };
    // All six send the same list with amount 1. The first to arrive lowers 2 to 1, and for the
    // others the list then takes nothing, which is a conflict.
    EXPECT_EQ(race(6, take), 1);
    // The last unit of a gift is taken by leaving its entry out of the list, not by an amount of
    // 0.
    record["gifts"].erase(1);
    EXPECT_EQ(mAnn.must("PUT", path, record), record);
}

// A claim sent again, its answer lost, takes no second unit, and whether it was carried out can be read in the record.
TEST_F(ServerRecords, AClaimOfAGiftTakesOneUnitHoweverOftenItIsSent) {
    mServer.operate({"gift", "ann", "unit_01", "3"});
    Json record = search(mAnn, "gifts")[0];
    const std::string path = pathOf("gifts", record);
    record["gifts"][0]["amount"] = 2;
    record["claim"] = "c1";
    // The first PUT lowers 3 to 2 and notes the claim. The repeats find "c1" among the claims and
    // succeed without a change, where the same list without a claim would be a conflict.
    for (int time = 0; time < 3; ++time) {
        const Json stored = mAnn.must("PUT", path, record);
        EXPECT_EQ(stored["gifts"][0]["amount"], 2);
        EXPECT_EQ(stored["claims"], Json::array({"c1"}));
        EXPECT_FALSE(stored.contains("claim"));
    }
    // A new claim must still take one unit: the list says 2 and 2 are stored, so it fails until
    // the amount is set to 1.
    record["claim"] = "c2";
    EXPECT_EQ(mAnn.call("PUT", path, record).status, 409) << "a new claim on a stale list";
    record["gifts"][0]["amount"] = 1;
    EXPECT_EQ(mAnn.must("PUT", path, record)["claims"], Json::array({"c1", "c2"}));
    record["claim"] = "c 3";
    EXPECT_EQ(mAnn.call("PUT", path, record).status, 400);
    mServer.operate({"gift", "ann", "unit_01"});
    EXPECT_EQ(search(mAnn, "gifts")[0]["claims"], Json::array({"c1", "c2"})) << "kept when a gift is given";
}

TEST_F(ServerRecords, TheSeedOpensPvPAndTheShopAndIsNotSownTwice) {
    // In every hour of the day the offers running must cover both types, 0 and 1. An offer runs
    // from its start up to but not including start plus duration, so a start of 20 and a duration
    // of 4 cover hours 20 to 23.
    for (int hour = 0; hour < 24; ++hour) {
        std::set<int> types;
        for (const Json& offer : search(mAnn, "hourlyOffers")) {
            const int start = offer["startTime"];
            if (start <= hour && hour < start + offer["duration"].get<int>()) types.insert(offer["type"].get<int>());
        }
        EXPECT_THAT(types, testing::ElementsAre(0, 1)) << hour;
    }

    mServer.operate({"set-game-info", "ios", R"({"pvpTurnTime": 30})"});
    mServer.operate({"set-offers", "weekly", R"([{"sku": "pack_02"}])"});
    EXPECT_THROW(mServer.operate({"set-offers", "weekly", R"([{"sku": "pack_15"}])"}), Error);
    // Starting at 22 for 4 hours, this offer would end at 26, past the end of the day.
    EXPECT_THROW(mServer.operate({"set-offers", "hourly", R"([{"sku":"pack_02","startTime":22,"duration":4}])"}),
                 Error);
    // A restart on the same data is when a seed sown twice would show, by undoing the operator's
    // settings or adding its offers again.
    mServer.stop();
    mServer.start();

    ServerClient player = mServer.newPlayer("new");
    const Json info = search(player, "gameInfo", {{"platform", "ios"}})[0];
    EXPECT_EQ(info["pvpTurnTime"], 30);
    // The operator set the turn time alone, and the seeded values beside it remain.
    EXPECT_EQ(info["pvpAvailable"], true);
    // Setting offers replaces the whole weekly list, and the refused attempt with pack_15 left no
    // trace in it.
    ASSERT_EQ(search(player, "weeklyOffers").size(), 1u);
    EXPECT_EQ(search(player, "weeklyOffers")[0]["sku"], "pack_02");
}

}  // namespace
}  // namespace brackmoor
