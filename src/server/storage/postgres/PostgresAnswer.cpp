#include "server/storage/postgres/PostgresAnswer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>

namespace brackmoor::server::postgres {
namespace {

using std::chrono::steady_clock;

/// After a silence, new connections are not tried for this long: each try would hold its request for the connection's
/// own time limit, while the database is most likely still silent.
constexpr std::chrono::milliseconds SILENT_PAUSE{1000};

/// How often a connection that waits looks whether another has found the database silent meanwhile.
constexpr std::chrono::milliseconds LOOK_EVERY{100};

std::atomic<steady_clock::rep> silentUntil{steady_clock::time_point::min().time_since_epoch().count()};
/// How many times a connection was given up as silent.
std::atomic<unsigned> silences{0};

}  // namespace

void giveUp(PGconn* connection) {
    silentUntil = (steady_clock::now() + SILENT_PAUSE).time_since_epoch().count();
    ++silences;
    if (PQstatus(connection) != CONNECTION_OK) return;
    fmt::print(stderr, "the database has not answered within {} ms: its connection is given up\n",
               ANSWER_TIME_LIMIT.count());
    // libpq then reads the end of the stream, and drops the connection as lost.
    ::shutdown(PQsocket(connection), SHUT_RDWR);
    PQconsumeInput(connection);
}

void awaitAnswer(PGconn* connection) {
    const auto deadline = steady_clock::now() + ANSWER_TIME_LIMIT;
    const unsigned silencesBefore = silences;
    while (PQstatus(connection) == CONNECTION_OK && PQisBusy(connection) != 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
        // Where another connection has found the database silent, this one has waited on it as long, or nearly.
        if (left.count() <= 0 || silences != silencesBefore) return giveUp(connection);
        pollfd socket{.fd = PQsocket(connection), .events = POLLIN, .revents = 0};
        if (::poll(&socket, 1, static_cast<int>(std::min(left, LOOK_EVERY).count())) < 0 && errno != EINTR)
            return giveUp(connection);
        if (PQconsumeInput(connection) == 0) return;  // lost: the next result says so
    }
}

PGresult* nextResult(PGconn* connection) {
    awaitAnswer(connection);
    return PQgetResult(connection);
}

Result lastResult(PGconn* connection, int sent) {
    Result last(nullptr, &PQclear);
    if (sent != 1) return last;
    while (PGresult* result = nextResult(connection)) last.reset(result);
    return last;
}

bool wentSilentLately() {
    return steady_clock::now().time_since_epoch().count() < silentUntil.load();
}

}  // namespace brackmoor::server::postgres
