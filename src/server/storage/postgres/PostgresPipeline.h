#pragma once

#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>

#include "server/storage/postgres/PostgresResult.h"
#include "server/storage/postgres/PostgresStatement.h"

namespace brackmoor::server::postgres {

/// Sends statements over a connection many at a time, in one round trip, each prepared once and then sent by its
/// name. What a failed answer means is the caller's to say, through the check that it gives.
class Pipeline {
public:
    /// Answers a result that succeeded, and throws for one that failed.
    using Check = std::function<Result(Result)>;

    explicit Pipeline(Check check) : mCheck(std::move(check)) {}

    /// Sends the statements in one round trip, and answers the result of each, in their order; once one has failed,
    /// those after it in its part (see `Statement::endsPart`) fail without running. Only the first `answeredNow` are
    /// waited for, which must end a part: the others' come with `rest`, and nothing else goes over the connection
    /// before.
    std::vector<Result> send(PGconn* connection, const std::vector<Statement>& statements,
                             std::size_t answeredNow = std::numeric_limits<std::size_t>::max());
    /// The results that `send` left to come, once they have.
    std::vector<Result> rest(PGconn* connection);
    /// Whether `send` left results to come.
    bool hasRest() const { return mUnanswered.statements > 0; }

    /// The name of the statement prepared for `sql`, which is prepared now if it has not been yet.
    const std::string& prepared(PGconn* connection, const std::string& sql, int parameterCount);

    /// A new connection knows no prepared statements, and owes no answers.
    void forget() {
        mPrepared.clear();
        mUnanswered = {};
    }

private:
    /// What went out in the last round trip and has not been answered yet.
    struct Unanswered {
        std::size_t statements = 0;
        std::vector<bool> partEndsAfter = {};  ///< where the round trip has a sync point
        std::size_t sent = 0;
        std::size_t read = 0;
        std::size_t partsLeft = 0;
        bool lost = false;
    };

    /// The next `count` results, and, with the last, the end of the round trip.
    std::vector<Result> answers(PGconn* connection, std::size_t count);
    void forgetPrepared(PGconn* connection);
    /// Reads up to the end of a part; false when the connection is lost first.
    static bool awaitPartEnd(PGconn* connection);

    Check mCheck;
    std::unordered_map<std::string, std::string> mPrepared;  ///< statement names by their SQL
    unsigned long mStatementsPrepared = 0;
    Unanswered mUnanswered;
};

}  // namespace brackmoor::server::postgres
