#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace brackmoor {

/// A synchronous connection to an SQL database file; a file may have several. Every failure throws.
class Database {
public:
    /// A statement's parameter. All are bound as text, numbers in plain decimal.
    struct Value {
        Value(std::string value) : text(std::move(value)) {}
        Value(std::string_view value) : text(value) {}
        Value(const char* value) : text(value) {}
        Value(std::integral auto value) : text(std::to_string(value)) {}
        Value(double value);

        std::string text;
    };

    /// Values by column name. NULL reads as the empty text.
    using Row = std::map<std::string, std::string, std::less<>>;

    /// Opens the file, making an empty database if there is none.
    explicit Database(const std::filesystem::path& file);
    /// For the constructor below.
    struct InMemoryCopy {};
    /// A copy in memory of a file that is only read, such as one in a folder that cannot be written to. The copy takes
    /// writes, which are lost with it. A file that cannot be read throws.
    Database(const std::filesystem::path& file, InMemoryCopy);
    ~Database();

    /// Copies `seed` to `file` unless that exists. An interrupted copy leaves no half-made file behind.
    static void seed(const std::filesystem::path& seed, const std::filesystem::path& file);

    /// The verdict of a quick integrity check, "ok" for a sound file. The check only reads: even a log left beside
    /// the file is not written back into it. A file that is no database at all throws.
    static std::string checkIntegrity(const std::filesystem::path& file);

    /// A table or column name as it may stand in a statement.
    static std::string quote(std::string_view name);

    /// Runs one statement, whose `?` marks take the parameters in order, and answers the rows that it selects.
    std::vector<Row> execute(const std::string& statement, const std::vector<Value>& parameters = {});

    /// Runs `work` as one transaction: if it throws, or the process dies meanwhile, none of its statements count.
    void transact(const std::function<void()>& work);

    std::vector<std::string> listTables();

    /// In the table's order; none when there is no such table.
    std::vector<std::string> listColumns(std::string_view table);

private:
    std::unique_ptr<SQLite::Database> mConnection;
};

}  // namespace brackmoor
