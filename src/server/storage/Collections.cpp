/*
 * Holds the table of collections and turns it into SQL and into the lists of fields that a player
 * may search by. releasesSql walks the table in order: a collection whose release lies in the
 * asked range is created whole, an older one gets just the columns and indexes that the range
 * adds, and a newer one is skipped. Spelling of names, types and field access comes from the
 * Dialect, so one walk serves each database. searchableByPlayers builds its lookup from the same
 * table on first use.
 */
#include "server/storage/Collections.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace brackmoor::server::collections {
namespace {

using enum Kind;

// Release 1 is the first schema, release 2 added `fileParts`, release 3 the players of a match, release 4 the match
// and the addressee of a chat line.
const std::vector<Collection> TABLE = {
    {"accounts",
     {{.name = "credentials.open_udid", .unique = true, .serversOwn = true},
      {.name = "credentials.fb_uid", .unique = true},
      {"profile.playerName"},
      {"profile.elo", Number},
      {"profile.matchesPlayed", Number}},
     {{"accountsByName", {"profile.playerName"}},
      {.name = "ranking",
       .fields = {"profile.elo"},
       .descending = true,
       .onlyWherePositive = "profile.matchesPlayed"}}},
    {"sessions", {{"uid"}}, {{"sessionsByOwner", {"uid"}}}},

    {"matches",
     {{"status"},
      {"currentTimeMS", Number},
      {.name = "u1.uid", .serversOwn = true, .release = 3},
      {.name = "u2.uid", .serversOwn = true, .release = 3}},
     {{"matchesByStatus", {"status", "currentTimeMS"}},
      {.name = "matchesByPlayers", .fields = {"u1.uid", "u2.uid"}, .release = 3}}},
    {"chats",
     {{.name = "matchId", .release = 4}, {.name = "destUid", .serversOwn = true, .release = 4}},
     {{.name = "chatsByAddressee", .fields = {"destUid", "matchId"}, .release = 4}}},

    {"levelsScore", {{"uid"}, {"levelSku"}, {"score", Number}}, {{"scoresByOwner", {"uid", "levelSku"}}}},
    {.name = "notifications", .fields = {{"uid"}, {"reqId"}, {"type", Number}}, .uniqueTogether = {"uid", "reqId"}},
    {.name = "mapsProgress", .fields = {{"uid"}, {"senderFBId"}}, .uniqueTogether = {"uid", "senderFBId"}},
    {"gifts", {{.name = "uid", .unique = true}}},

    {"cardsDeleted", {{"uid"}}, {{"cardsDeletedByOwner", {"uid"}}}},
    {"uncaughtErrors", {{"uid"}}, {{"uncaughtErrorsByOwner", {"uid"}}}},
    {"userActions"},
    {"goldPacksPurchased"},

    {"config"},
    {"gameInfo", {{.name = "platform", .unique = true}}},
    {"news", {{.name = "platform", .unique = true}}},
    {"weeklyOffers"},
    {"hourlyOffers", {{"startTime", Number}}},
    {"assetsVersions", {{"v"}}},

    {"socialUsers", {{.name = "login", .unique = true}}},
    {"socialSessions", {{"uid"}}, {{"socialSessionsByOwner", {"uid"}}}},
    {.name = "socialNamings", .fields = {{"uid"}, {"named"}}, .uniqueTogether = {"uid", "named"}},
    {"socialRequests", {{"recipient"}}, {{"socialRequestsByRecipient", {"recipient"}}}},
    {"socialPosts"},

    {.name = "fileParts", .release = 2},
};

// Both ends count: the range 2 to 4 takes in 2, 3 and 4.
bool inRange(int release, int first, int last) {
    return release >= first && release <= last;
}

std::string columnSql(const Dialect& dialect, const Field& field) {
    return fmt::format("{} {}{}", dialect.name(field.name), field.kind == Number ? dialect.number : dialect.text,
                       field.unique ? " UNIQUE" : "");
}

// A given order is repeated after each name, because in SQL it applies to one column at a time.
std::string namesSql(const Dialect& dialect, const std::vector<std::string_view>& names, std::string_view order = {}) {
    std::vector<std::string> spelt;
    for (const std::string_view name : names) {
        spelt.push_back(order.empty() ? dialect.name(name) : fmt::format("{} {}", dialect.name(name), order));
    }
    return fmt::format("{}", fmt::join(spelt, ", "));
}

// For ranking this gives an index over profile.elo in the dialect's descending order, with a
// condition that profile.matchesPlayed is above 0, so accounts without a match stay out of it.
std::string indexSql(const Dialect& dialect, const Collection& collection, const Index& index) {
    std::string sql = fmt::format("CREATE INDEX {} ON {} ({})", dialect.name(index.name), dialect.name(collection.name),
                                  namesSql(dialect, index.fields, index.descending ? dialect.descending : ""));
    if (!index.onlyWherePositive.empty()) sql += fmt::format(" WHERE {} > 0", dialect.name(index.onlyWherePositive));
    return sql + ";\n";
}

std::string createSql(const Dialect& dialect, const Collection& collection, int last) {
    // The doubled braces come out as a literal {record}, which stays in the statement as a
    // placeholder.
    std::string sql = fmt::format("CREATE TABLE {} ({{record}}", dialect.name(collection.name));
    for (const Field& field : collection.fields) {
        // Fields of later releases are left to addedSql: chats created at release 1 has neither
        // matchId nor destUid, and gains both in the step to release 4.
        if (field.release <= last) sql += ", " + columnSql(dialect, field);
    }
    // This rule carries no release and is written only with a new table, so the fields it names
    // must belong to the collection from its first release.
    if (!collection.uniqueTogether.empty())
        sql += fmt::format(", UNIQUE ({})", namesSql(dialect, collection.uniqueTogether));
    return sql + ");\n";
}

/// Fields that come to a collection after it: each is filled in from the records already stored.
std::string addedSql(const Dialect& dialect, const Collection& collection, int first, int last) {
    std::string sql;
    std::vector<std::string> filled;
    for (const Field& field : collection.fields) {
        if (!inRange(field.release, first, last)) continue;
        // Neither database adds a unique column to a table that has rows; such a rule needs an index.
        if (field.unique) throw std::logic_error(fmt::format("{} cannot come unique", field.name));
        sql += fmt::format("ALTER TABLE {} ADD COLUMN {};\n", dialect.name(collection.name), columnSql(dialect, field));
        // Gathered so that a single UPDATE, after the ALTER statements, fills the new columns: for
        // matches at release 3, u1.uid and u2.uid together.
        filled.push_back(fmt::format("{} = {}", dialect.name(field.name), dialect.fieldOf(field.name, field.kind)));
    }
    // Without new fields the SET list would be empty, which is not valid SQL; the collection then
    // gets no statement here.
    if (!filled.empty())
        sql += fmt::format("UPDATE {} SET {};\n", dialect.name(collection.name), fmt::join(filled, ", "));
    return sql;
}

}  // namespace

