/*
 * Checks how the server guards and changes accounts: which tokens open it, how logins and sign-ups
 * are limited, what other players see, and how revisions order the writes. Tests on ServerAccounts
 * act through the players mAnn, mBob and mEve of one server; the ServerSignUps and ServerAddresses
 * tests start servers of their own with low limits. call() gives a status to compare, must() the
 * answer of a request that has to succeed. advanceTime() moves the server's clock, so expiry and
 * per-minute limits need no waiting. Contention is made with threads and, on PostgreSQL, with row
 * locks that the test itself holds.
 */
#include <atomic>
#include <fstream>
#include <latch>
#include <map>
#include <mutex>
#include <ranges>
#include <thread>

#include <fmt/format.h>

#include "DatabaseConnection.h"
#include "ServerTest.h"
#include "server/cli/Serve.h"

namespace brackmoor {
namespace {

using testing::HasSubstr;
using testing::Not;

class ServerAccounts : public ServerTest {
protected:
    // Eve does the searching, so the result is what an ordinary player gets. The server's order is
    // kept, which lets the ranking test compare it.
    std::vector<std::string> namesFound(const Json& search) {
        std::vector<std::string> names;
        for (const Json& account : mEve.must("POST", "/v1/accounts/search", search)) {
            names.push_back(account["profile"]["playerName"]);
        }
        return names;
    }
};

// For a read and for a write, whose tokens may be looked at in different places.
TEST_F(ServerAccounts, OnlyALiveTokenOpensTheDoor) {
    const auto statusesOf = [](ServerClient& client) {
        return std::pair(client.call("POST", "/v1/scripts/now").status,
                         client.call("PATCH", "/v1/me/profile", {{"gold", 1}}).status);
    };
    const auto opened = std::pair(200, 200), shut = std::pair(401, 401);
    EXPECT_EQ(statusesOf(mAnn), opened);

    ServerClient forger = mServer.connect();
    // An account's id and a social user's token are real values, yet neither stands in for the
    // token of a login.
    for (const std::string& token : {std::string(), std::string(64, '0'), mAnn.id, mServer.newSocialUser("al").token}) {
        forger.token = token;
        EXPECT_EQ(statusesOf(forger), shut);
    }

    mBob.must("POST", "/v1/logout");
    EXPECT_EQ(statusesOf(mBob), shut);
    // Ann's token is used on day 29 and still ends on day 30, so using a token does not prolong
    // it.
    mServer.advanceTime(29 * TestServer::DAY_MS);
    EXPECT_EQ(statusesOf(mAnn), opened);
    mServer.advanceTime(TestServer::DAY_MS);
    EXPECT_EQ(statusesOf(mAnn), shut);
}

// A write that waits while others are written has its token looked at along with their records; and there too, only
// a live one opens the door. Bob's writes hold up every writer of the server, on his account that the test holds.
TEST_F(ServerAccounts, AWriteThatWaitsForAWriterHasItsTokenLookedAtToo) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "where servers share a database";
    constexpr int WRITERS = server::SHARED_DATABASE_WRITERS;
    // The watcher needs a connection without an open transaction: inside one, PostgreSQL keeps
    // showing the same snapshot of pg_stat_activity, and the count polled below would not move.
    DatabaseConnection holder(mServer.getDatabaseUrl()), watcher(mServer.getDatabaseUrl());
    holder.run("BEGIN");
    // Locks Bob's row until the ROLLBACK; the empty column list is enough, as only the lock is
    // wanted.
    holder.run(fmt::format("SELECT FROM accounts WHERE _id = '{}' FOR UPDATE", mBob.id));
    // These threads are joined when the vector goes out of scope, so the ROLLBACK has to come
    // before the end of the test: until then Bob's writes cannot finish.
    std::vector<std::jthread> writes;
    for (int writer = 1; writer <= WRITERS; ++writer) {
        writes.emplace_back([&] {
            ServerClient bob = mServer.connect();
            bob.token = mBob.token;
            EXPECT_EQ(bob.call("PATCH", "/v1/me/profile", {{"gold", 1}}).status, 200);
        });
        // The next write starts only once the database shows this one waiting for a lock. Each of
        // Bob's writes thus takes up a writer of its own, instead of several going together in one
        // batch.
        while (watcher.run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                           "wait_event_type = 'Lock'") != std::to_string(writer)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    for (const std::string& token : {std::string(64, '0'), mEve.token}) {
        // The token is captured by value, because the loop's variable may be gone by the time the
        // thread reads it.
        writes.emplace_back([&, token] {
            ServerClient client = mServer.connect();
            client.token = token;
            // Whoever the token is nobody's would otherwise be the owner of a record that has none.
            const bool live = token == mEve.token;
            EXPECT_EQ(client.call("POST", "/v1/data/userActions", {{"uid", live ? mEve.id : ""}}).status,
                      live ? 200 : 401);
        });
    }
    // With every writer held, these two wait in the server and not on a database lock, so there is
    // no count to poll for.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for them to queue behind Bob's
    holder.run("ROLLBACK");
}

// A write whose record another server holds leaves its batch rather than hold up the others in it: Eve's and Ann's
// writes wait behind Bob's, held on his account, as one batch, and while the test holds Eve's account Ann's is
// answered; Eve's waits for hers, and is answered once it is let go.
TEST_F(ServerAccounts, AWriteWhoseRecordIsHeldElsewhereHoldsUpNoOtherWriteOfItsBatch) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "where servers share a database";
    constexpr int WRITERS = server::SHARED_DATABASE_WRITERS;
    // Bob's and Eve's rows are locked in separate transactions, so that Bob's can be let go while
    // Eve's stays held.
    DatabaseConnection holder(mServer.getDatabaseUrl()), rival(mServer.getDatabaseUrl());
    DatabaseConnection watcher(mServer.getDatabaseUrl());
    const auto hold = [](DatabaseConnection& connection, const ServerClient& player) {
        connection.run("BEGIN");
        connection.run(fmt::format("SELECT FROM accounts WHERE _id = '{}' FOR UPDATE", player.id));
    };
    // Each call makes its own client and borrows only the player's token, so threads do not share
    // a connection.
    const auto patch = [&](const ServerClient& player) {
        ServerClient client = mServer.connect();
        client.token = player.token;
        return client.call("PATCH", "/v1/me/profile", {{"gold", 1}}).status;
    };
    hold(holder, mBob);
    hold(rival, mEve);
    std::vector<std::jthread> bobs;
    for (int writer = 1; writer <= WRITERS; ++writer) {
        bobs.emplace_back([&] { EXPECT_EQ(patch(mBob), 200); });
        while (watcher.run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                           "wait_event_type = 'Lock'") != std::to_string(writer)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Zero means not answered yet. The values are atomic because the test reads Eve's while her
    // thread may still be about to set it.
    std::atomic<int> eveStatus = 0, annStatus = 0;
    std::jthread eve([&] { eveStatus = patch(mEve); });
    // Gives Eve's write time to queue first, so that Ann's has to get past it and not merely
    // arrive before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::jthread ann([&] { annStatus = patch(mAnn); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // for both to queue behind Bob's
    holder.run("ROLLBACK");
    // Eve's row is still locked here. If her write held up the batch, Ann's could not be answered,
    // and this join would not return in the ordinary way.
    ann.join();
    EXPECT_EQ(annStatus, 200);
    EXPECT_EQ(eveStatus, 0) << "answered while her account was held";
    // Must follow the check above: once this lock is gone, Eve's write may be answered at any
    // moment.
    rival.run("ROLLBACK");
    eve.join();
    EXPECT_EQ(eveStatus, 200);
    // Her write left the batch but was not dropped: it is stored once the lock is released.
    EXPECT_EQ(mEve.must("GET", "/v1/me")["profile"]["gold"], 1);
}

TEST_F(ServerAccounts, ATamperedRequestIsRefused) {
    // The first two offsets skip the header's name, colon and space, 11 and 13 characters, to hit
    // the value's first character. Offset 0 turns "gold" in the signed body into "zold".
    for (const auto& [field, offset] : {std::pair{"X-Api-Key: ", 11}, {"X-Signature: ", 13}, {"gold", 0}}) {
        std::string request = mAnn.compose("PATCH", "/v1/me/profile", R"({"gold":1})");
        // One character replaces another, so the request keeps its length and stays well formed;
        // what is refused is its content.
        request[request.find(field) + offset] = 'z';
        mAnn.send(request);
        EXPECT_EQ(mAnn.receive().status, 403) << field;
    }
    // Ann started with 70 gold, so none of the three requests was applied.
    EXPECT_EQ(mAnn.must("GET", "/v1/me")["profile"]["gold"], 70);
}

TEST_F(ServerAccounts, FailedLoginsCreateNothingAndAreThrottled) {
    const Json stranger = {{"open_udid", "stranger"}};
    for (int attempt = 0; attempt < 20; ++attempt) ASSERT_EQ(mEve.call("POST", "/v1/login", stranger).status, 401);
    // Ann's device is a right login, but after twenty failures it is turned away as well. The
    // social login below gets 429 on its first try, so both routes draw on one count.
    EXPECT_EQ(mEve.call("POST", "/v1/login", {{"open_udid", "device-ann"}}).status, 429);
    EXPECT_EQ(mEve.call("POST", "/social/login", {{"name", "ann"}, {"password", "guess"}}).status, 429);

    mServer.advanceTime(60'000);
    EXPECT_EQ(mEve.call("POST", "/v1/login", {{"open_udid", "device-ann"}}).status, 200);
    // Still just Ann, Bob and Eve: no failed login made an account for the stranger.
    EXPECT_EQ(namesFound(Json::object()).size(), 3u);

    const TestServer lenient({"--failed-logins", "30"});
    ServerClient guesser = lenient.connect();
    for (int attempt = 0; attempt < 30; ++attempt) ASSERT_EQ(guesser.call("POST", "/v1/login", stranger).status, 401);
    EXPECT_EQ(guesser.call("POST", "/v1/login", stranger).status, 429);
}

// Guesses sent all at once get no more tries between them than one after another: each takes its place as it is
// admitted, and a login that does not fail gives it back.
TEST_F(ServerAccounts, ABurstOfFailedLoginsGetsNoMoreThanTheLimit) {
    constexpr int FAILED_LOGINS = 20, BURST = 40;
    std::mutex counting;
    std::map<int, int> statuses;
    std::latch start(BURST);
    std::vector<std::jthread> guessers;
    for (int index = 0; index < BURST; ++index) {
        // The connection is made here, in the capture, before the thread starts. With the latch,
        // which opens when all forty have arrived, this lets the requests go out close together.
        guessers.emplace_back([&, guesser = mServer.connect()]() mutable {
            start.arrive_and_wait();
            const int status = guesser.call("POST", "/v1/login", {{"open_udid", "stranger"}}).status;
            // Locked only after the answer has come. Holding the mutex during the call would send
            // the guesses one after another and there would be no burst.
            const std::scoped_lock lock(counting);
            ++statuses[status];
        });
    }
    // Destroying the threads joins them, so the map can be read below without the mutex.
    guessers.clear();
    // Comparing the whole map also rules out any third status: twenty guesses get 401 and the
    // other twenty 429.
    EXPECT_EQ(statuses, (std::map<int, int>{{401, FAILED_LOGINS}, {429, BURST - FAILED_LOGINS}}));
    mServer.advanceTime(60'000);
    // Twenty-five good logins exceed the limit of twenty, and a wrong one afterwards still gets
    // 401 and not 429. Successful logins therefore leave no places taken.
    for (int login = 0; login < FAILED_LOGINS + 5; ++login) {
        ASSERT_EQ(mEve.call("POST", "/v1/login", {{"open_udid", "device-eve"}}).status, 200) << login;
    }
    EXPECT_EQ(mEve.call("POST", "/v1/login", {{"open_udid", "stranger"}}).status, 401);
}

TEST(ServerSignUps, NewAccountsAndSocialUsersFromOneAddressAreLimitedPerMinute) {
    TestServer server({"--new-accounts", "2", "--new-social-users", "2"});
    ServerClient client = server.connect();
    const auto createAccount = [&](int index) {
        const Json credentials = {{"open_udid", "device" + std::to_string(index)}};
        return client.call("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", Json::object()}});
    };
    const auto registerUser = [&](int index) {
        return client.call("POST", "/social/register",
                           {{"name", "user" + std::to_string(index)}, {"password", TestServer::PASSWORD}});
    };

    // The lambdas have different types, so std::function gives them a common one for the list.
    // Accounts used up their two places first, and registrations still get two of their own.
    for (const auto& signUp : {std::function(createAccount), std::function(registerUser)}) {
        EXPECT_EQ(signUp(0).status, 200);
        EXPECT_EQ(signUp(1).status, 200);
        const auto refusal = signUp(2);
        EXPECT_EQ(refusal.status, 429);
        EXPECT_TRUE(refusal.body.contains("error"));
    }
    EXPECT_EQ(client.call("POST", "/v1/login", {{"open_udid", "device2"}}).status, 401)
        << "the refused one is not made";
    EXPECT_EQ(client.call("POST", "/v1/login", {{"open_udid", "device0"}}).status, 200) << "logins are not limited";

    server.advanceTime(60'000);
    // The same device that was refused above is accepted a minute later, so a refusal leaves
    // nothing behind that blocks it.
    EXPECT_EQ(createAccount(2).status, 200);
    EXPECT_EQ(registerUser(2).status, 200);
}

/// The request as the proxy on this machine hands it on, with the `X-Forwarded-For` lines given.
std::string forwardedFor(std::string request, const std::vector<std::string>& lines) {
    // Each line goes in directly below the request line, so the one inserted last ends up on top.
    // Going backwards keeps the given order: for {a, b}, b is inserted first and then a above it.
    for (const std::string& line : lines | std::views::reverse) {
        // The request has been signed by now and is still expected to get past the signature
        // check, so the signature does not cover this header.
        request.insert(request.find("\r\n") + 2, "X-Forwarded-For: " + line + "\r\n");
    }
    return request;
}

// A machine on IPv6 may take any address of its network's, the first half, so that is what the limits count; an IPv4
// client written as IPv6 is the same client.
TEST(ServerAddresses, TheLimitsCountAnIPv6ClientByItsNetwork) {
    TestServer server({"--failed-logins", "3", "--new-accounts", "2", "--new-social-users", "2"});
    ServerClient client = server.connect();
    // One route and how to use up its limit. Logins are counted when they fail, so theirs are
    // wrong and expect 401; sign-ups are counted when they succeed and expect 200.
    struct Limit {
        const char* path;
        int perMinute;
        int status;  ///< of one within the limit
        std::function<Json(int)> body;
    };
    const std::vector<Limit> limits = {
        {"/v1/login", 3, 401,
         [](int index) {
             return Json{{"open_udid", fmt::format("nobody{}", index)}};
         }},
        {"/social/login", 3, 401,
         [](int) {
             return Json{{"name", "nobody"}, {"password", "a wrong guess"}};
         }},
        {"/v1/accounts", 2, 200,
         [](int index) {
             return Json{{"credentials", {{"open_udid", fmt::format("device{}", index)}}}, {"profile", Json::object()}};
         }},
        {"/social/register", 2, 200,
         [](int index) {
             return Json{{"name", fmt::format("user{}", index)}, {"password", TestServer::PASSWORD}};
         }},
    };
    // Runs on through all rows, so that no sign-up names a device or user that an earlier one has
    // taken.
    int requests = 0;
    const auto from = [&](const Limit& limit, const std::string& address) {
        client.send(forwardedFor(client.compose("POST", limit.path, limit.body(++requests).dump()), {address}));
        return client.receive().status;
    };
    // The row number is part of each address, so every route has networks to itself. Otherwise the
    // failures of the two login routes, which share a count, would add up.
    for (std::size_t row = 0; row < limits.size(); ++row) {
        const Limit& limit = limits[row];
        for (int index = 0; index < limit.perMinute; ++index) {
            // For row 0 these are 2001:db8:0:1::1, ::2 and so on: different addresses with the
            // same first four groups, which are the network's 64 bits.
            ASSERT_EQ(from(limit, fmt::format("2001:db8:{}:1::{:x}", row, index + 1)), limit.status) << limit.path;
        }
        // Only the fifth group differs, which lies in the second half, so this is still the same
        // client. The next address differs in the fourth group and starts a fresh count.
        EXPECT_EQ(from(limit, fmt::format("2001:db8:{}:1:ffff::9", row)), 429) << limit.path;
        EXPECT_EQ(from(limit, fmt::format("2001:db8:{}:2::1", row)), limit.status) << limit.path << ", another network";

        for (int index = 0; index < limit.perMinute; ++index) {
            ASSERT_EQ(from(limit, fmt::format("198.51.100.{}", row)), limit.status) << limit.path;
        }
        // An IPv4 address in this form begins with 80 zero bits. Counted by its first half, it
        // would share one count with every other such client, so it has to be counted as the IPv4
        // address it carries.
        EXPECT_EQ(from(limit, fmt::format("::ffff:198.51.100.{}", row)), 429) << limit.path;
    }
}

// The trusted proxy adds its entry last, after whatever the client wrote, on the same line or on another.
TEST(ServerAddresses, OnlyTheEntryThatTheProxyAddedCounts) {
    TestServer server({"--failed-logins", "3"});
    ServerClient client = server.connect();
    const auto guess = [&](const std::vector<std::string>& lines) {
        client.send(forwardedFor(client.compose("POST", "/v1/login", R"({"open_udid":"nobody"})"), lines));
        return client.receive().status;
    };
    for (int index = 0; index < 3; ++index) {
        ASSERT_EQ(guess({fmt::format("192.0.2.{}", index), "203.0.113.5"}), 401);
    }
    EXPECT_EQ(guess({"192.0.2.50", "198.51.100.1, 203.0.113.5"}), 429);
    EXPECT_EQ(guess({"192.0.2.50, 203.0.113.5"}), 429);
    // Here the exhausted address comes first, as the client's claim, and the last entry has
    // failures to spare.
    EXPECT_EQ(guess({"203.0.113.5", "198.51.100.1"}), 401) << "the address that the client names is not charged";
}

TEST_F(ServerAccounts, ADeviceAndASocialIdEachGetOneAccount) {
    const Json account = {{"credentials", {{"open_udid", "twin"}}}, {"profile", Json::object()}};
    // Eight clients ask for the same device at once, so a check for an existing account that is
    // separate from the insertion would let several through.
    EXPECT_EQ(race(8, [&](ServerClient& client, int) { return client.call("POST", "/v1/accounts", account).status; }),
              1);

    const ServerClient social = mServer.newSocialUser("al");
    const Json credentials = {{"fb_uid", social.id}, {"fb_access_token", social.token}};
    // Shows that the id belongs to no account before the three players compete for it.
    EXPECT_EQ(mEve.call("POST", "/v1/login", credentials).status, 401) << "not linked yet";
    const std::array tokens = {mAnn.token, mBob.token, mEve.token};
    const auto link = [&](ServerClient& client, int index) {
        client.token = tokens[index];
        return client.call("POST", "/v1/me/link", credentials).status;
    };
    EXPECT_EQ(race(3, link), 1);
}

TEST_F(ServerAccounts, ASocialIdCountsOnlyWithItsOwnToken) {
    const ServerClient al = mServer.newSocialUser("al");
    const Json honest = {{"fb_uid", al.id}, {"fb_access_token", al.token}};
    // Both halves are genuine, but the token belongs to another social user than the id.
    const Json stolen = {{"fb_uid", al.id}, {"fb_access_token", mServer.newSocialUser("mallory").token}};
    EXPECT_EQ(mEve.call("POST", "/v1/me/link", stolen).status, 403);
    mAnn.must("POST", "/v1/me/link", honest);
    // Ann's link comes first, so that the id does lead to an account and the mismatched token is
    // the reason for the refusal.
    EXPECT_EQ(mEve.call("POST", "/v1/login", stolen).status, 401);

    // From here on mBob's client acts as Ann, as /v1/me confirms: the social id leads to the
    // account it was linked to.
    mBob.token = mBob.must("POST", "/v1/login", honest)["token"];
    EXPECT_EQ(mBob.must("GET", "/v1/me")["_id"], mAnn.id);
    EXPECT_THAT(namesFound({{"query", {{"credentials.fb_uid", {{"$in", {"1", al.id}}}}}}}),
                testing::ElementsAre("ann"));
}

TEST_F(ServerAccounts, OthersSeeAndSearchOnlyThePublicKeys) {
    // Compared as a whole, so one key too many, such as Ann's gold, would fail the test too.
    const Json shown = {{"_id", mAnn.id}, {"profile", {{"playerName", "ann"}, {"elo", 1100}}}};
    EXPECT_EQ(mEve.must("GET", "/v1/accounts/" + mAnn.id), shown);
    EXPECT_EQ(mEve.must("POST", "/v1/accounts/search", {{"query", {{"profile.playerName", "ann"}}}})[0], shown);
    EXPECT_EQ(mEve.must("GET", "/v1/accounts/nobody"), nullptr);

    // Sorting is refused like filtering, because the order of the results would tell how hidden
    // values compare.
    for (const std::string field : {"profile.gold", "credentials.open_udid", "doc", "seq"}) {
        EXPECT_EQ(mEve.call("POST", "/v1/accounts/search", {{"query", {{field, {{"$gt", 0}}}}}}).status, 403);
        EXPECT_EQ(mEve.call("POST", "/v1/accounts/search", {{"sort", "{" + field + ":1}"}}).status, 403);
    }
    // A social id is found by naming it, never by narrowing a range down on it.
    const Json bisect = {{"query", {{"credentials.fb_uid", {{"$gt", ""}}}}}};
    EXPECT_EQ(mEve.call("POST", "/v1/accounts/search", bisect).status, 403);
    EXPECT_EQ(mEve.call("POST", "/v1/accounts/search", {{"sort", "{credentials.fb_uid:1}"}}).status, 403);
}

TEST_F(ServerAccounts, ASocialIdIsShownToFriendsAndOpponentsOnly) {
    mAnn.must("PATCH", "/v1/me/profile", {{"extId", "4711"}});
    befriend(mAnn, mBob);
    linkSocially(mEve);
    // As read by id, then as found.
    const auto socialIdSeenBy = [&](ServerClient& viewer) {
        // A dash marks a missing id, so "4711 -" means shown when read by id but not when found by
        // a search.
        const Json read = viewer.must("GET", "/v1/accounts/" + mAnn.id)["profile"];
        const Json found = viewer.must("POST", "/v1/accounts/search", {{"query", {{"profile.playerName", "ann"}}}});
        return read.value("extId", "-") + " " + found[0]["profile"].value("extId", "-");
    };
    EXPECT_EQ(socialIdSeenBy(mEve), "- -");
    EXPECT_EQ(socialIdSeenBy(mBob), "4711 4711");
    EXPECT_EQ(socialIdSeenBy(mAnn), "4711 4711");

    const Json match = mAnn.must("POST", "/v1/data/matches",
                                 {{"u1", {{"uid", mAnn.id}, {"extId", "4711"}}}, {"status", "ready"}, {"elo", 1100}});
    const Json waiting = search(mEve, "matches", {{"status", "ready"}})[0];
    // The posted extId is left out of what Eve sees of the waiting match, and an elo has been put
    // in.
    EXPECT_EQ(waiting["u1"], Json({{"uid", mAnn.id}, {"elo", 1100}}));
    // Taking the second seat makes Eve an opponent, which changes what the next check sees.
    mEve.must("PUT", pathOf("matches", match), {{"u2", {{"uid", mEve.id}}}, {"a", "invite"}});
    EXPECT_EQ(socialIdSeenBy(mEve), "4711 -") << "the opponent's game shows Ann's picture";
}

TEST_F(ServerAccounts, MergingKeepsKeysAndReplacingDropsThem) {
    const Json merged = mAnn.must("PATCH", "/v1/me/profile", {{"gold", "5"}, {"date", 1780315200123}})["profile"];
    // Compared as text, so the types count too: gold stays the text "5", and the date, too large
    // for 32 bits, comes back digit for digit.
    EXPECT_EQ(merged.dump(), R"({"date":1780315200123,"elo":1100,"gold":"5","playerName":"ann"})");
    mAnn.must("PUT", "/v1/me/profile", {{"exp", 1.5}});
    // Only exp is left of the profile, while the revision goes on to 2, one for each write.
    EXPECT_EQ(mAnn.must("GET", "/v1/me"), Json({{"_id", mAnn.id}, {"profile", {{"exp", 1.5}}}, {"revision", 2}}));
}

// A game gives up on a write after its time-out, writes twice more, and then the network delivers the first: it was
// built on a revision that is no longer the stored one, and changes nothing. Accounts start at revision 0.
TEST_F(ServerAccounts, AWriteBuiltOnAnOlderRevisionChangesNothingAndIsAnsweredWithTheAccount) {
    EXPECT_EQ(mAnn.must("GET", "/v1/me")["revision"], 0);
    const Json late = {{"playerName", "ann"}, {"gold", 70}, {"exp", 0}};
    mAnn.must("PUT", "/v1/me/profile?revision=0", {{"playerName", "ann"}, {"gold", 20}, {"exp", 225}});
    const Json stored = mAnn.must("PATCH", "/v1/me/profile?revision=1", {{"gold", 270}});
    EXPECT_EQ(stored["revision"], 2);

    // PATCH is refused like PUT, although it would only merge keys. The answer carries the stored
    // account, so that the game can go on from it.
    for (const std::string method : {"PUT", "PATCH"}) {
        const auto reply = mAnn.call(method, "/v1/me/profile?revision=0", late);
        EXPECT_EQ(reply.status, 409) << method;
        EXPECT_TRUE(reply.body["error"].is_string()) << method;
        EXPECT_EQ(reply.body["account"], stored) << method;
    }
    EXPECT_EQ(mAnn.must("GET", "/v1/me"), stored);
}

TEST_F(ServerAccounts, AMalformedRevisionIsRefusedAndAMissingOneWritesAsBefore) {
    // Signs, trailing letters, hexadecimal, fractions and a number beyond 64 bits are all errors.
    // Taking one for a missing revision would let the write through unchecked.
    for (const std::string revision : {"-1", "1x", "", "0x1", "1.0", "99999999999999999999", "%20"}) {
        const auto reply = mAnn.call("PUT", "/v1/me/profile?revision=" + revision, {{"gold", 1}});
        EXPECT_EQ(reply.status, 400) << revision;
        EXPECT_TRUE(reply.body["error"].is_string()) << revision;
    }
    EXPECT_EQ(mAnn.must("GET", "/v1/me")["profile"]["gold"], 70);

    // An older game's writes name no revision: the last one is kept, and each still counts the revision up, so that a
    // newer game's write built before them is refused.
    mAnn.must("PATCH", "/v1/me/profile", {{"gold", 2}});
    // The PATCH made revision 1 and this PUT makes 2, so the write below that names 1 comes too
    // late.
    EXPECT_EQ(mAnn.must("PUT", "/v1/me/profile", {{"gold", 3}})["revision"], 2);
    EXPECT_EQ(mAnn.call("PATCH", "/v1/me/profile?revision=1", {{"gold", 4}}).status, 409);
    EXPECT_EQ(mAnn.must("GET", "/v1/me")["profile"]["gold"], 3);
}

// A write may name an id of its own. Sent again once it has been applied, even after others have written, it changes
// nothing and is done, and the account's list of writes tells the revision that it made.
TEST_F(ServerAccounts, AWriteSentAgainIsDoneOnceAndToldWithTheRevisionItMade) {
    mAnn.must("PUT", "/v1/me/profile?revision=0&write=w-1", {{"gold", 20}});
    mAnn.must("PATCH", "/v1/me/profile?revision=1", {{"gold", 120}});
    // Revision 0 is out of date by now, but the known id is looked at first: the answer is the
    // present account with 120 gold, not a 409. The unknown w-2 below gets no such pass.
    const Json again = mAnn.must("PUT", "/v1/me/profile?revision=0&write=w-1", {{"gold", 20}});
    EXPECT_EQ(again["profile"], Json({{"gold", 120}}));
    EXPECT_EQ(again["revision"], 2);
    EXPECT_EQ(again["writes"], Json::parse(R"([{"id": "w-1", "revision": 1}])"));
    EXPECT_EQ(mAnn.call("PUT", "/v1/me/profile?revision=0&write=w-2", {{"gold", 20}}).status, 409);

    // An empty id, an encoded space or slash, and 65 characters are refused before anything is
    // written.
    for (const std::string& id : {std::string(), std::string("a%20b"), std::string("a%2Fb"), std::string(65, 'a')}) {
        EXPECT_EQ(mAnn.call("PATCH", "/v1/me/profile?write=" + id, {{"gold", 1}}).status, 400) << id;
    }
    // The account is at revision 2, so k0 makes 3, k4 makes 7 and k19 makes 22. The sixteen kept
    // run from k4 to k19, and w-1 has dropped out.
    for (int index = 0; index < 20; ++index) {
        mAnn.must("PATCH", fmt::format("/v1/me/profile?write=k{}", index), {{"elo", index}});
    }
    const Json writes = mAnn.must("GET", "/v1/me")["writes"];
    ASSERT_EQ(writes.size(), 16U) << "the latest are kept";
    EXPECT_EQ(writes.front(), Json({{"id", "k4"}, {"revision", 7}}));
    EXPECT_EQ(writes.back(), Json({{"id", "k19"}, {"revision", 22}}));

    // Ann's other device logs in and writes more often than that: the latest write of the first login is still told,
    // and so is one sent again that is its.
    ServerClient other = mServer.connect();
    other.token = other.must("POST", "/v1/login", {{"open_udid", "device-ann"}})["token"];
    for (int index = 0; index < 20; ++index) {
        other.must("PATCH", fmt::format("/v1/me/profile?write=m{}", index), {{"elo", index}});
    }
    const Json listed = other.must("GET", "/v1/me")["writes"];
    // Sixteen from this login, m4 to m19, and k19 for the first one. The writes m0 to m19 make
    // revisions 23 to 42, hence 27 for m4.
    ASSERT_EQ(listed.size(), 17U);
    EXPECT_EQ(listed.front(), Json({{"id", "k19"}, {"revision", 22}}));
    EXPECT_EQ(listed.at(1), Json({{"id", "m4"}, {"revision", 27}}));
    // Applied again, this would set elo to 0; the 19 shows that k19 was recognised after twenty
    // writes by the other login.
    EXPECT_EQ(mAnn.must("PATCH", "/v1/me/profile?write=k19", {{"elo", 0}})["profile"]["elo"], 19);
}

TEST_F(ServerAccounts, OfWritesBuiltOnTheSameRevisionAtOnceOneLands) {
    // Every client takes Ann's token, so all eight writes, replacing and merging by turns, go for
    // one account at revision 0.
    const auto write = [&](ServerClient& client, int index) {
        client.token = mAnn.token;
        return client.call(index % 2 == 0 ? "PUT" : "PATCH", "/v1/me/profile?revision=0", {{"gold", index}}).status;
    };
    EXPECT_EQ(race(8, write), 1);
    EXPECT_EQ(mAnn.must("GET", "/v1/me")["revision"], 1);
}

TEST_F(ServerAccounts, TheRankingComparesNumericTextsAsNumbers) {
    // Numbers and texts are mixed on purpose. Eve's "0" must not pass for more than 0, though her
    // elo is the highest, and "1200" must rank above "990", which comparing them as texts would
    // reverse.
    mAnn.must("PATCH", "/v1/me/profile", {{"matchesPlayed", 3}});
    mBob.must("PATCH", "/v1/me/profile", {{"matchesPlayed", "12"}, {"elo", "990"}});
    mEve.must("PATCH", "/v1/me/profile", {{"matchesPlayed", "0"}, {"elo", 2000}});
    mServer.newPlayer("top", {{"matchesPlayed", "1"}, {"elo", "1200"}});

    Json ranking = {{"query", {{"profile.matchesPlayed", {{"$gt", 0}}}}}, {"sort", "{profile.elo:-1}"}};
    EXPECT_THAT(namesFound(ranking), testing::ElementsAre("top", "ann", "bob"));
    ranking["limit"] = 2;
    EXPECT_THAT(namesFound(ranking), testing::ElementsAre("top", "ann"));
}

TEST_F(ServerAccounts, SecretsReachNeitherTheLogNorTheDisk) {
    ServerClient social = mServer.newSocialUser("al");
    // Puts the token into the URL, where logging a request's full path would write it down.
    social.must("GET", "/graph/me?access_token=" + social.token);
    ASSERT_EQ(mServer.stop(), 0);

    std::ostringstream kept;
    kept << mServer.readLog() << mServer.readStoredData();
    // Shows that the log does hold requests, and the next line that the password hash was stored,
    // so the secrets below are not missing merely because nothing was kept.
    EXPECT_THAT(mServer.readLog(), HasSubstr("127.0.0.1 POST /v1/login 200"));
    ASSERT_TRUE(kept.str().find("$argon2id$") != std::string::npos);
    for (const std::string& secret :
         {mAnn.token, social.token, std::string("device-ann"), std::string("correct horse")}) {
        // Compared by hand, so that a failure names the secret without printing the whole log and
        // all stored data.
        EXPECT_TRUE(kept.str().find(secret) == std::string::npos) << secret;
    }
    EXPECT_THAT(mServer.operate({"list", "socialUsers"}), Not(HasSubstr("argon2")));
}

}  // namespace
}  // namespace brackmoor
