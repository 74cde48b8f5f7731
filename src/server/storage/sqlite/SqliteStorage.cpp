#include "server/storage/sqlite/SqliteStorage.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include "server/base/Refusal.h"
#include "server/storage/DamagedRecord.h"
#include "server/storage/RecordWriters.h"
#include "server/storage/sqlite/SqliteCheckpointer.h"
#include "server/storage/sqlite/SqliteSchema.h"

namespace brackmoor::server {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr std::size_t MAX_RECORD_BYTES = 256 * 1024;
constexpr std::size_t MAX_CACHED_STATEMENTS = 256;
/// Of records kept parsed, counted as their text: the parsed form takes several times as much.
constexpr std::size_t MAX_PARSED_BYTES = 4 << 20;
/// A collection with more searchable fields than this always rewrites them all: it would need too many statements.
constexpr std::size_t MAX_PARTLY_UPDATED_COLUMNS = 8;
/// Beside the writer, which writes out records too while it waits for theirs.
constexpr unsigned RECORD_WRITING_HELPERS = 2;

/// A batch whose updates were put off has met what they would have to be done for first, or one of them failed: it
/// runs again, each update done at once.
class RunsAgain : public std::runtime_error {
public:
    RunsAgain() : std::runtime_error("a batch's updates put off until its end could not wait") {}
};

struct Column {
    std::string name;
    bool numeric = false;
};

/// A collection as the schema declares it. Only these names, never a client's, are written into SQL.
struct Table {
    std::string name;
    std::vector<Column> columns;  ///< the searchable ones
    std::string selectSql;
    std::string insertSql, updateSql, deleteSql;
    /// By which searchable fields changed, one bit each: an update that leaves a field as it was leaves its
    /// indexes alone, where SQLite would rewrite every index of every field that it is given.
    std::vector<std::string> changedUpdateSql;

    const Column& column(std::string_view field) const {
        const auto found = std::ranges::find(columns, field, &Column::name);
        require(found != columns.end(), Status::BadRequest, "that field cannot be searched");
        return *found;
    }
};

Table describeTable(SQLite::Database& database, const std::string& name) {
    SQLite::Statement info(database,
                           "SELECT name, type FROM pragma_table_info(?) WHERE name NOT IN ('seq', '_id', 'doc')");
    info.bind(1, name);
    std::vector<Column> columns;
    std::string names = "doc";
    std::string slots = "?2";
    while (info.executeStep()) {
        columns.push_back({info.getColumn(0).getString(), info.getColumn(1).getString() == "REAL"});
        names += fmt::format(", \"{}\"", columns.back().name);
        slots += fmt::format(", ?{}", columns.size() + 2);
    }
    std::vector<std::string> changedUpdateSql;
    if (columns.size() <= MAX_PARTLY_UPDATED_COLUMNS) {
        for (std::size_t changed = 0; changed < std::size_t{1} << columns.size(); ++changed) {
            std::string sets = "doc = ?2";
            int index = 2;
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if ((changed >> column & 1U) != 0) sets += fmt::format(", \"{}\" = ?{}", columns[column].name, ++index);
            }
            changedUpdateSql.push_back(fmt::format("UPDATE {} SET {} WHERE _id = ?1", name, sets));
        }
    }
    return {.name = name,
            .columns = std::move(columns),
            .selectSql = fmt::format("SELECT doc FROM {} WHERE _id = ?1", name),
            .insertSql = fmt::format("INSERT INTO {} (_id, {}) VALUES (?1, {})", name, names, slots),
            .updateSql = fmt::format("UPDATE {} SET ({}) = ({}) WHERE _id = ?1", name, names, slots),
            .deleteSql = fmt::format("DELETE FROM {} WHERE _id = ?1", name),
            .changedUpdateSql = std::move(changedUpdateSql)};
}

std::string comparisonSql(const Condition& condition) {
    switch (condition.test) {
        case Condition::Test::Equal: return "= ?";
        case Condition::Test::Greater: return "> ?";
        case Condition::Test::In: break;
    }
    return fmt::format("IN ({})", fmt::join(std::vector(condition.value.size(), '?'), ","));
}

std::string searchSql(const Table& table, const Query& query) {
    std::string sql = fmt::format("SELECT doc, _id FROM {} WHERE TRUE", table.name);
    for (const Condition& condition : query.conditions) {
        sql += fmt::format(" AND \"{}\" {}", table.column(condition.field).name, comparisonSql(condition));
    }
    sql += " ORDER BY ";
    if (const auto& sort = query.sort) {
        sql += fmt::format("\"{}\" {}, ", table.column(sort->field).name, sort->descending ? "DESC" : "ASC");
    }
    return sql + "seq LIMIT ? OFFSET ?";
}