const std::vector<Collection>& all() {
    return TABLE;
}

std::span<const std::string_view> searchableByPlayers(std::string_view collection) {
    // Built once, on the first call, and kept until the program ends, so the spans handed out stay
    // valid.
    static const auto BY_COLLECTION = [] {
        std::map<std::string_view, std::vector<std::string_view>, std::less<>> searchable;
        for (const Collection& each : TABLE) {
            std::vector<std::string_view>& names = searchable[each.name];
            for (const Field& field : each.fields) {
                // For chats this keeps matchId alone, since destUid is the server's own.
                if (!field.serversOwn) names.push_back(field.name);
            }
        }
        return searchable;
    }();
    const auto found = BY_COLLECTION.find(collection);
    if (found == BY_COLLECTION.end()) return {};
    return found->second;
}

std::string releasesSql(const Dialect& dialect, int first, int last) {
    std::string sql;
    for (const Collection& collection : TABLE) {
        if (collection.release > last) continue;
        // After the check above, false means that the collection is older than first, so its table
        // already exists.
        const bool made = inRange(collection.release, first, last);
        sql += made ? createSql(dialect, collection, last) : addedSql(dialect, collection, first, last);
        // Indexes come after the table and its added columns, since their statements name both.
        for (const Index& index : collection.indexes) {
            // A new table takes its indexes up to last, an existing one just those of the range.
            // From 1 to 4, matches is created together with matchesByPlayers; from 4 to 4 it gets
            // nothing, because release 3 already brought that index.
            if (made ? index.release <= last : inRange(index.release, first, last)) {
                sql += indexSql(dialect, collection, index);
            }
        }
    }
    return sql;
}

}  // namespace brackmoor::server::collections
