#include <atomic>
#include <future>
#include <latch>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DatabaseConnection.h"
#include "platform/storage/Files.h"
#include "server/base/Refusal.h"
#include "server/service/PushHub.h"
#include "server/storage/OpenStorage.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using server::Condition;
using server::Json;
using server::Query;
using server::Refusal;
using server::Sort;
using server::Storage;
using Comparison = Condition::Test;

/// The storage of this run, on the data of a server that has made its tables and then stopped.
class ServerStorage : public testing::Test {
protected:
    ServerStorage() { mServer.stop(); }

    std::unique_ptr<Storage> open() const {
        return server::openStorage(mServer.getDataFolder(), mServer.getDatabaseUrl());
    }

    static std::vector<std::string> idsOf(const std::vector<Json>& records) {
        std::vector<std::string> ids;
        for (const Json& record : records) ids.push_back(record.at("_id"));
        return ids;
    }

    TestServer mServer;
    std::unique_ptr<Storage> mStorage = open();
};

// Both storages answer every search alike: the game's clients cannot tell them apart.
TEST_F(ServerStorage, SearchesMeanTheSameOnBothStorages) {
    const std::vector<Json> records = {
        {{"_id", "a"}, {"uid", "ann"}, {"score", 9}},
        {{"_id", "b"}, {"uid", "ann"}, {"score", "10"}},
        {{"_id", "c"}, {"uid", "bob"}, {"score", "ten"}},
        {{"_id", "d"}, {"uid", 7}, {"score", -1.5}},
        {{"_id", "e"}, {"uid", "Ann"}},
        {{"_id", "f"}, {"uid", "ann"}, {"score", 9}},
    };
    for (const Json& record : records) mStorage->insert("levelsScore", record);

    struct Case {
        Query query;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {{}, {"a", "b", "c", "d", "e", "f"}},
        {{.conditions = {{"uid", "ann"}}}, {"a", "b", "f"}},
        {{.conditions = {{"uid", 7}}}, {}},  // a number is no text
        {{.conditions = {{"score", "9"}}}, {"a", "f"}},
        {{.conditions = {{"score", 9.5, Comparison::Greater}}}, {"b"}},
        {{.conditions = {{"uid", "B", Comparison::Greater}}}, {"a", "b", "c", "f"}},  // byte order: "Ann" < "B" < "ann"
        {{.conditions = {{"score", Json::array({"10", -1.5, "x"}), Comparison::In}}}, {"b", "d"}},
        {{.conditions = {{"uid", Json::array(), Comparison::In}}}, {}},
        {{.conditions = {{"uid", std::string("ann\0x", 5)}}}, {}},
        {{.sort = Sort{"score"}}, {"c", "e", "d", "a", "f", "b"}},
        {{.sort = Sort{"score", true}}, {"b", "a", "f", "d", "c", "e"}},
        {{.conditions = {{"uid", "ann"}}, .sort = Sort{"score", true}, .limit = 2}, {"b", "a"}},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(idsOf(mStorage->search("levelsScore", cases[index].query)), cases[index].found) << "case " << index;
    }
}

TEST_F(ServerStorage, ANestedTransactionThatFailsUndoesOnlyItself) {
    mStorage->transact([&] {
        mStorage->insert("gifts", {{"_id", "kept"}, {"uid", "ann"}});
        try {
            mStorage->transact([&] {
                mStorage->insert("gifts", {{"_id", "undone"}, {"uid", "bob"}});
                mStorage->insert("gifts", {{"_id", "twin"}, {"uid", "ann"}});
            });
            ADD_FAILURE() << "a second gift for one player";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.getStatus(), server::Status::Conflict);
        }
        mStorage->insert("gifts", {{"_id", "after"}, {"uid", "eve"}});
    });
    EXPECT_EQ(idsOf(open()->search("gifts", {})), (std::vector<std::string>{"kept", "after"}));
}

// Including what nested transactions within it did, which had succeeded; an empty one changes nothing.
TEST_F(ServerStorage, ANestedTransactionThatFailsUndoesTheOnesWithinItToo) {
    mStorage->transact([&] {
        mStorage->transact([&] { mStorage->insert("gifts", {{"_id", "first"}, {"uid", "ann"}}); });
        EXPECT_THROW(mStorage->transact([&] {
            mStorage->insert("gifts", {{"_id", "middle"}, {"uid", "bob"}});
            mStorage->transact([&] { mStorage->insert("gifts", {{"_id", "inner"}, {"uid", "cat"}}); });
            throw Refusal(server::Status::Conflict, "refused");
        }),
                     Refusal);
        mStorage->transact([&] {
            mStorage->transact([] {});
            mStorage->insert("gifts", {{"_id", "last"}, {"uid", "eve"}});
        });
    });
    EXPECT_EQ(idsOf(open()->search("gifts", {})), (std::vector<std::string>{"first", "last"}));
}

// A batch may take a write as done before it has gone out. A nested transaction that fails undoes only itself, whether
// its writes had gone out or not; one whose write fails only once it goes out is refused as it would have been at once.
TEST_F(ServerStorage, ABatchUndoesOnlyTheNestedTransactionsThatFailWhenEverTheirWritesGoOut) {
    mStorage->insert("gifts", {{"_id", "held"}, {"uid", "ann"}});
    struct Write {
        const char* id;
        const char* owner;
        bool sendsARead = false;
        bool refuses = false;
    };
    const auto refusedIn = [&](const std::vector<Write>& batch) {
        std::vector<std::string> refused;
        mStorage->transactBatch([&] {
            refused.clear();
            for (const Write& write : batch) {
                try {
                    mStorage->transact([&] {
                        mStorage->insert("gifts", {{"_id", write.id}, {"uid", write.owner}});
                        if (write.sendsARead) mStorage->read("gifts", "held");
                        if (write.refuses) throw Refusal(server::Status::Forbidden, "refused");
                    });
                } catch (const Refusal& refusal) {
                    refused.push_back(fmt::format("{} {}", write.id, static_cast<int>(refusal.getStatus())));
                }
            }
        });
        return refused;
    };
    EXPECT_THAT(refusedIn({{"unsent", "bob", false, true}, {"sent", "cat", true, true}, {"kept", "dan"}}),
                testing::ElementsAre("unsent 403", "sent 403"));
    // A second gift for one player, refused only once it has gone out.
    EXPECT_THAT(refusedIn({{"twin", "ann"}, {"after", "eve"}}), testing::ElementsAre("twin 409"));
    EXPECT_EQ(idsOf(open()->search("gifts", {})), (std::vector<std::string>{"held", "kept", "after"}));
}

