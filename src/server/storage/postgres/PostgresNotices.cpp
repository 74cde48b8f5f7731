#include "server/storage/postgres/PostgresNotices.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <poll.h>

#include "server/storage/Storage.h"

namespace brackmoor::server::postgres {
namespace {

using namespace std::chrono_literals;

// Every server listens on the channel, whose messages name the recipients of notices just committed.
constexpr auto NOTICE_CHANNEL = "brackmoor_notices";
/// The database takes payloads below 8,000 bytes.
constexpr std::size_t MAX_PAYLOAD_BYTES = 7'900;
/// How often at most a listener looks whether the transactions older than those announced have all ended. Every
/// commit of every server is announced to every listener, so each would otherwise look thousands of times a second.
constexpr auto BETWEEN_LOOKS = 2ms;
/// A look finds the oldest transaction under way on the whole database server at little cost, and the oldest of this
/// database's at much more, which it takes the trouble to do only once the other has held an announcement back this
/// long: as a transaction on another database would.
constexpr auto OTHERS_LOOKED_PAST_AFTER = 20ms;
/// How often at most a listener looks for announcements that none of its polls awaits. Every server hears every commit
/// that announces notices, and with several servers most are for players who poll on another, so these are looked at
/// less often than its own: still, for a player whose poll comes here meanwhile.
constexpr auto BETWEEN_LOOKS_FOR_NOBODY = 50ms;
/// Nor do they have the costlier look taken for them until they have been held back much longer.
constexpr auto OTHERS_LOOKED_PAST_FOR_NOBODY = 1s;

// A notice's number is its transaction's, plus the base that keeps it above the numbers of before. A poll reads only
// the notices of transactions older than every one still under way on this database: one that commits late can then
// never fall below a cursor that a poll has already gone past, and no lock orders the servers' commits. Transactions on
// the database server's other databases write no notices here, so they hold up none. The list of those under way names
// them by the low half of their numbers; one that ends meanwhile is taken for one of ours, which only waits a little.
constexpr auto OLDEST_UNDER_WAY = R"sql(
    (SELECT min(under_way) FROM (
        SELECT pg_snapshot_xmax(pg_current_snapshot())::text::bigint
        UNION ALL
        SELECT running::text::bigint FROM pg_snapshot_xip(pg_current_snapshot()) running
        WHERE running::text::bigint % 4294967296 NOT IN (
            SELECT backend_xid::text::bigint FROM pg_stat_activity
            WHERE datname IS DISTINCT FROM current_database() AND backend_xid IS NOT NULL)) transactions (under_way)))sql";

// A registration's cursor is bounded the other way about. It must lie below every transaction of this database that may
// still commit notices, and may lie above any that has ended, whose notices were sent before the player listened. So a
// transaction under way counts only where the list of who runs what finds it on this database, running still: one that
// ends between the two looks, and another database's, are passed over, and the player is handed no notice from before.
constexpr auto OLDEST_OF_OURS_UNDER_WAY = R"sql(
    (SELECT min(under_way) FROM (
        SELECT pg_snapshot_xmax(pg_current_snapshot())::text::bigint
        UNION ALL
        SELECT running::text::bigint FROM pg_snapshot_xip(pg_current_snapshot()) running
        WHERE running::text::bigint % 4294967296 IN (
            SELECT backend_xid::text::bigint FROM pg_stat_activity
            WHERE datname = current_database() AND backend_xid IS NOT NULL)) transactions (under_way)))sql";

std::string readableNoticesBelow(int baseParameter) {
    return fmt::format("{} + ${}", OLDEST_UNDER_WAY, baseParameter);
}

}  // namespace

void Notices::open() {
    const Result base = mLink.execute(R"(SELECT base FROM "noticeNumbers")", {});
    mBase = PQgetvalue(base.get(), 0, 0);
}

void Notices::post(const std::vector<std::pair<std::string, Json>>& notices) {
    if (notices.empty()) return;
    Json rows = Json::array();
    for (const auto& [recipient, notice] : notices) {
        rows.push_back({recipient, notice.dump()});
        mAnnounced.insert(recipient);
    }
    Parameters parameters;
    parameters.add(rows.dump());
    mLink.executeLater(R"(INSERT INTO "pushNotices" (recipient, payload)
                          SELECT notice->>0, notice->>1 FROM jsonb_array_elements($1::jsonb) notice)",
                       std::move(parameters));
}