/// A value of the wrong kind for its column is bound as NULL, which matches nothing.
void bindValue(SQLite::Statement& statement, int index, const Column& column, const Json& value) {
    if (!column.numeric && value.is_string()) return statement.bind(index, value.get_ref<const std::string&>());
    if (const auto number = toNumber(value); column.numeric && number) return statement.bind(index, *number);
    statement.bind(index);
}

/// A damaged file would start and then fail at every request that touches it, so the server refuses it at once.
/// The check reads the whole file, so a process makes it once, on its first connection.
void requireSound(SQLite::Database& database, const std::filesystem::path& file) {
    static std::mutex checking;
    static std::set<std::filesystem::path> checked;
    const std::scoped_lock lock(checking);
    if (checked.contains(file)) return;

    std::string verdict = database.execAndGet("PRAGMA quick_check(1)").getString();
    if (verdict != "ok") {
        std::ranges::replace(verdict, '\n', ' ');  // so that the reason stays on one line
        throw SQLite::Exception(verdict, SQLITE_CORRUPT);
    }
    checked.insert(file);
}

SQLite::Database openDatabase(const std::filesystem::path& file) {
    try {
        SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
                                  BUSY_TIMEOUT_MS);
        database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
        requireSound(database, file);
        migrate(database);
        return database;
    } catch (const SQLite::Exception& error) {
        if (error.getErrorCode() != SQLITE_CORRUPT && error.getErrorCode() != SQLITE_NOTADB) throw;
        throw std::runtime_error(
            fmt::format("the database {} is damaged ({}): stop the server, and restore the backup that `backup` made",
                        file.string(), error.what()));
    }
}