// A batch's writes, each in a nested transaction of its own, are all its transaction's: a transaction of the database's
// for each, which is what a savepoint is, cost it more than the writes themselves, most of all on records that the
// batch had locked ahead.
TEST_F(ServerStorage, ABatchsWritesAreAllItsOwnTransactions) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "a look at PostgreSQL's rows";
    for (const char* id : {"one", "two", "three"}) mStorage->insert("config", {{"_id", id}, {"value", 1}});
    mStorage->transactBatch([&] {
        mStorage->shared()->readAhead({{"config", "one"}, {"config", "two"}});
        for (const char* id : {"one", "two", "three"}) {
            mStorage->transact([&] {
                const int value = mStorage->read("config", id)->at("value");
                mStorage->update("config", {{"_id", id}, {"value", value + 1}});
            });
        }
    });
    DatabaseConnection other(mServer.getDatabaseUrl());
    EXPECT_EQ(other.run("SELECT count(DISTINCT xmin::text) || ' ' || sum((doc->>'value')::int) FROM config "
                        "WHERE _id IN ('one', 'two', 'three')"),
              "1 6");
}

// Records read ahead are what is stored, after the batch's own writes and undone ones too, and no other connection
// writes them until the batch ends. Names of nothing are passed over.
TEST_F(ServerStorage, RecordsReadAheadAreAsStoredAndHeldUntilTheBatchEnds) {
    for (const char* id : {"one", "two"}) mStorage->insert("config", {{"_id", id}, {"value", 1}});
    const auto valueOf = [&](const char* id) { return mStorage->read("config", id)->at("value"); };
    mStorage->transactBatch([&] {
        if (server::SharedStorage* shared = mStorage->shared()) {
            shared->readAhead({{"config", "one"},
                               {"config", "two"},
                               {"config", "none"},
                               {"nothing", "one"},
                               {"config", std::string("o\0ne", 4)},
                               {"config", "o\xffne"}});  // no UTF-8
        }
        EXPECT_EQ(valueOf("one"), 1);
        EXPECT_THROW(mStorage->transact([&] {
            mStorage->update("config", {{"_id", "one"}, {"value", 2}});
            throw Refusal(server::Status::Conflict, "refused");
        }),
                     Refusal);
        EXPECT_EQ(valueOf("one"), 1);
        mStorage->transact([&] { mStorage->update("config", {{"_id", "one"}, {"value", 3}}); });
        EXPECT_EQ(valueOf("one"), 3);
        EXPECT_FALSE(mStorage->read("config", "none"));
        if (TestServer::onPostgres()) {
            DatabaseConnection other(mServer.getDatabaseUrl());
            other.run("SET lock_timeout = '100ms'");
            EXPECT_ANY_THROW(other.run("UPDATE config SET doc = doc WHERE _id = 'two'"));
        }
    });
    EXPECT_EQ(open()->read("config", "one")->at("value"), 3);
}

// Records read together are fetched at once as the reads begin: each read of one takes what was stored then, once, and
// nothing is left for the reads after, even when the reads failed.
TEST_F(ServerStorage, RecordsReadTogetherAreAsStoredAsTheyBeganAndReadOnceEach) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "SQLite reads each record as it is asked for";
    for (const char* id : {"one", "two"}) mStorage->insert("config", {{"_id", id}, {"value", 1}});
    const auto valueOf = [&](const char* id) { return mStorage->read("config", id)->at("value"); };
    const auto changeOthersWay = [&](int value) {
        for (const char* id : {"one", "two"}) open()->update("config", {{"_id", id}, {"value", value}});
    };
    // Only the first read of each is answered from what was fetched.
    const int fetched = 1;
    mStorage->shared()->readTogether({{"config", "one"},
                                      {"config", "two"},
                                      {"config", "none"},
                                      {"nothing", "one"},
                                      {"config", std::string("o\0ne", 4)}},
                                     [&] {
                                         changeOthersWay(2);
                                         EXPECT_EQ(valueOf("one"), fetched);
                                         EXPECT_EQ(Json::parse(*mStorage->readText("config", "two")).at("value"),
                                                   fetched);
                                         EXPECT_EQ(valueOf("one"), 2);
                                         EXPECT_FALSE(mStorage->read("config", "none"));
                                         EXPECT_THROW(mStorage->read("nothing", "one"), Refusal);
                                     });
    EXPECT_EQ(valueOf("two"), 2);
    EXPECT_THROW(mStorage->shared()->readTogether({{"config", "one"}},
                                                  [&] {
                                                      changeOthersWay(3);
                                                      throw Refusal(server::Status::Forbidden, "refused");
                                                  }),
                 Refusal);
    EXPECT_EQ(valueOf("one"), 3);
    EXPECT_EQ(Json::parse(*mStorage->readText("config", "two")).at("value"), 3);
}

