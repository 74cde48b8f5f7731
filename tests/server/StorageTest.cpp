#include <gtest/gtest.h>

#include "platform/storage/TemporaryFolder.h"
#include "server/base/Refusal.h"
#include "server/storage/SqliteStorage.h"

namespace brackmoor {
namespace {

using server::Json;

// The writer keeps the records that it reads and writes parsed. What it keeps must never outlive a write that was
// undone, nor miss one made by another connection, such as an operator's command.
TEST(ServerStorage, AWriterSeesWhatIsStoredAfterUndoneWritesAndOthersWrites) {
    const TemporaryFolder folder;
    const auto writer = server::openSqliteStorage(folder.getPath());
    const auto other = server::openSqliteStorage(folder.getPath());
    writer->insert("config", {{"_id", "one"}, {"value", 1}});
    const auto valueInTransaction = [&] {
        int value = 0;
        writer->transact([&] { value = writer->read("config", "one")->at("value").get<int>(); });
        return value;
    };
    EXPECT_EQ(valueInTransaction(), 1);

    writer->transact([&] {
        EXPECT_THROW(writer->transact([&] {
            writer->update("config", {{"_id", "one"}, {"value", 2}});
            throw server::Refusal(server::Status::Conflict, "refused");
        }),
                     server::Refusal);
        EXPECT_EQ(writer->read("config", "one")->at("value"), 1);
    });
    EXPECT_EQ(valueInTransaction(), 1);

    other->update("config", {{"_id", "one"}, {"value", 3}});
    EXPECT_EQ(valueInTransaction(), 3);

    writer->transact([&] { writer->remove("config", "one"); });
    writer->transact([&] { EXPECT_FALSE(writer->read("config", "one")); });
}

}  // namespace
}  // namespace brackmoor