// One statement, so that what it tells of the numbers holds for the notices that it finds: a row without a notice
// when there is none.
FoundNotices Notices::noticesFor(const std::string& recipient, std::int64_t after) {
    Parameters parameters;
    parameters.add(recipient);
    parameters.add(std::to_string(after));
    parameters.add(mBase);
    const Result found = mLink.execute(fmt::format(R"(WITH bounds AS (SELECT {} AS below,
                                              pg_snapshot_xmax(pg_current_snapshot())::text::bigint + $3 - 1 AS newest,
                                              (SELECT forgotten FROM "noticeNumbers") AS forgotten)
                       SELECT xact, payload, below - 1, newest, forgotten FROM bounds
                       LEFT JOIN "pushNotices" ON recipient = $1 AND xact > $2 AND xact < below
                       ORDER BY xact, number)",
                                                   readableNoticesBelow(3)),
                                       parameters);
    FoundNotices notices;
    const int rows = PQntuples(found.get());
    if (rows == 0) return notices;
    notices.readThrough = std::stoll(PQgetvalue(found.get(), 0, 2));
    notices.newest = std::stoll(PQgetvalue(found.get(), 0, 3));
    notices.forgotten = std::stoll(PQgetvalue(found.get(), 0, 4));
    for (int row = 0; row < rows; ++row) {
        if (PQgetisnull(found.get(), row, 0)) continue;
        notices.notices.emplace_back(std::stoll(PQgetvalue(found.get(), row, 0)),
                                     Json::parse(PQgetvalue(found.get(), row, 1)));
    }
    return notices;
}

// Never below the notices forgotten either, where a transaction under way since before they were forgotten would hold
// it: a player who takes it has missed none of them, and their first poll must not be told that they may have.
std::int64_t Notices::lastNumber() {
    Parameters parameters;
    parameters.add(mBase);
    const Result found =
        mLink.execute(fmt::format(R"(SELECT GREATEST({} + $1 - 1, (SELECT forgotten FROM "noticeNumbers")))",
                                  OLDEST_OF_OURS_UNDER_WAY),
                      parameters);
    return std::stoll(PQgetvalue(found.get(), 0, 0));
}

/// An announcement is passed on only once the transactions older than the one that made it have all ended, since its
/// notices cannot be read before.
std::optional<std::vector<std::string>> Notices::await(std::chrono::milliseconds timeout,
                                                       const std::function<bool(const std::string&)>& awaited) {
    if (!mListening || PQstatus(mLink.connection()) != CONNECTION_OK) {
        mListening = false;
        mHeard.clear();
        mLink.command(fmt::format("LISTEN {}", NOTICE_CHANNEL).c_str());
        mListening = true;
        // Whatever came before is not known, now and again once what was under way then has ended.
        mHeard.push_back({std::nullopt, 0});
        return std::nullopt;
    }
    hear();
    if (!awaitDue(std::chrono::steady_clock::now() + timeout, awaited)) return std::vector<std::string>();
    // What is heard meanwhile goes with this look.
    if (const auto due = mLastLook + BETWEEN_LOOKS; std::chrono::steady_clock::now() < due) {
        std::this_thread::sleep_until(due);
        consumeAnnouncements();
    }

    static const std::string anywhereSql =
        "SELECT pg_snapshot_xmin(snapshot)::text, pg_snapshot_xmax(snapshot)::text "
        "FROM pg_current_snapshot() snapshot";
    static const std::string hereSql =
        fmt::format("SELECT {}, pg_snapshot_xmax(pg_current_snapshot())::text", OLDEST_UNDER_WAY);
    const auto now = std::chrono::steady_clock::now();
    mLastLook = now;
    const bool heldLong = std::ranges::any_of(mHeard, [&](const Heard& heard) {
        if (heard.below == 0) return false;
        const auto held = now - heard.looked;
        return held > OTHERS_LOOKED_PAST_FOR_NOBODY ||
               (held > OTHERS_LOOKED_PAST_AFTER && (!heard.recipient || awaited(*heard.recipient)));
    });
    const Result snapshot = mLink.execute(heldLong ? hereSql : anywhereSql, {});
    const std::int64_t oldestUnderWay = std::stoll(PQgetvalue(snapshot.get(), 0, 0));
    const std::int64_t nextToBegin = std::stoll(PQgetvalue(snapshot.get(), 0, 1));
    std::set<std::string> released;
    bool everyone = false;
    std::erase_if(mHeard, [&](Heard& heard) {
        // It was heard, so its transaction has ended, and so began before this snapshot.
        if (heard.below == 0) {
            heard.below = nextToBegin;
            heard.looked = now;
        }
        if (heard.below > oldestUnderWay) return false;
        if (heard.recipient)
            released.insert(*heard.recipient);
        else
            everyone = true;
        return true;
    });
    if (everyone) return std::nullopt;
    return std::vector<std::string>(released.begin(), released.end());
}