// A batch that commits while the next one waits may read that one's records ahead behind its commit: they are what the
// commit left, and held from then on for the next batch, which goes on from there.
TEST_F(ServerStorage, TheNextBatchReadsAheadWhatTheCommitBeforeLeftAndHoldsIt) {
    mStorage->insert("config", {{"_id", "one"}, {"value", 1}});
    const auto valueOf = [&](const char* id) { return mStorage->read("config", id)->at("value"); };
    const bool onPostgres = TestServer::onPostgres();
    std::optional<DatabaseConnection> other;
    if (onPostgres) {
        other.emplace(mServer.getDatabaseUrl());
        other->run("SET lock_timeout = '100ms'; LISTEN brackmoor_notices");
    }
    // A storage that one server has to itself has no next batch to begin early.
    server::SharedStorage* shared = mStorage->shared();
    const auto batch = [&](const std::function<void()>& work,
                           const std::function<std::vector<server::RecordKey>()>& following) {
        if (shared) return shared->transactBatch(work, following);
        mStorage->transactBatch(work);
    };
    int asked = 0;
    batch(
        [&] {
            mStorage->update("config", {{"_id", "one"}, {"value", 2}});
            if (shared) shared->postNotices({{"ann", {{"text", "changed"}}}});
        },
        [&] {
            ++asked;
            return std::vector<server::RecordKey>{{"config", "one"}, {"config", "none"}};
        });
    if (onPostgres) {
        EXPECT_EQ(asked, 1);
        // The commit's announcement goes out from the announcer's thread, and does not wait for the next batch's
        // commit.
        std::vector<std::string> heard;
        for (const auto end = std::chrono::steady_clock::now() + 5s;
             heard.empty() && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(1ms))
            heard = other->heard();
        EXPECT_THAT(heard, testing::ElementsAre(R"(["ann"])"));
        EXPECT_ANY_THROW(other->run("UPDATE config SET doc = doc WHERE _id = 'one'"));
    }
    mStorage->transactBatch([&] {
        if (shared) shared->readAhead({{"config", "one"}, {"config", "none"}});
        EXPECT_EQ(valueOf("one"), 2);
        EXPECT_FALSE(mStorage->read("config", "none"));
        mStorage->update("config", {{"_id", "one"}, {"value", valueOf("one").get<int>() + 1}});
    });
    EXPECT_EQ(open()->read("config", "one")->at("value"), 3);
    // Anything but a batch ends the transaction begun for one, and with it what it held.
    batch([] {}, [] { return std::vector<server::RecordKey>{{"config", "one"}}; });
    EXPECT_EQ(valueOf("one"), 3);
    open()->update("config", {{"_id", "one"}, {"value", 4}});
    EXPECT_EQ(valueOf("one"), 4);
}

// A batch is answered once it has committed, whatever holds up the reads ahead that went out behind it, such as
// another server that holds one of their records.
TEST_F(ServerStorage, ABatchDoesNotWaitForTheNextBatchsReadsAhead) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "SQLite reads nothing ahead";
    for (const char* id : {"one", "two"}) mStorage->insert("config", {{"_id", id}, {"value", 1}});
    DatabaseConnection other(mServer.getDatabaseUrl());
    other.run("BEGIN; SELECT FROM config WHERE _id = 'two' FOR UPDATE");
    auto committed = std::async(std::launch::async, [&] {
        mStorage->shared()->transactBatch(
            [&] {
                mStorage->update("config", {{"_id", "one"}, {"value", 2}});
            },
            [] {
                return std::vector<server::RecordKey>{{"config", "two"}};
            });
    });
    const bool waited = committed.wait_for(2s) != std::future_status::ready;
    other.run("UPDATE config SET doc = jsonb_set(doc, '{value}', '5') WHERE _id = 'two'; COMMIT");
    committed.get();
    EXPECT_FALSE(waited) << "the batch waited for the next one's records";
    EXPECT_EQ(DatabaseConnection(mServer.getDatabaseUrl()).run("SELECT doc->>'value' FROM config WHERE _id = 'one'"),
              "2");
    // The next batch reads the record as the other server left it.
    Json seen;
    mStorage->transactBatch([&] {
        mStorage->shared()->readAhead({{"config", "two"}});
        seen = mStorage->read("config", "two")->at("value");
    });
    EXPECT_EQ(seen, 5);
}

// A commit that fails once the next batch's reads have gone out behind it: the batch runs again, its notices are kept
// once, and the next batch begins afresh and runs once, on what the batch before left.
TEST_F(ServerStorage, ACommitThatFailsWithTheNextBatchSentBehindItLeavesThatBatchToRunOnce) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "SQLite has no commit that fails and runs again";
    mStorage->insert("config", {{"_id", "one"}, {"value", 1}});
    // The first commit that updates a record fails as a clash with another server's would; a sequence's count is not
    // undone with it.
    DatabaseConnection other(mServer.getDatabaseUrl());
    other.run(R"(CREATE SEQUENCE "commitsTried";
                 CREATE FUNCTION "failFirstCommit"() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN
                     IF nextval('"commitsTried"') = 1 THEN
                         RAISE EXCEPTION 'made to clash' USING ERRCODE = 'serialization_failure';
                     END IF;
                     RETURN NULL;
                 END $$;
                 CREATE CONSTRAINT TRIGGER "failsFirstCommit" AFTER UPDATE ON config DEFERRABLE INITIALLY DEFERRED
                     FOR EACH ROW EXECUTE FUNCTION "failFirstCommit"())");
    const std::int64_t cursor = mStorage->shared()->lastNoticeNumber();

    int runs = 0, asked = 0;
    mStorage->shared()->transactBatch(
        [&] {
            ++runs;
            mStorage->update("config", {{"_id", "one"}, {"value", 2}});
            mStorage->shared()->postNotices({{"ann", {{"text", "changed"}}}});
        },
        [&] {
            ++asked;
            return std::vector<server::RecordKey>{{"config", "one"}};
        });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(other.run("SELECT last_value FROM \"commitsTried\""), "2");

    int nextRuns = 0;
    Json seen;
    mStorage->transactBatch([&] {
        ++nextRuns;
        mStorage->shared()->readAhead({{"config", "one"}});
        seen = mStorage->read("config", "one")->at("value");
        mStorage->update("config", {{"_id", "one"}, {"value", seen.get<int>() + 1}});
    });
    EXPECT_EQ(nextRuns, 1);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(open()->read("config", "one")->at("value"), 3);

    // A transaction of another test's database that ends just then may hold the notices back a moment, as it would a
    // poll's: they are counted once every transaction begun so far can be read.
    const std::int64_t through = mStorage->shared()->noticesFor("ann", cursor).newest;
    server::FoundNotices found;
    for (const auto due = std::chrono::steady_clock::now() + 5s;
         found.readThrough < through && std::chrono::steady_clock::now() < due; std::this_thread::sleep_for(5ms)) {
        found = mStorage->shared()->noticesFor("ann", cursor);
    }
    ASSERT_GE(found.readThrough, through);
    EXPECT_EQ(found.notices.size(), 1u);
}