class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file)
        : mCheckpointer(SqliteCheckpointer::of(file)), mDatabase(openDatabase(file)) {
        mCheckpointer->watch(mDatabase.getHandle());
        SQLite::Statement names(mDatabase, "SELECT name FROM sqlite_schema WHERE type = 'table'");
        while (names.executeStep()) {
            const std::string name = names.getColumn(0).getString();
            mTables.emplace(name, describeTable(mDatabase, name));
        }
    }

    std::optional<Json> read(std::string_view collection, const std::string& id) override {
        const Table& source = table(collection);
        // A record is read to be changed and written back, which keeps it again: so it is handed over, not copied,
        // and one that had to be parsed is kept only once it is written.
        if (!isWriting()) return readStored(source, id);
        std::string key = keyOf(source, id);
        std::optional<Json> record;
        if (const Update* pending = pendingUpdateOf(key)) {
            // A copy, since it is still to be written out; a batch seldom writes a record twice.
            record = pending->record;
        } else if (auto kept = mParsed.extract(key)) {
            mParsedBytes -= kept.mapped().bytes;
            record = std::move(kept.mapped().record);
        } else {
            record = readStored(source, id);
        }
        if (record) mStoredFields.insert_or_assign(std::move(key), searchableFields(source, *record));
        return record;
    }

    std::optional<std::string> readText(std::string_view collection, const std::string& id) override {
        requireNonePending(keyOf(table(collection), id));
        const auto statement = prepare(table(collection).selectSql);
        statement->bind(1, id);
        if (!statement->executeStep()) return std::nullopt;
        std::string text = statement->getColumn(0).getString();
        // Handed on unparsed, so it is checked as the library would parse it.
        if (!isJsonText(text)) failDamaged(collection, id);
        return text;
    }

    std::vector<Json> search(std::string_view collection, const Query& query) override {
        const Table& searched = table(collection);
        if (std::ranges::any_of(mPending, [&](const Update& pending) { return pending.target == &searched; }))
            throw RunsAgain();
        const auto statement = prepare(searchSql(searched, query));
        int index = 0;
        for (const Condition& condition : query.conditions) {
            // Iterating over a lone value yields that value.
            for (const Json& value : condition.value) {
                bindValue(*statement, ++index, searched.column(condition.field), value);
            }
        }
        statement->bind(++index, query.limit.value_or(-1));
        statement->bind(++index, query.skip);

        std::vector<Json> records;
        while (statement->executeStep()) {
            const SQLite::Column text = statement->getColumn(0);
            const std::string_view id = statement->getColumn(1).getText();
            const std::string_view stored = {text.getText(), static_cast<std::size_t>(text.getBytes())};
            if (query.damagedFails) {
                records.push_back(parseStored(searched.name, id, stored));
            } else if (auto found = parseFound(searched.name, id, stored)) {
                records.push_back(std::move(*found));
            }
        }
        return records;
    }

    Json insert(std::string_view collection, Json record) override {
        if (!record.contains("_id")) record["_id"] = newId();
        const Table& target = table(collection);
        requireNonePending(keyOf(target, textAt(record, "_id")));
        const std::string document = store(target, &Table::insertSql, record);
        if (isWriting()) {
            std::string key = keyOf(target, textAt(record, "_id"));
            mStoredFields.insert_or_assign(key, searchableFields(target, record));
            keepParsed(std::move(key), record, document.size());
        }
        return record;
    }

    std::string update(std::string_view collection, Json record) override {
        const Table& target = table(collection);
        if (!isWriting()) return store(target, &Table::updateSql, record);
        std::string key = keyOf(target, textAt(record, "_id"));
        requireNonePending(key);
        std::vector<Json> fields = writtenFields(target, record);
        std::string document;
        if (const auto stored = mStoredFields.find(key);
            stored != mStoredFields.end() && !target.changedUpdateSql.empty()) {
            document = storeChanged(target, record, stored->second, fields);
            stored->second = std::move(fields);
        } else {
            document = store(target, &Table::updateSql, record);
            mStoredFields.insert_or_assign(key, std::move(fields));
        }
        keepParsed(std::move(key), std::move(record), document.size());
        return document;
    }

    void updateLater(std::string_view collection, Json record, std::string& text) override {
        if (!mPuttingOff) {
            text = update(collection, std::move(record));
            return;
        }
        const Table& target = table(collection);
        std::string key = keyOf(target, textAt(record, "_id"));
        std::vector<Json> fields = writtenFields(target, record);
        std::optional<std::size_t> changed;
        if (const auto stored = mStoredFields.find(key);
            stored != mStoredFields.end() && !target.changedUpdateSql.empty()) {
            changed = changedColumns(stored->second, fields);
            stored->second = fields;
        } else {
            mStoredFields.insert_or_assign(key, fields);
        }
        forgetParsed(key);
        mPendingByKey.insert_or_assign(key, mPending.size());
        mPending.push_back({&target, std::move(key), std::move(record), {}, std::move(fields), changed, &text});
    }

    void transactBatch(const std::function<void()>& work) override {
        // The batch's records are written out together at its end, on several threads, and its rows updated then.
        try {
            mPuttingOff = true;
            transact([&] {
                work();
                updatePending();
            });
            mPuttingOff = false;
        } catch (const RunsAgain&) {
            mPuttingOff = false;
            transact(work);
        } catch (...) {
            mPuttingOff = false;
            throw;
        }
    }

    /// Only a batch whose put-off update failed at its end runs again.
    Reruns reruns() const override { return Reruns::Seldom; }

    void remove(std::string_view collection, const std::string& id) override {
        const Table& target = table(collection);
        requireNonePending(keyOf(target, id));
        forgetParsed(keyOf(target, id));
        mStoredFields.erase(keyOf(target, id));
        const auto statement = prepare(target.deleteSql);
        statement->bind(1, id);
        statement->exec();
    }

    void transact(const std::function<void()>& work) override {
        const bool outermost = sqlite3_get_autocommit(mDatabase.getHandle()) != 0;
        prepare(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested")->exec();
        if (outermost) {
            forgetParsedIfOthersWrote();
            mStoredFields.clear();
            clearPending();
        }
        const std::size_t pendingBefore = mPending.size();
        try {
            work();
            prepare(outermost ? "COMMIT" : "RELEASE nested")->exec();
        } catch (...) {
            // What was put off inside it is undone with the rest.
            mPending.resize(pendingBefore);
            mPendingByKey.clear();
            for (std::size_t index = 0; index < mPending.size(); ++index)
                mPendingByKey.insert_or_assign(mPending[index].key, index);
            mStoredFields.clear();
            // After a disk error SQLite may have rolled back already.
            mDatabase.tryExec(outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
            // What the transaction wrote is as it was before, which only the database knows.
            forgetParsed();
            throw;
        }
    }

    void backUp(const std::filesystem::path& file) override {
        SQLite::Statement vacuum(mDatabase, "VACUUM INTO ?");
        vacuum.bind(1, file.string());
        vacuum.exec();
    }

private:
    /// A cached statement on loan. Left unreset it would pin this connection to an old snapshot.
    struct Reset {
        void operator()(SQLite::Statement* statement) const { statement->tryReset(); }
    };
    using Prepared = std::unique_ptr<SQLite::Statement, Reset>;

    Prepared prepare(const std::string& sql) {
        if (mStatements.size() > MAX_CACHED_STATEMENTS) mStatements.clear();
        return Prepared(&mStatements.try_emplace(sql, mDatabase, sql).first->second);
    }

    const Table& table(std::string_view collection) const {
        const auto found = mTables.find(collection);
        require(found != mTables.end(), Status::NotFound, "no such collection");
        return found->second;
    }

    /// Parsed records are kept only while this connection writes: then nobody else can, and what it wrote itself
    /// it knows. Between its transactions others may have written, which SQLite's count of their commits tells.
    bool isWriting() const { return sqlite3_get_autocommit(mDatabase.getHandle()) == 0; }

    static std::string keyOf(const Table& table, const std::string& id) { return table.name + '/' + id; }

    /// An update put off until the end of its batch.
    struct Update {
        const Table* target;
        std::string key;
        Json record;
        std::string document;  ///< the record written out, once it is
        std::vector<Json> fields;
        std::optional<std::size_t> changed;  ///< the searchable fields that it changes; none where all are set
        std::string* text;
    };

    const Update* pendingUpdateOf(const std::string& key) const {
        const auto found = mPendingByKey.find(key);
        return found == mPendingByKey.end() ? nullptr : &mPending[found->second];
    }

    /// A row with an update put off may be read as a text or searched for, inserted or removed only after it.
    void requireNonePending(const std::string& key) const {
        if (mPendingByKey.contains(key)) throw RunsAgain();
    }

    void clearPending() {
        mPending.clear();
        mPendingByKey.clear();
    }

    static std::size_t changedColumns(const std::vector<Json>& before, const std::vector<Json>& after) {
        std::size_t changed = 0;
        for (std::size_t column = 0; column < after.size(); ++column) {
            if (before[column] != after[column]) changed |= std::size_t{1} << column;
        }
        return changed;
    }

    /// Writes out the records of the updates put off, on several threads, and updates their rows in their order.
    /// A record that is refused or a row that cannot take it runs the batch again, so that its write alone fails.
    void updatePending() {
        std::vector<const Json*> records;
        records.reserve(mPending.size());
        for (const Update& pending : mPending) records.push_back(&pending.record);
        if (!mWriters) mWriters = std::make_unique<RecordWriters>(RECORD_WRITING_HELPERS);
        try {
            mWriters->writeOut(records, [&](std::size_t index, std::string& text) {
                Update& pending = mPending[index];
                if (text.size() > MAX_RECORD_BYTES) throw RunsAgain();
                pending.document = std::move(text);
                updateRow(*pending.target, pending);
            });
        } catch (const Json::exception&) {
            throw RunsAgain();
        } catch (const SQLite::Exception& error) {
            if (error.getErrorCode() == SQLITE_CONSTRAINT) throw RunsAgain();
            throw;
        }
        for (Update& pending : mPending) {
            keepParsed(pending.key, std::move(pending.record), pending.document.size());
            *pending.text = std::move(pending.document);
        }
        clearPending();
    }

    void updateRow(const Table& target, const Update& pending) {
        const std::string id = pending.key.substr(target.name.size() + 1);
        const auto statement = prepare(pending.changed ? target.changedUpdateSql[*pending.changed] : target.updateSql);
        statement->bind(1, id);
        statement->bindNoCopy(2, pending.document);
        int index = 2;
        for (std::size_t column = 0; column < pending.fields.size(); ++column) {
            if (!pending.changed || (*pending.changed >> column & 1U) != 0)
                bindValue(*statement, ++index, target.columns[column], pending.fields[column]);
        }
        statement->exec();
    }

    void keepParsed(std::string key, Json record, std::size_t bytes) {
        forgetParsed(key);
        if (mParsedBytes + bytes > MAX_PARSED_BYTES) forgetParsed();
        mParsedBytes += bytes;
        mParsed.emplace(std::move(key), Parsed{std::move(record), bytes});
    }

    void forgetParsed(const std::string& key) {
        if (const auto found = mParsed.find(key); found != mParsed.end()) {
            mParsedBytes -= found->second.bytes;
            mParsed.erase(found);
        }
    }

    void forgetParsed() {
        mParsed.clear();
        mParsedBytes = 0;
    }

    void forgetParsedIfOthersWrote() {
        const auto version = prepare("PRAGMA data_version");
        version->executeStep();
        const std::int64_t commits = version->getColumn(0).getInt64();
        if (std::exchange(mOthersCommits, commits) != commits) forgetParsed();
    }

    std::optional<Json> readStored(const Table& source, const std::string& id) {
        const auto statement = prepare(source.selectSql);
        statement->bind(1, id);
        if (!statement->executeStep()) return std::nullopt;
        const SQLite::Column text = statement->getColumn(0);
        return parseStored(source.name, id, {text.getText(), static_cast<std::size_t>(text.getBytes())});
    }

    /// As the record holds them. One stored before the limit on their length may hold a longer text, and is read all
    /// the same, so that its owner can still shorten it.
    static std::vector<Json> searchableFields(const Table& table, const Json& record) {
        std::vector<Json> fields;
        fields.reserve(table.columns.size());
        for (const Column& column : table.columns) fields.push_back(valueAt(record, column.name));
        return fields;
    }

    /// Those of a record to be written, which must each be short enough.
    static std::vector<Json> writtenFields(const Table& table, const Json& record) {
        std::vector<Json> fields = searchableFields(table, record);
        for (std::size_t column = 0; column < fields.size(); ++column)
            requireSearchable(table.columns[column].name, fields[column]);
        return fields;
    }

    static std::string writeDocument(const Json& record) {
        std::string document = writeJson(record);
        require(document.size() <= MAX_RECORD_BYTES, Status::TooLarge, "the record is too large");
        return document;
    }

    /// Updates a row whose searchable fields were `before`, binding only those that differ. Answers the record's text.
    std::string storeChanged(const Table& target, const Json& record, const std::vector<Json>& before,
                             const std::vector<Json>& after) {
        std::string document = writeDocument(record);
        const std::size_t changed = changedColumns(before, after);
        const auto statement = prepare(target.changedUpdateSql[changed]);
        statement->bind(1, textAt(record, "_id"));
        statement->bindNoCopy(2, document);
        int index = 2;
        for (std::size_t column = 0; column < after.size(); ++column) {
            if ((changed >> column & 1U) != 0) bindValue(*statement, ++index, target.columns[column], after[column]);
        }
        execute(*statement);
        return document;
    }

    static void execute(SQLite::Statement& statement) {
        try {
            statement.exec();
        } catch (const SQLite::Exception& error) {
            require(error.getErrorCode() != SQLITE_CONSTRAINT, Status::Conflict, "such a record exists already");
            throw;
        }
    }

    /// Answers the record's text.
    std::string store(const Table& target, std::string Table::*sql, const Json& record) {
        std::string document = writeDocument(record);
        const auto statement = prepare(target.*sql);
        statement->bind(1, textAt(record, "_id"));
        statement->bindNoCopy(2, document);
        int index = 2;
        for (const Column& column : target.columns) {
            const Json& value = valueAt(record, column.name);
            requireSearchable(column.name, value);
            bindValue(*statement, ++index, column, value);
        }
        execute(*statement);
        return document;
    }

    std::shared_ptr<SqliteCheckpointer> mCheckpointer;  // first, so that it outlives the connection that it watches
    SQLite::Database mDatabase;
    std::map<std::string, Table, std::less<>> mTables;
    std::unordered_map<std::string, SQLite::Statement> mStatements;
    struct Parsed {
        Json record;
        std::size_t bytes;  ///< of its text
    };
    std::unordered_map<std::string, Parsed> mParsed;
    std::size_t mParsedBytes = 0;
    /// The searchable fields of the rows that this transaction has read or written, as the rows hold them.
    std::unordered_map<std::string, std::vector<Json>> mStoredFields;
    std::int64_t mOthersCommits = -1;
    bool mPuttingOff = false;  ///< in a batch, whose updates wait for its end
    std::vector<Update> mPending;
    std::unordered_map<std::string, std::size_t> mPendingByKey;  ///< the last of each row's
    std::unique_ptr<RecordWriters> mWriters;                     ///< made for the first batch
};

}  // namespace

std::unique_ptr<Storage> openSqliteStorage(const std::filesystem::path& dataFolder) {
    return std::make_unique<SqliteStorage>(dataFolder / DATABASE_FILE);
}

}  // namespace brackmoor::server
