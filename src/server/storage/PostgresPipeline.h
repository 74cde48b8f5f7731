#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <libpq-fe.h>

#include "server/storage/PostgresResult.h"
#include "server/storage/PostgresStatement.h"

namespace brackmoor::server::postgres {

/// Sends statements over a connection many at a time, in one round trip, each prepared once and then sent by its
/// name. What a failed answer means is the caller's to say, through the check that it gives.
class Pipeline {
public:
    /// Answers a result that succeeded, and throws for one that failed.
    using Check = std::function<Result(Result)>;

    explicit Pipeline(Check check) : mCheck(std::move(check)) {}

    /// Sends the statements in one round trip, and answers the result of each, in their order; once one has failed,
    /// those after it in its part (see `Statement::endsPart`) fail without running.
    std::vector<Result> send(PGconn* connection, const std::vector<Statement>& statements);

    /// The name of the statement prepared for `sql`, which is prepared now if it has not been yet.
    const std::string& prepared(PGconn* connection, const std::string& sql, int parameterCount);

    /// A new connection knows no prepared statements.
    void forget() { mPrepared.clear(); }

private:
    void forgetPrepared(PGconn* connection);
    /// Reads up to the end of a part; false when the connection is lost first.
    static bool awaitPartEnd(PGconn* connection);

    Check mCheck;
    std::unordered_map<std::string, std::string> mPrepared;  ///< statement names by their SQL
    unsigned long mStatementsPrepared = 0;
};

}  // namespace brackmoor::server::postgres
