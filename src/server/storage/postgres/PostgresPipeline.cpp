/*
 * Queues a batch of statements in libpq's pipeline mode and reads their results back in order, at
 * once or in two goes. `send` prepares what is new, queues the batch and calls `answers`; `rest`
 * calls it again for what was left. Both keep their progress in mUnanswered, which is emptied once
 * the last result is read and the connection leaves pipeline mode. A statement that could not be
 * queued, or whose answer was lost, gets a null result, so results keep the places of their
 * statements.
 */
#include "server/storage/postgres/PostgresPipeline.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "server/storage/Storage.h"
#include "server/storage/postgres/PostgresAnswer.h"

namespace brackmoor::server::postgres {
namespace {

constexpr std::size_t MAX_PREPARED_STATEMENTS = 256;

}  // namespace

std::vector<Result> Pipeline::send(PGconn* connection, const std::vector<Statement>& statements,
                                   std::size_t answeredNow) {
    if (statements.empty()) return {};
    // Every statement is prepared before the first goes out, and none is forgotten meanwhile.
    std::set<std::string_view> unprepared;
    for (const Statement& statement : statements) {
        if (statement.prepared && !mPrepared.contains(statement.sql)) unprepared.insert(statement.sql);
    }
    // With 250 known and 10 new ones, 260 exceeds 256, and the known ones are dropped first.
    // `names` will point into mPrepared: growth keeps such pointers valid, clearing does not.
    if (mPrepared.size() + unprepared.size() > MAX_PREPARED_STATEMENTS) forgetPrepared(connection);
    std::vector<const std::string*> names;
    names.reserve(statements.size());
    for (const Statement& statement : statements) {
        names.push_back(statement.prepared ? &prepared(connection, statement.sql, statement.parameters.count())
                                           : nullptr);
    }

    if (PQenterPipelineMode(connection) == 0) throw StorageUnavailable(oneLine(PQerrorMessage(connection)));
    mUnanswered = {.statements = statements.size(), .partEndsAfter = std::vector<bool>(statements.size(), false)};
    // A reference, so that a break leaves in mUnanswered how many were queued, and `answers` reads
    // no further.
    std::size_t& sent = mUnanswered.sent;
    for (; sent < statements.size(); ++sent) {
        const Statement& statement = statements[sent];
        const std::vector<const char*> values = statement.parameters.pointers();
        const int count = statement.parameters.count();
        const int queued = names[sent] ? PQsendQueryPrepared(connection, names[sent]->c_str(), count, values.data(),
                                                             nullptr, nullptr, /*resultFormat=*/0)
                                       : PQsendQueryParams(connection, statement.sql.c_str(), count, nullptr,
                                                           values.data(), nullptr, nullptr, /*resultFormat=*/0);
        if (queued != 1) break;
        if (statement.endsPart && sent + 1 < statements.size()) {
            if (PQpipelineSync(connection) != 1) break;
            mUnanswered.partEndsAfter[sent] = true;
        }
    }
    // The last part ends with the round trip.
    PQpipelineSync(connection);
    // With three statements and a part ending after the first, one flag is set and two parts are
    // left.
    mUnanswered.partsLeft = static_cast<std::size_t>(std::ranges::count(mUnanswered.partEndsAfter, true)) + 1;
    return answers(connection, std::min(answeredNow, statements.size()));
}

std::vector<Result> Pipeline::rest(PGconn* connection) {
    return answers(connection, mUnanswered.statements - mUnanswered.read);
}

std::vector<Result> Pipeline::answers(PGconn* connection, std::size_t count) {
    Unanswered& left = mUnanswered;
    std::vector<Result> results;
    while (!left.lost && results.size() < count && left.read < left.sent) {
        Result first(nextResult(connection), &PQclear);
        // A queued statement has at least one result, so null here means that the connection is
        // gone.
        left.lost = !first;
        if (left.lost) break;
        while (PGresult* rest = nextResult(connection)) PQclear(rest);
        results.push_back(std::move(first));
        if (left.partEndsAfter[left.read++]) {
            left.lost = !awaitPartEnd(connection);
            --left.partsLeft;
        }
    }
    // Counting these as read too lets the round trip be closed below.
    while (results.size() < count) {
        results.emplace_back(nullptr, &PQclear);
        ++left.read;
    }
    // The last part's sync point has no flag in partEndsAfter, so it is still to be read here:
    // libpq leaves pipeline mode only once the results are used up.
    if (left.read >= left.statements) {
        while (!left.lost && left.partsLeft > 0 && awaitPartEnd(connection)) --left.partsLeft;
        PQexitPipelineMode(connection);
        left = {};
    }
    return results;
}

bool Pipeline::awaitPartEnd(PGconn* connection) {
    while (PGresult* rest = nextResult(connection)) {
        const bool ended = PQresultStatus(rest) == PGRES_PIPELINE_SYNC;
        PQclear(rest);
        if (ended) return true;
    }
    return false;
}

const std::string& Pipeline::prepared(PGconn* connection, const std::string& sql, int parameterCount) {
    if (const auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MAX_PREPARED_STATEMENTS) forgetPrepared(connection);
    // The number goes on rising after `forgetPrepared`, so a name is not used again.
    const std::string name = fmt::format("s{}", ++mStatementsPrepared);
    // The check throws on a failure, so only a statement that the server has is remembered.
    mCheck(lastResult(connection, PQsendPrepare(connection, name.c_str(), sql.c_str(), parameterCount, nullptr)));
    return mPrepared.emplace(sql, name).first->second;
}

void Pipeline::forgetPrepared(PGconn* connection) {
    mCheck(lastResult(connection, PQsendQuery(connection, "DEALLOCATE ALL")));
    mPrepared.clear();
}

}  // namespace brackmoor::server::postgres
