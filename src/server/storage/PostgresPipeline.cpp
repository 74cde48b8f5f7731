/*
 * Runs batches of statements through libpq's pipeline mode, which lets many go out before the
 * first answer is read. `send` prepares what needs it, queues the batch, may let a second batch
 * follow while it waits, and reads as many answers as the caller wants now; `rest` reads the
 * others. `mUnanswered` carries the count between these calls, and the connection stays in
 * pipeline mode until the last answer is read, so `rest` must come before other use of the
 * connection when `send` left answers behind. Results come back unchecked; only preparing and
 * forgetting go through `mCheck`.
 */
#include "server/storage/PostgresPipeline.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>

#include <fmt/format.h>
#include <poll.h>

#include "server/storage/Storage.h"

namespace brackmoor::server::postgres {
namespace {

constexpr std::size_t MAX_PREPARED_STATEMENTS = 256;
/// How often a round trip that waits for its answers looks out for what may go out behind it: about a tenth of the
/// time that the database takes to flush a commit to disk.
constexpr std::chrono::nanoseconds LOOK_OUT_EVERY = std::chrono::microseconds(20);

}  // namespace

std::vector<Result> Pipeline::send(PGconn* connection, const std::vector<Statement>& statements,
                                   std::size_t answeredNow, const std::function<std::vector<Statement>()>& lookOut) {
    if (statements.empty()) return {};
    // Every statement is prepared before the first goes out, and none is forgotten meanwhile.
    std::set<std::string_view> unprepared;
    for (const Statement& statement : statements) {
        if (statement.prepared && !mPrepared.contains(statement.sql)) unprepared.insert(statement.sql);
    }
    // Forgetting halfway would leave `names` pointing at erased entries, so room is made first:
    // 250 known and 7 new make 257, and all are dropped; with 6 new they just fit.
    if (mPrepared.size() + unprepared.size() > MAX_PREPARED_STATEMENTS) forgetPrepared(connection);
    std::vector<const std::string*> names;
    names.reserve(statements.size());
    for (const Statement& statement : statements) {
        // The pointers outlast later insertions, as an `unordered_map` never moves its elements
        // when it grows.
        names.push_back(statement.prepared ? &prepared(connection, statement.sql, statement.parameters.count())
                                           : nullptr);
    }

    if (PQenterPipelineMode(connection) == 0) throw StorageUnavailable(oneLine(PQerrorMessage(connection)));
    mUnanswered = {};
    if (sendPart(connection, statements, names) && lookOut && answeredNow >= statements.size())
        lookOutWhileAnswered(connection, lookOut);
    return answers(connection, std::min(answeredNow, statements.size()));
}

// Queues one more run of statements and books it in `mUnanswered`; `partEndsAfter` marks the
// statements with a sync behind them. Two statements and then three more give {no, yes, no, no,
// no} and `partsLeft` 2: the sync behind the very last is not marked, and `answers` reads it at
// the close.
bool Pipeline::sendPart(PGconn* connection, const std::vector<Statement>& statements,
                        const std::vector<const std::string*>& names) {
    Unanswered& left = mUnanswered;
    // The part before ends where this one begins.
    if (!left.partEndsAfter.empty()) left.partEndsAfter.back() = true;
    const std::size_t first = left.statements;
    left.statements += statements.size();
    left.partEndsAfter.resize(left.statements, false);
    bool allSent = true;
    // What fails to go out leaves the rest unsent, which are answered as failed.
    for (std::size_t index = 0; index < statements.size(); ++index) {
        const Statement& statement = statements[index];
        const std::vector<const char*> values = statement.parameters.pointers();
        const int count = statement.parameters.count();
        const std::string* name = names[index];
        const int queued = name ? PQsendQueryPrepared(connection, name->c_str(), count, values.data(), nullptr, nullptr,
                                                      /*resultFormat=*/0)
                                : PQsendQueryParams(connection, statement.sql.c_str(), count, nullptr, values.data(),
                                                    nullptr, nullptr, /*resultFormat=*/0);
        if (queued != 1) {
            allSent = false;
            break;
        }
        // The last statement is left out, since the sync after the loop ends its part.
        if (statement.endsPart && index + 1 < statements.size()) {
            if (PQpipelineSync(connection) != 1) {
                allSent = false;
                break;
            }
            left.partEndsAfter[first + index] = true;
            ++left.partsLeft;
        }
        ++left.sent;
    }
    // The last part ends with the round trip.
    PQpipelineSync(connection);
    ++left.partsLeft;
    return allSent;
}

void Pipeline::lookOutWhileAnswered(PGconn* connection, const std::function<std::vector<Statement>()>& lookOut) {
    // With output still unsent, polling only for input could wait on answers to statements that
    // never left; `PQgetResult` flushes the remainder instead.
    if (PQflush(connection) != 0) return;
    const timespec slice{.tv_sec = 0, .tv_nsec = LOOK_OUT_EVERY.count()};
    for (;;) {
        pollfd socket{.fd = PQsocket(connection), .events = POLLIN, .revents = 0};
        // Answers, or a connection that failed.
        if (::ppoll(&socket, 1, &slice, nullptr) != 0) return;
        std::vector<Statement> following;
        try {
            following = lookOut();
        } catch (const std::exception& error) {
            // The round trip is under way and is answered as it comes, whatever the look-out met.
            fmt::print(stderr, "nothing goes out behind the round trip: {}\n", error.what());
            return;
        }
        // Nothing to send yet: another slice of waiting, until answers arrive or one batch has
        // followed.
        if (following.empty()) continue;
        // A statement not prepared yet goes out as it is: preparing one would wait for the answers.
        std::vector<const std::string*> names;
        for (const Statement& statement : following) {
            const auto found = statement.prepared ? mPrepared.find(statement.sql) : mPrepared.end();
            names.push_back(found == mPrepared.end() ? nullptr : &found->second);
        }
        sendPart(connection, following, names);
        return;
    }
}

std::vector<Result> Pipeline::rest(PGconn* connection) {
    return answers(connection, mUnanswered.statements - mUnanswered.read);
}

std::vector<Result> Pipeline::answers(PGconn* connection, std::size_t count) {
    Unanswered& left = mUnanswered;
    std::vector<Result> results;
    while (!left.lost && results.size() < count && left.read < left.sent) {
        Result first(PQgetResult(connection), &PQclear);
        left.lost = !first;
        // libpq ends each statement's results with a null, which must be read before the next
        // statement's can be.
        if (left.lost) break;
        while (PGresult* rest = PQgetResult(connection)) PQclear(rest);
        results.push_back(std::move(first));
        if (left.partEndsAfter[left.read++]) {
            left.lost = !awaitPartEnd(connection);
            --left.partsLeft;
        }
    }
    // Statements unsent or lost get a null result, whose status libpq gives as a fatal error: if
    // the fourth of five cannot be queued, three answers are read and two nulls added.
    while (results.size() < count) {
        results.emplace_back(nullptr, &PQclear);
        ++left.read;
    }
    // Leaving pipeline mode fails while results are pending, so the remaining syncs are read
    // first.
    if (left.read >= left.statements) {
        while (!left.lost && left.partsLeft > 0 && awaitPartEnd(connection)) --left.partsLeft;
        PQexitPipelineMode(connection);
        left = {};
    }
    return results;
}

bool Pipeline::awaitPartEnd(PGconn* connection) {
    while (PGresult* rest = PQgetResult(connection)) {
        const bool ended = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
        PQclear(rest);
        if (ended) return true;
    }
    return false;
}

const std::string& Pipeline::prepared(PGconn* connection, const std::string& sql, int parameterCount) {
    if (const auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MAX_PREPARED_STATEMENTS) forgetPrepared(connection);
    // The number keeps rising after a clearing, so a name is not used twice: after s256 comes
    // s257.
    const std::string name = fmt::format("s{}", ++mStatementsPrepared);
    mCheck(Result(PQprepare(connection, name.c_str(), sql.c_str(), parameterCount, nullptr), &PQclear));
    return mPrepared.emplace(sql, name).first->second;
}

void Pipeline::forgetPrepared(PGconn* connection) {
    // Should this throw, the map still matches what the connection holds.
    mCheck(Result(PQexec(connection, "DEALLOCATE ALL"), &PQclear));
    mPrepared.clear();
}

}  // namespace brackmoor::server::postgres