// A writer may keep the records that it reads and writes parsed. What it keeps must never outlive a write that was
// undone, nor miss one made by another connection, such as an operator's command.
TEST_F(ServerStorage, AWriterSeesWhatIsStoredAfterUndoneWritesAndOthersWrites) {
    mStorage->insert("config", {{"_id", "one"}, {"value", 1}});
    const auto valueInTransaction = [&] {
        Json value;
        mStorage->transact([&] { value = mStorage->read("config", "one")->at("value"); });
        return value;
    };
    EXPECT_EQ(valueInTransaction(), 1);

    mStorage->transact([&] {
        EXPECT_THROW(mStorage->transact([&] {
            mStorage->update("config", {{"_id", "one"}, {"value", 2}});
            throw Refusal(server::Status::Conflict, "refused");
        }),
                     Refusal);
        EXPECT_EQ(mStorage->read("config", "one")->at("value"), 1);
    });
    EXPECT_EQ(valueInTransaction(), 1);

    open()->update("config", {{"_id", "one"}, {"value", 3}});
    EXPECT_EQ(valueInTransaction(), 3);

    mStorage->transact([&] { mStorage->remove("config", "one"); });
    mStorage->transact([&] { EXPECT_FALSE(mStorage->read("config", "one")); });
}

// A writer may leave the searchable fields that a write did not change as they are. Searches must find each row by
// what it holds now, after writes in turn, a blind one after an undone one, and others' writes between transactions.
TEST_F(ServerStorage, SearchesFindWhatEachUpdateLeftInTheSearchableFields) {
    mStorage->insert("levelsScore", {{"_id", "s"}, {"uid", "ann"}, {"levelSku", "one"}, {"score", 1}});
    const auto found = [&](const char* field, const Json& value) {
        return idsOf(open()->search("levelsScore", Query{.conditions = {{field, value}}}));
    };
    const std::vector<std::string> s = {"s"};
    const auto change = [&](const char* field, const Json& value) {
        mStorage->transact([&] {
            Json score = *mStorage->read("levelsScore", "s");
            score[field] = value;
            mStorage->update("levelsScore", score);
        });
    };
    struct Step {
        const char* field;
        Json value;
    };
    for (const auto& [field, value] :
         {Step{"score", 2}, Step{"uid", "bob"}, Step{"levelSku", "two"}, Step{"score", 2}, Step{"uid", "ann"}}) {
        change(field, value);
        EXPECT_EQ(found(field, value), s) << field << " = " << value;
    }
    EXPECT_EQ(found("levelSku", "two"), s);
    EXPECT_EQ(found("score", 2), s);

    mStorage->transact([&] {
        Json score = *mStorage->read("levelsScore", "s");
        score["uid"] = "bob";
        EXPECT_THROW(mStorage->transact([&] {
            mStorage->update("levelsScore", score);
            throw Refusal(server::Status::Conflict, "refused");
        }),
                     Refusal);
        mStorage->update("levelsScore", score);
    });
    EXPECT_EQ(found("uid", "bob"), s);

    open()->update("levelsScore", {{"_id", "s"}, {"uid", "cy"}, {"levelSku", "two"}, {"score", 2}});
    change("uid", "bob");
    EXPECT_EQ(found("uid", "bob"), s);
    EXPECT_THAT(found("uid", "cy"), testing::IsEmpty());
}

// A write answers its record as stored, which its client is sent as it is, and the writer reads back what it wrote.
TEST_F(ServerStorage, AnUpdateAnswersTheStoredTextAndTheWriterReadsItBack) {
    mStorage->insert("matches", {{"_id", "m"}, {"round", 0}, {"note", "\u00e9\"}"}});
    for (int round = 1; round <= 3; ++round) {
        mStorage->transact([&] {
            Json match = *mStorage->read("matches", "m");
            EXPECT_EQ(match.at("round"), round - 1);
            match["round"] = round;
            EXPECT_EQ(Json::parse(mStorage->update("matches", match)), match);
        });
    }
    const Json expected = {{"_id", "m"}, {"round", 3}, {"note", "\u00e9\"}"}};
    EXPECT_EQ(Json::parse(*open()->readText("matches", "m")), expected);
    mStorage->transact([&] { EXPECT_EQ(*mStorage->read("matches", "m"), expected); });
    EXPECT_FALSE(mStorage->readText("matches", "none"));
}

