/*
 * Runs the database wrapper on real files in temporary folders and checks binding, seeding and the
 * handling of a damaged file. Results are compared as rows that map column names to text, whatever
 * was bound. Several connections are opened on one file, so a change made through one must be
 * visible through another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/storage/Database.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
namespace {

using namespace testing;

TEST(Database, BindsEverythingAsPlainTextAndSharesItsFile) {
    const TemporaryFolder folder;
    Database writer(folder / "profile.db");
    Database reader(folder / "profile.db");
    writer.execute("CREATE TABLE main (name, gold, time, share, unset)");
    // Numbers arrive as plain text: 1.78e12 is written out without an exponent, and the quote and
    // the semicolon in the name stay data. The null is read back as an empty text.
    writer.execute("INSERT INTO main VALUES (?, ?, ?, ?, NULL)", {"'); DROP TABLE main; --", -5, 1.78e12, 0.25});

    EXPECT_THAT(reader.execute("SELECT *, typeof(gold) AS type FROM main"),
                ElementsAre(Database::Row{{"name", "'); DROP TABLE main; --"},
                                          {"gold", "-5"},
                                          {"time", "1780000000000"},
                                          {"share", "0.25"},
                                          {"unset", ""},
                                          {"type", "text"}}));
    EXPECT_THAT(reader.listTables(), ElementsAre("main"));

    // The column name contains quotes itself and must come back from listColumns unchanged.
    writer.execute("ALTER TABLE main ADD " + Database::quote("odd \"one\""));
    EXPECT_THAT(reader.listColumns("main"), ElementsAre("name", "gold", "time", "share", "unset", "odd \"one\""));
    EXPECT_THAT(reader.listColumns("absent"), IsEmpty());
    EXPECT_ANY_THROW(writer.execute("SELECT * FROM absent"));
    // A placeholder without a value must throw; were it taken as null, the gold would be wiped
    // silently.
    EXPECT_ANY_THROW(writer.execute("UPDATE main SET gold = ?"));
}

TEST(Database, TheSeedNeverReplacesAWorkingFile) {
    const TemporaryFolder folder;
    // The seed does not exist yet, and the failed attempt must leave no half-made file behind.
    EXPECT_ANY_THROW(Database::seed(folder / "seed.db", folder / "work/profile.db"));
    EXPECT_THAT(listFolder(folder / "work"), IsEmpty());

    Database(folder / "seed.db").execute("CREATE TABLE main AS SELECT '1' AS gold");
    Database::seed(folder / "seed.db", folder / "work/profile.db");
    Database(folder / "work/profile.db").execute("UPDATE main SET gold = '2'");
    // The working file now holds 2 and the seed still 1, so a second seeding that copied again
    // would show.
    Database::seed(folder / "seed.db", folder / "work/profile.db");
    EXPECT_EQ(Database(folder / "work/profile.db").execute("SELECT gold FROM main").at(0).at("gold"), "2");
}

TEST(Database, ACorruptFileIsNamedAndLeftAsItIs) {
    const TemporaryFolder folder;
    const std::string garbage(4096, 'x');
    writeFile(folder / "profile.db", garbage);
    // Opening alone must fail, with the file's name in the message, and the garbage must still be
    // there afterwards.
    EXPECT_THAT([&] { Database database(folder / "profile.db"); },
                ThrowsMessage<std::exception>(HasSubstr("profile.db")));
    EXPECT_EQ(readFile(folder / "profile.db"), garbage);
}

}  // namespace
}  // namespace brackmoor
