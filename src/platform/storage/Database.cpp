/*
 * Runs SQL through SQLiteCpp, and turns parameters and results into text on the way in and out.
 * Both constructors leave an open connection in `mConnection`, which `execute` and `transact`
 * share; the table and column lists are queries through `execute`. `seed` and `checkIntegrity` are
 * static and work on a file without that connection, so `seed` belongs before the file is first
 * opened.
 */
#include "platform/storage/Database.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

// Columns that share a name fall together and the last one wins: a join that selects two columns
// called `id` keeps one value unless they are given aliases.
Database::Row readRow(SQLite::Statement& statement) {
    Database::Row row;
    for (int column = 0; column < statement.getColumnCount(); ++column)
        row[statement.getColumnName(column)] = statement.getColumn(column).getString();
    return row;
}

std::vector<std::string> namesOf(const std::vector<Database::Row>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const auto& row : rows) names.push_back(row.at("name"));
    return names;
}

/// As SQLite takes a file's name with options after it.
std::string uriOf(const std::filesystem::path& file, std::string_view options) {
    // A `?`, `#` or `%` in the path would otherwise be read as part of the URI's syntax. "/data/my
    // game.db" with "mode=ro" becomes "file:/data/my%20game.db?mode=ro".
    std::string uri = "file:";
    for (const char character : std::filesystem::absolute(file).string()) {
        // The cast matters for bytes above 127: a negative `char` is not a valid argument for
        // `isalnum`.
        const bool isPlain = std::isalnum(static_cast<unsigned char>(character)) || std::strchr("/._-~", character);
        uri += isPlain ? std::string(1, character) : fmt::format("%{:02X}", static_cast<unsigned char>(character));
    }
    return uri + '?' + std::string(options);
}

}  // namespace

Database::Value::Value(double value) {
    // Fixed notation has no exponent, so 1e21 is written as a 1 with 21 zeros. Tiny numbers take
    // the most room: 5e-324 needs 326 characters, and a minus sign one more.
    constexpr int LONGEST_PLAIN_DOUBLE = 330;
    std::array<char, LONGEST_PLAIN_DOUBLE> digits{};
    text.assign(digits.data(), std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ptr);
}

Database::Database(const std::filesystem::path& file) {
    try {
        mConnection = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                         BUSY_TIMEOUT_MS);
        // Statements run inside frames. With a write-ahead log they need not wait for the disk, and a crash
        // still cannot corrupt the file.
        mConnection->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    } catch (const SQLite::Exception& error) {
        fail(fmt::format("Cannot open the database {}: {}", file.string(), error.what()));
    }
}

// A file with a write-ahead log is read through the log's index, which a folder that cannot be written to may lack;
// then the file is read as it stands, without what the log still holds.
Database::Database(const std::filesystem::path& file, InMemoryCopy) {
    std::string failure;
    for (const char* options : {"mode=ro", "immutable=1"}) {
        try {
            // Made anew for the second attempt, so that nothing of a failed first copy remains in
            // it.
            mConnection = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
            SQLite::Database source(uriOf(file, options), SQLite::OPEN_READONLY | SQLite::OPEN_URI, BUSY_TIMEOUT_MS);
            SQLite::Backup(*mConnection, source).executeStep();
            // The copy is checked, not the file, and a bad verdict leads to the next attempt just
            // as an exception does. If both fail, the message carries the second reason.
            const std::string verdict = mConnection->execAndGet("PRAGMA quick_check(1)").getString();
            if (verdict == "ok") return;
            failure = verdict;
        } catch (const SQLite::Exception& error) {
            failure = error.what();
        }
    }
    fail(fmt::format("Cannot read the database {}: {}", file.string(), failure));
}

// Defined here because the header only declares `SQLite::Database`, and `unique_ptr` needs the
// whole type to delete it.
Database::~Database() = default;

void Database::seed(const std::filesystem::path& seed, const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) return;
    // A log that outlived its database would be replayed into the new one.
    std::filesystem::remove(file.string() + "-wal");
    // The seed is read first, so one that cannot be read throws before `file` comes into being.
    writeFile(file, readFile(seed));
}

std::string Database::checkIntegrity(const std::filesystem::path& file) {
    try {
        SQLite::Database reader(file.string(), SQLite::OPEN_READONLY, BUSY_TIMEOUT_MS);
        SQLite::Statement check(reader, "PRAGMA quick_check(1)");
        // Without a row the answer is still something other than "ok", so callers can compare with
        // that alone.
        return check.executeStep() ? check.getColumn(0).getString() : std::string("no verdict");
    } catch (const SQLite::Exception& error) {
        fail(fmt::format("Cannot read the database {}: {}", file.string(), error.what()));
    }
}

std::string Database::quote(std::string_view name) {
    std::string quoted = "\"";
    // A quote inside the name is doubled: a"b becomes "a""b". Names need this because a `?` can
    // stand only for a value.
    for (const char character : name) quoted.append(character == '"' ? 2 : 1, character);
    return quoted + '"';
}

std::vector<Database::Row> Database::execute(const std::string& statement, const std::vector<Value>& parameters) {
    SQLite::Statement query(*mConnection, statement);
    // SQLite treats a parameter without a value as NULL, so a missing one would otherwise pass
    // unnoticed. Nothing has run yet at this point.
    if (query.getBindParameterCount() != std::ssize(parameters))
        fail(fmt::format("[Database::execute] {} values for: {}", parameters.size(), statement));
    // SQLite counts parameters from 1, hence the increment before use.
    for (int index = 0; const auto& parameter : parameters) query.bind(++index, parameter.text);

    // Stepping is also what runs a statement that selects nothing; an INSERT is done after the
    // first step and answers no rows.
    std::vector<Row> rows;
    while (query.executeStep()) rows.push_back(readRow(query));
    return rows;
}

void Database::transact(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through `work`. Calls must not be nested, as SQLite refuses a BEGIN inside a
    // transaction.
    SQLite::Transaction transaction(*mConnection, SQLite::TransactionBehavior::IMMEDIATE);
    // An exception from here skips the commit, and the destructor of `transaction` rolls back.
    work();
    transaction.commit();
}

std::vector<std::string> Database::listTables() {
    return namesOf(execute("SELECT name FROM sqlite_master WHERE type = 'table'"));
}

std::vector<std::string> Database::listColumns(std::string_view table) {
    return namesOf(execute("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}));
}

}  // namespace brackmoor