// A batch's writes that answer their records' text may have their updates put off until its end, where the records are
// written out together. Each must store and answer the very text that it would have at once, in the batch's order,
// and a write that fails, or is refused only once its update is done, must fail alone, as it would have at once.
TEST_F(ServerStorage, ABatchsUpdatesThatWaitForItsEndStoreAndAnswerWhatTheyWouldHaveAtOnce) {
    for (int index = 0; index < 4; ++index) {
        mStorage->insert("matches", {{"_id", fmt::format("m{}", index)}, {"status", "active"}, {"round", 0}});
    }
    mStorage->insert("notifications", {{"_id", "n1"}, {"uid", "ann"}, {"reqId", "one"}});
    mStorage->insert("notifications", {{"_id", "n2"}, {"uid", "ann"}, {"reqId", "two"}});
    struct Write {
        std::function<void(std::string&)> step;
        std::string text = {};
        std::optional<server::Status> refused = {};
    };
    const auto roundOf = [&](const char* id, int round, const char* status = "active") {
        return [=, this](std::string& text) {
            Json match = *mStorage->read("matches", id);
            match["round"] = round;
            match["status"] = status;
            mStorage->updateLater("matches", std::move(match), text);
        };
    };
    std::vector<std::string> seen;  // what the batch's later writes found of its earlier ones
    int runs = 0;
    const auto runBatch = [&](std::vector<Write>& writes) {
        runs = 0;
        mStorage->transactBatch([&] {
            ++runs;
            seen.clear();
            for (Write& write : writes) {
                write = {write.step};
                try {
                    mStorage->transact([&] { write.step(write.text); });
                } catch (const Refusal& refusal) {
                    write.refused = refusal.getStatus();
                }
            }
        });
    };
    const auto stored = [&](const char* collection, const char* id) {
        return Json::parse(*open()->readText(collection, id));
    };

    std::vector<Write> writes = {
        {roundOf("m0", 1, "finished")},
        {roundOf("m1", 1)},
        {roundOf("m1", 2)},  // the same record again, as the write before left it
        {[&](std::string& text) {
            roundOf("m2", 1)(text);
            throw Refusal(server::Status::Conflict, "refused after its update");
        }},
        {[&](std::string&) { seen.push_back(mStorage->read("matches", "m1")->at("round").dump()); }},
    };
    runBatch(writes);
    EXPECT_EQ(runs, 1);
    const Json m1 = {{"_id", "m1"}, {"status", "active"}, {"round", 2}};
    EXPECT_EQ(writes[1].text, server::writeJson({{"_id", "m1"}, {"status", "active"}, {"round", 1}}));
    EXPECT_EQ(writes[2].text, server::writeJson(m1));
    // PostgreSQL writes out what it stores in a form of its own.
    EXPECT_EQ(stored("matches", "m1"), Json::parse(writes[2].text));
    EXPECT_EQ(stored("matches", "m0"), Json::parse(writes[0].text));
    EXPECT_EQ(writes[3].refused, server::Status::Conflict);
    EXPECT_EQ(stored("matches", "m2").at("round"), 0);
    EXPECT_THAT(seen, testing::ElementsAre("2"));
    mStorage->transact([&] { EXPECT_EQ(*mStorage->read("matches", "m1"), m1); });
    EXPECT_EQ(idsOf(open()->search("matches", {.conditions = {{"status", "finished"}}})),
              std::vector<std::string>{"m0"});

    // Refused only once their updates are done, each in a batch of its own, so that nothing else runs it again.
    writes = {{roundOf("m0", 2)}, {[&](std::string& text) {
                  roundOf("m3", 1)(text);
                  mStorage->updateLater("matches", {{"_id", "m3"}, {"big", std::string(300'000, 'x')}}, text);
              }}};
    runBatch(writes);
    EXPECT_FALSE(writes[0].refused);
    EXPECT_EQ(stored("matches", "m0").at("round"), 2);
    EXPECT_EQ(writes[1].refused, server::Status::TooLarge);
    EXPECT_EQ(stored("matches", "m3").at("round"), 0);
    writes = {{roundOf("m0", 3)}, {[&](std::string& text) {
                  mStorage->updateLater("notifications", {{"_id", "n1"}, {"uid", "ann"}, {"reqId", "two"}}, text);
              }}};
    runBatch(writes);
    EXPECT_EQ(stored("matches", "m0").at("round"), 3);
    EXPECT_EQ(writes[1].refused, server::Status::Conflict);
    EXPECT_EQ(stored("notifications", "n1").at("reqId"), "one");

    // Reads of the rows themselves, after updates that wait, each in a batch of its own.
    const std::vector<std::function<void()>> reads = {
        [&] { seen.push_back(Json::parse(*mStorage->readText("matches", "m0")).at("round").dump()); },
        [&] {
            for (const Json& match : mStorage->search("matches", {.conditions = {{"status", "dead"}}}))
                seen.push_back(match.at("_id"));
        },
    };
    std::vector<std::string> found;
    for (int round = 4; const auto& read : reads) {
        writes = {{roundOf("m0", round, round == 4 ? "finished" : "dead")}, {[&](std::string&) { read(); }}};
        ++round;
        runBatch(writes);
        std::ranges::copy(seen, std::back_inserter(found));
    }
    EXPECT_THAT(found, testing::ElementsAre("4", "m0"));
    EXPECT_EQ(stored("matches", "m0").at("round"), 5);
}

// Commits leave copying their log into the file to a thread of their own, which can never finish while commits follow
// each other without a pause: the log must stay bounded all the same, and lose nothing.
TEST_F(ServerStorage, CommitsWithoutAPauseKeepTheLogBoundedAndLoseNothing) {
    if (TestServer::onPostgres()) GTEST_SKIP() << "SQLite's log only";
    constexpr int COMMITS = 1000;
    constexpr std::size_t PAGE_BYTES = 4096 + 24;  // with the log's own header of each page
    constexpr std::size_t MOST_LOG_BYTES = 4100 * PAGE_BYTES;
    const fs::path log = mServer.getDataFolder() / "brackmoor.db-wal";
    const std::string filler(20'000, 'x');  // several pages a commit
    const std::size_t before = mStorage->search("config", {}).size();
    std::uintmax_t longest = 0;
    for (int commit = 0; commit < COMMITS; ++commit) {
        mStorage->transact([&] { mStorage->insert("config", {{"_id", fmt::format("c{}", commit)}, {"v", filler}}); });
        longest = std::max(longest, fs::file_size(log));
    }
    EXPECT_LE(longest, MOST_LOG_BYTES);
    EXPECT_GT(longest, MOST_LOG_BYTES / 8);  // or the commits never wrote as much as the bound is about
    EXPECT_EQ(open()->search("config", {}).size(), before + COMMITS);
}

TEST_F(ServerStorage, TransactionsThatDeadlockAreRunAgainAndBothCount) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "SQLite has one writer at a time";
    for (const char* id : {"a", "b"}) mStorage->insert("matches", {{"_id", id}, {"count", 0}});

    // Each takes one record and then wants the other's: the database stops one of them, which runs again.
    std::atomic<int> runs = 0;
    std::latch bothHoldOne(2);
    const auto increment = [&](Storage& storage, const char* first, const char* second) {
        bool waited = false;
        storage.transact([&] {
            ++runs;
            Json one = *storage.read("matches", first);
            if (!std::exchange(waited, true)) bothHoldOne.arrive_and_wait();
            Json other = *storage.read("matches", second);
            for (Json* record : {&one, &other}) {
                (*record)["count"] = (*record)["count"].get<int>() + 1;
                storage.update("matches", *record);
            }
        });
    };
    {
        const auto other = open();
        const std::jthread forwards([&] { increment(*mStorage, "a", "b"); });
        const std::jthread backwards([&] { increment(*other, "b", "a"); });
    }
    EXPECT_EQ(runs, 3);
    for (const char* id : {"a", "b"}) EXPECT_EQ(mStorage->read("matches", id)->at("count"), 2);
}

TEST_F(ServerStorage, AConnectionLostBeforeTheCommitFailsItsTransactionAndIsTakenUpAfter) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "PostgreSQL only";
    const auto loseConnections = [&] {
        TestServer::administer(
            fmt::format("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = '{}'",
                        mServer.getDatabaseName()));
    };
    EXPECT_THROW(mStorage->transact([&] {
        mStorage->insert("gifts", {{"_id", "lost"}, {"uid", "ann"}});
        loseConnections();
        // Even where the work makes light of the failure, the transaction has failed.
        EXPECT_THROW(mStorage->read("gifts", "lost"), server::StorageUnavailable);
    }),
                 server::StorageUnavailable);
    EXPECT_EQ(mStorage->read("gifts", "lost"), std::nullopt);
    mStorage->insert("gifts", {{"_id", "kept"}, {"uid", "ann"}});
    EXPECT_NE(open()->read("gifts", "kept"), std::nullopt);
}

// Servers' transactions commit in any order. A poll must never go past a notice that commits after a later one, nor see
// one that has not committed; and no transaction waits on another's notices.
TEST_F(ServerStorage, NoticesAreReadOnceEachWhateverOrderTheirTransactionsCommitIn) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    const auto early = open(), late = open();
    std::int64_t cursor = mStorage->shared()->lastNoticeNumber();
    std::vector<std::string> read;
    const auto poll = [&] {
        for (const auto& [number, notice] : mStorage->shared()->noticesFor("ann", cursor).notices) {
            read.push_back(notice.at("text"));
            cursor = number;
        }
    };

    std::latch begun(1), ended(1);
    std::jthread underWay([&] {
        early->transact([&] {
            early->shared()->postNotices({{"ann", {{"text", "first"}}}});
            begun.count_down();
            ended.wait();
        });
    });
    begun.wait();
    auto committed = std::async(std::launch::async, [&] {
        late->transact([&] {
            late->shared()->postNotices({{"ann", {{"text", "second"}}}, {"ann", {{"text", "third"}}}});
        });
    });
    const bool waited = committed.wait_for(5s) != std::future_status::ready;
    if (!waited) poll();
    ended.count_down();
    underWay.join();
    committed.get();
    EXPECT_FALSE(waited) << "a transaction waited for another's notices";
    EXPECT_THAT(read, testing::Not(testing::Contains("first")));

    // A read may come up short for a moment while a transaction of another test's database ends.
    for (const auto until = std::chrono::steady_clock::now() + 5s;
         read.size() < 3 && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(20ms)) {
        poll();
    }
    EXPECT_THAT(read, testing::UnorderedElementsAre("first", "second", "third"));
    poll();
    EXPECT_EQ(read.size(), 3u);
}

// Every server hears every announcement, and with several servers most are for players who poll on another. A listener
// looks for those only now and again, not once for each commit, and still passes them on, for a poll that comes to it
// meanwhile.
TEST_F(ServerStorage, AnnouncementsThatNoPollHereAwaitsAreLookedAtOnlyNowAndAgain) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    constexpr int COMMITS = 40;
    constexpr auto BETWEEN_LOOKS = 50ms;
    const auto listener = open();
    const auto writer = open();
    const auto nobody = [](const std::string&) { return false; };
    while (!listener->shared()->awaitNotices(0ms, nobody))
        continue;  // it listens, and everything before has been looked at

    std::atomic<int> commits = 0;
    std::atomic<bool> writing = true;
    std::jthread writes([&] {
        for (; writing; ++commits)
            writer->transact([&] { writer->shared()->postNotices({{"bob", {{"text", "elsewhere"}}}}); });
    });
    int looks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto end = start + 20s; (commits < COMMITS || looks == 0) && std::chrono::steady_clock::now() < end;) {
        if (const auto heard = listener->shared()->awaitNotices(10ms, nobody); heard && !heard->empty()) {
            EXPECT_THAT(*heard, testing::Each(testing::Eq("bob")));
            ++looks;
        }
    }
    writing = false;
    writes.join();
    EXPECT_GE(looks, 1);
    EXPECT_LE(looks, (std::chrono::steady_clock::now() - start) / BETWEEN_LOOKS + 2) << "in " << commits << " commits";
}