void Notices::purge() {
    // A poll from a cursor below the newest of them is told that notices may have been lost, whichever they were for.
    mLink.execute(
        R"(WITH gone AS (DELETE FROM "pushNotices" WHERE "sentAt" < now() - interval '1 minute' RETURNING xact)
                     UPDATE "noticeNumbers" SET forgotten = GREATEST(forgotten, (SELECT max(xact) FROM gone))
                     WHERE EXISTS (SELECT FROM gone))",
        {});
}

/// Announcing outside the transaction leaves the commits of different servers free to share a flush to disk. Each
/// announcement names its recipients in one payload, a JSON array, or a few where they would not fit in one, since
/// every listener takes in and reads each payload.
Statement Notices::announcementOf(const std::vector<std::string>& recipients) {
    static const std::string announceSql = fmt::format(
        "SELECT pg_notify('{}', payload) FROM jsonb_array_elements_text($1::jsonb) payload", NOTICE_CHANNEL);
    Json payloads = Json::array();
    Json payload = Json::array();
    std::size_t bytes = 2;
    for (const std::string& recipient : recipients) {
        const std::size_t more = Json(recipient).dump().size() + 1;
        if (!payload.empty() && bytes + more > MAX_PAYLOAD_BYTES) {
            payloads.push_back(std::exchange(payload, Json::array()).dump());
            bytes = 2;
        }
        payload.push_back(recipient);
        bytes += more;
    }
    if (!payload.empty()) payloads.push_back(payload.dump());
    Parameters parameters;
    parameters.add(payloads.dump());
    return Statement{announceSql, std::move(parameters)};
}

void Notices::consumeAnnouncements() {
    if (PQconsumeInput(mLink.connection()) == 0) {
        mListening = false;
        throw StorageUnavailable(oneLine(PQerrorMessage(mLink.connection())));
    }
    hear();
}

bool Notices::awaitDue(std::chrono::steady_clock::time_point end,
                       const std::function<bool(const std::string&)>& awaited) {
    for (;;) {
        const bool someAwaited = std::ranges::any_of(
            mHeard, [&](const Heard& heard) { return !heard.recipient || awaited(*heard.recipient); });
        if (someAwaited) return true;
        const auto now = std::chrono::steady_clock::now();
        const auto due = mHeard.empty() ? end : std::min(end, mLastLook + BETWEEN_LOOKS_FOR_NOBODY);
        if (now >= due) return !mHeard.empty() && now >= mLastLook + BETWEEN_LOOKS_FOR_NOBODY;
        pollfd socket{.fd = PQsocket(mLink.connection()), .events = POLLIN, .revents = 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
        ::poll(&socket, 1, static_cast<int>(wait.count()));
        consumeAnnouncements();
    }
}

void Notices::hear() {
    while (PGnotify* announcement = PQnotifies(mLink.connection())) {
        const std::string_view payload = announcement->extra;
        const Json recipients = Json::parse(payload, nullptr, /*allow_exceptions=*/false);
        if (recipients.is_array()) {
            for (const Json& recipient : recipients) {
                if (recipient.is_string()) mHeard.push_back({recipient.get<std::string>(), 0});
            }
        } else {
            // A server of the version before names one recipient a payload, as it is.
            mHeard.push_back({std::string(payload), 0});
        }
        PQfreemem(announcement);
    }
}

}  // namespace brackmoor::server::postgres
