#pragma once

#include <chrono>

#include <libpq-fe.h>

#include "server/storage/postgres/PostgresResult.h"

namespace brackmoor::server::postgres {

/// How long the server waits for any answer of the database. A database whose processes are stopped, or whose machine
/// is gone, says nothing, not even that a statement ran out of its own time: so the server keeps its own time too, a
/// little past the database's `statement_timeout`, which ends a slow statement first and says why.
constexpr std::chrono::milliseconds ANSWER_TIME_LIMIT{6000};

/// Waits until libpq has the next result in hand, for up to `ANSWER_TIME_LIMIT`. A database silent for that long is
/// given up: the connection is closed under libpq, which then counts it as lost, so that the caller's next result
/// reports the loss, and the connection is taken up anew, as after any other loss.
void awaitAnswer(PGconn* connection);

/// PQgetResult, within the time limit.
PGresult* nextResult(PGconn* connection);

/// What PQexec answers, sent and awaited as a statement within the time limit: the last result of the statement, or an
/// empty one where it could not be sent.
Result lastResult(PGconn* connection, int sent);

/// Gives the connection up as silent, as `awaitAnswer` does once the time is over.
void giveUp(PGconn* connection);

/// Whether the database went silent a moment ago, as any of this server's connections found it: whatever is sent to it
/// meanwhile, on a connection taken up anew or an old one, would only wait as long again, so nothing is.
bool wentSilentLately();

}  // namespace brackmoor::server::postgres