// Every listener takes in and reads each payload, so an announcement names its recipients in as few as hold them, each
// below the database's limit on one.
TEST_F(ServerStorage, AnAnnouncementNamesItsRecipientsInAFewPayloads) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    constexpr int RECIPIENTS = 1'000;
    constexpr std::size_t MOST_PAYLOADS = 4;  // of 24 bytes' worth of each recipient's name
    const auto listener = open();
    const auto everyone = [](const std::string&) { return true; };
    while (!listener->shared()->awaitNotices(0ms, everyone)) continue;
    DatabaseConnection other(mServer.getDatabaseUrl());
    other.run("LISTEN brackmoor_notices");

    std::vector<std::pair<std::string, Json>> notices;
    for (int index = 0; index < RECIPIENTS; ++index)
        notices.emplace_back(fmt::format("player-{:015}", index), Json{{"text", "hello"}});
    mStorage->transact([&] { mStorage->shared()->postNotices(notices); });

    std::set<std::string> released;
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         released.size() < notices.size() && std::chrono::steady_clock::now() < end;) {
        if (const auto heard = listener->shared()->awaitNotices(10ms, everyone))
            released.insert(heard->begin(), heard->end());
    }
    EXPECT_EQ(released.size(), notices.size());
    const std::vector<std::string> payloads = other.heard();
    EXPECT_GE(payloads.size(), 1u);
    EXPECT_LE(payloads.size(), MOST_PAYLOADS);
    for (const std::string& payload : payloads) EXPECT_LT(payload.size(), 8'000u);
}

