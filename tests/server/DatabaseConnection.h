#pragma once

#include <memory>
#include <string>
#include <vector>

#include <libpq-fe.h>

#include "platform/core/Error.h"

namespace brackmoor {

/// The test's own connection to a test server's PostgreSQL database, as another server would hold one: to take locks
/// in its way, or to look at what the database is doing.
class DatabaseConnection {
public:
    explicit DatabaseConnection(const std::string& url) : mConnection(PQconnectdb(url.c_str()), &PQfinish) {
        if (PQstatus(mConnection.get()) != CONNECTION_OK) fail(PQerrorMessage(mConnection.get()));
    }

    /// Answers the first value that the SQL found, if any; throws if it fails.
    std::string run(const std::string& sql) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(mConnection.get(), sql.c_str()), &PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            fail(sql + ": " + PQerrorMessage(mConnection.get()));
        return PQntuples(result.get()) > 0 && PQnfields(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }

    /// The payloads of the announcements heard on the channels that it listens on, since it last looked.
    std::vector<std::string> heard() {
        run("SELECT 1");  // which takes in what came meanwhile
        std::vector<std::string> payloads;
        while (PGnotify* announcement = PQnotifies(mConnection.get())) {
            payloads.emplace_back(announcement->extra);
            PQfreemem(announcement);
        }
        return payloads;
    }

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> mConnection;
};

}  // namespace brackmoor