// The notices of one transaction share their number: a poll gets every one of them, not the first alone.
TEST_F(ServerStorage, ATransactionsNoticesForOnePlayerAllReachTheirPoll) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    server::PushHub hub(server::PushHub::UNLIMITED, [&] { return open(); });
    const std::int64_t cursor = hub.subscribe("ann", *mStorage).at("cursor");
    mStorage->transact([&] {
        mStorage->shared()->postNotices({{"ann", {{"text", "one"}}}, {"ann", {{"text", "two"}}}});
    });

    std::promise<server::Response> answered;
    hub.poll(
        "ann", cursor, [&](server::Response response) { answered.set_value(std::move(response)); }, *mStorage);
    auto answer = answered.get_future();
    ASSERT_EQ(answer.wait_for(5s), std::future_status::ready);
    std::vector<std::string> texts;
    const Json body = Json::parse(answer.get().body);
    for (const Json& notice : body.at("notices")) texts.push_back(notice.at("text"));
    EXPECT_THAT(texts, testing::ElementsAre("one", "two"));
}

// A client may hang up after its poll was answered, even once the hub is gone, as while the server drains.
TEST_F(ServerStorage, AClientThatHangsUpAfterItsPollWasAnsweredTellsNoHubOfIt) {
    const auto hangUp = std::make_shared<server::HangUp>();
    {
        server::PushHub hub;
        const std::int64_t cursor = hub.subscribe("ann", *mStorage).at("cursor");
        std::optional<server::Response> answer;
        hub.poll(
            "ann", cursor, [&](server::Response response) { answer = std::move(response); }, *mStorage, hangUp);
        hub.send({"ann", {{"text", "one"}}});
        ASSERT_TRUE(answer);
    }
    hangUp->hangUp();  // a hub still told of it would be used after it was freed
}

// What the database forgets, it tells any poll from below: whoever they were for, those may have been among them.
TEST_F(ServerStorage, ForgottenNoticesAreToldToEveryPollFromBelowThem) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    const std::int64_t cursor = mStorage->shared()->lastNoticeNumber();
    mStorage->transact([&] { mStorage->shared()->postNotices({{"bob", {{"text", "old"}}}}); });
    server::FoundNotices kept;
    for (const auto due = std::chrono::steady_clock::now() + 2s;
         kept.notices.empty() && std::chrono::steady_clock::now() < due; std::this_thread::sleep_for(5ms)) {
        kept = mStorage->shared()->noticesFor("bob", cursor);
    }
    ASSERT_EQ(kept.notices.size(), 1u);
    const std::int64_t number = kept.notices.front().first;
    EXPECT_LE(kept.forgotten, cursor) << "nothing forgotten yet";
    EXPECT_GE(kept.readThrough, number);
    EXPECT_GE(kept.newest, kept.readThrough);

    DatabaseConnection(mServer.getDatabaseUrl())
        .run(R"(UPDATE "pushNotices" SET "sentAt" = now() - interval '2 minutes')");
    mStorage->shared()->purgeNotices();
    EXPECT_TRUE(mStorage->shared()->noticesFor("bob", cursor).notices.empty());
    const server::FoundNotices after = mStorage->shared()->noticesFor("ann", cursor);
    EXPECT_GE(after.forgotten, number);
    EXPECT_GE(after.readThrough, number) << "a player who was sent nothing moves on past it";
}

// A transaction under way since before some notices were forgotten holds back every cursor handed out meanwhile. A
// player who subscribes then has missed nothing, and their poll waits instead of being told that notices were lost.
TEST_F(ServerStorage, ACursorHandedOutIsAboveEveryNoticeForgotten) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    DatabaseConnection underWay(mServer.getDatabaseUrl());
    underWay.run("BEGIN; SELECT pg_current_xact_id()");
    mStorage->transact([&] { mStorage->shared()->postNotices({{"bob", {{"text", "old"}}}}); });
    DatabaseConnection(mServer.getDatabaseUrl())
        .run(R"(UPDATE "pushNotices" SET "sentAt" = now() - interval '2 minutes')");
    mStorage->shared()->purgeNotices();

    std::promise<server::Response> answered;
    server::PushHub hub(server::PushHub::UNLIMITED, [&] { return open(); });
    const std::int64_t cursor = hub.subscribe("ann", *mStorage).at("cursor");
    hub.poll(
        "ann", cursor, [&](server::Response response) { answered.set_value(std::move(response)); }, *mStorage);
    auto answer = answered.get_future();
    if (answer.wait_for(200ms) == std::future_status::ready)
        ADD_FAILURE() << "a poll from a cursor just handed out was answered: " << answer.get().body;
    underWay.run("COMMIT");
}

// A registration's cursor lies above every notice committed before it, however briskly the other databases of the same
// PostgreSQL server begin and end their transactions meanwhile: one that ends while the registration looks must not be
// taken for this database's, which would hand the player notices from before they listened.
TEST_F(ServerStorage, ACursorHandedOutIsAboveEveryNoticeBeforeItWhateverOtherDatabasesDo) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    constexpr int BRISK_CONNECTIONS = 16;
    constexpr int REGISTRATIONS = 3000;
    std::atomic<bool> done = false;
    std::vector<std::jthread> brisk;
    for (int connection = 0; connection < BRISK_CONNECTIONS; ++connection) {
        brisk.emplace_back([&] {
            DatabaseConnection other(TestServer::urlOfDatabase("postgres"));
            other.run("CREATE TEMPORARY TABLE churn (n integer)");
            while (!done) other.run("INSERT INTO churn VALUES (1)");
        });
    }
    // Written here, the notices are announced by nobody: an announcement is a transaction of this database's, which may
    // rightly hold the next cursor back while it ends.
    DatabaseConnection writer(mServer.getDatabaseUrl());
    int early = 0;
    for (int registration = 0; registration < REGISTRATIONS; ++registration) {
        writer.run(R"(INSERT INTO "pushNotices" (recipient, payload) VALUES ('ann', '{"text": "before"}'))");
        const std::int64_t cursor = mStorage->shared()->lastNoticeNumber();
        if (!mStorage->shared()->noticesFor("ann", cursor).notices.empty()) ++early;
    }
    done = true;
    EXPECT_EQ(early, 0) << "of " << REGISTRATIONS << " cursors, so many lay below a notice sent before them";
}

// A database whose notices an earlier version numbered one by one: the cursors that online players hold from it find
// the notices still to come, and no later one.
TEST_F(ServerStorage, NoticesAfterAnUpgradeAreNumberedAboveTheCursorsOfBefore) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "on SQLite, notices stay in the server's memory";
    constexpr std::int64_t HELD_CURSOR = 1'000'000'000'000;  // beyond any transaction's number on a new database
    mStorage.reset();
    DatabaseConnection(mServer.getDatabaseUrl())
        .run(fmt::format(R"(DROP TABLE "noticeNumbers"; ALTER TABLE "pushNotices" DROP COLUMN xact;
                            CREATE INDEX "pushNoticesByRecipient" ON "pushNotices" (recipient, number);
                            SELECT setval('"pushNotices_number_seq"', {});
                            INSERT INTO "pushNotices" (recipient, payload) VALUES ('ann', '{{"text": "before"}}');
                            ALTER TABLE chats DROP COLUMN "matchId", DROP COLUMN "destUid";
                            UPDATE "schemaVersion" SET version = 3)",
                         HELD_CURSOR));

    const auto upgraded = open();
    const auto textsAfter = [&](std::int64_t cursor) {
        std::vector<std::string> texts;
        for (const auto& [number, notice] : upgraded->shared()->noticesFor("ann", cursor).notices)
            texts.push_back(notice.at("text"));
        return texts;
    };
    EXPECT_THAT(textsAfter(HELD_CURSOR), testing::ElementsAre("before"));
    EXPECT_GT(upgraded->shared()->lastNoticeNumber(), HELD_CURSOR + 1);
    upgraded->transact([&] { upgraded->shared()->postNotices({{"ann", {{"text", "after"}}}}); });
    // A transaction of another database's that ends just then may hold it back a moment, as it would a poll's.
    std::vector<std::string> after;
    for (const auto due = std::chrono::steady_clock::now() + 2s;
         after.empty() && std::chrono::steady_clock::now() < due; std::this_thread::sleep_for(5ms)) {
        after = textsAfter(HELD_CURSOR + 1);
    }
    EXPECT_THAT(after, testing::ElementsAre("after"));
}

/// Sorted lines of a collection's name, or of a collection's searchable field and whether it holds numbers.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    std::ranges::sort(lines);
    return lines;
}

std::string sqliteSchema(const fs::path& file) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(database, &sqlite3_close);
    std::string lines;
    const auto addLine = [](void* text, int, char** row, char**) {
        *static_cast<std::string*>(text) += std::string(row[0]) + '\n';
        return 0;
    };
    sqlite3_exec(database, R"sql(
        SELECT name FROM sqlite_schema WHERE type = 'table'
        UNION ALL
        SELECT m.name || '.' || p.name || (CASE p.type WHEN 'REAL' THEN ' number' ELSE ' text' END)
        FROM sqlite_schema m, pragma_table_info(m.name) p
        WHERE m.type = 'table' AND p.name NOT IN ('seq', '_id', 'doc'))sql",
                 addLine, &lines, nullptr);
    return lines;
}

// A change to SQLite's schema needs its like in PostgreSQL's.
TEST(ServerStorageSchema, PostgreSQLHasEveryCollectionAndSearchableFieldOfSQLite) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "a comparison with PostgreSQL";
    const TemporaryFolder folder;
    server::openStorage(folder.getPath(), "");
    const TestServer server;
    const std::string postgres = server.queryDatabase(R"sql(
        SELECT c.relname || (CASE WHEN a.attname = 'doc' THEN ''
                                  ELSE '.' || a.attname || (CASE WHEN a.atttypid = 'float8'::regtype THEN ' number'
                                                                 ELSE ' text' END) END)
        FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
        WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' AND a.attnum > 0
          AND NOT a.attisdropped AND a.attname NOT IN ('seq', '_id')
          AND EXISTS (SELECT FROM pg_attribute d WHERE d.attrelid = c.oid AND d.attname = 'doc'))sql");
    EXPECT_EQ(sortedLines(postgres), sortedLines(sqliteSchema(folder / "brackmoor.db")));
}

// A record large enough to be compressed, as a match in mid-battle is, is compressed with lz4, which costs the database
// a fraction of what its default method does, on every write of it and every read.
TEST_F(ServerStorage, LargeRecordsAreCompressedWithLz4) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "a look at PostgreSQL's rows";
    mStorage->insert("matches", {{"_id", "large"}, {"battleData", std::string(4000, 'b')}});
    mStorage->insert("accounts", {{"_id", "large"}, {"profile", {{"collection", std::string(4000, 'c')}}}});
    EXPECT_EQ(DatabaseConnection(mServer.getDatabaseUrl())
                  .run("SELECT string_agg(DISTINCT pg_column_compression(doc), ' ') FROM "
                       "(SELECT doc FROM matches WHERE _id = 'large' UNION ALL SELECT doc FROM accounts "
                       "WHERE _id = 'large') large"),
              "lz4");
}

TEST(ServerStart, ServersThatStartAtOnceOnANewDatabaseAllServeIt) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "a SQLite file has one server";
    const std::string name = fmt::format("test_{}_start", getpid());
    TestServer::administer(fmt::format(R"(CREATE DATABASE "{}")", name));
    const TemporaryFolder folder;
    std::vector<int> servers;
    for (const char* server : {"a", "b", "c", "d"}) {
        fs::create_directory(folder / server);
        servers.push_back(TestServer::spawn({"serve", "--data", folder / server, "--listen", "127.0.0.1:0",
                                             "--database", TestServer::urlOfDatabase(name)},
                                            folder / server / "log"));
    }
    for (const char* server : {"a", "b", "c", "d"}) {
        for (int waited = 0; waited < 1000 && !fs::exists(folder / server / "address"); ++waited) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(fs::exists(folder / server / "address")) << readFile(folder / server / "log");
    }
    for (const int server : servers) kill(server, SIGTERM);
    for (const int server : servers) TestServer::awaitExit(server);

    auto storage = server::openStorage({}, TestServer::urlOfDatabase(name));
    EXPECT_EQ(storage->search("config", {}).size(), 1U);
    EXPECT_EQ(storage->search("gameInfo", {}).size(), 3U);
    storage.reset();
    TestServer::administer(fmt::format(R"(DROP DATABASE "{}" WITH (FORCE))", name));
}

}  // namespace
}  // namespace brackmoor
