/*
 * Saves and reloads a player's profile through a real database file, then does the same after the
 * file has been changed, damaged, locked or cut off in the middle of a write. A typical test
 * alters the owner in memory, lets the manager save, and calls restart(), so the assertions see
 * what came back from disk. A second Database opened on mFile plays the part of another program
 * that edits, holds or inspects the same tables. Failed saves are counted by
 * getUncaughtErrorCount(), while a profile that cannot be opened throws from the constructor of
 * ProfileDatabase.
 */
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/model/rules/PortraitDef.h"
#include "game/userdata/ProfileTest.h"
#include "game/utils/TimerUtil.h"
#include "platform/core/Error.h"
#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

using ProfileStorage = ProfileTest;

TEST_F(ProfileStorage, ANewPlayerHasTheDefaults) {
    EXPECT_TRUE(owner().getIsOwner());
    EXPECT_EQ(owner().getName(), "PLAYER");
    EXPECT_EQ(owner().getCurrentLevelSku(), "level_01");
    EXPECT_EQ(owner().getLives(), 5);
    EXPECT_EQ(owner().getElo(), 1000);
    EXPECT_EQ(owner().getAvailablePortraitsToString(), "portrait_01");
    // Deck indexes start at zero and the default names count from one, so index 4 is DECK 5.
    EXPECT_EQ(owner().getDeckName(4), "DECK 5");
}

TEST_F(ProfileStorage, EveryColumnSurvivesARestart) {
    // The values differ from a new player's, so a column that is skipped shows up as a mismatch.
    // The quote and semicolon in the name must be stored as text, not run as SQL, and Ё must keep
    // its bytes. matchesPlayed is 28 although 13 + 14 is 27, so a total worked out from wins and
    // losses would fail.
    const Database::Row stored{{"accountId", "a1"},
                               {"extId", "77"},
                               {"playerName", "o'; drop table main; --"},
                               {"date", std::to_string(Clock::now())},
                               {"currentLevelSku", "level_03"},
                               {"gold", "11"},
                               {"exp", "12"},
                               {"collection", "unit_01:7,unit_12:1"},
                               {"deck_00", "unit_01:1"},
                               {"deck_01", "unit_01:2"},
                               {"deck_02", "unit_12:1"},
                               {"deck_03", "unit_100:1"},
                               {"deck_04", "attach_04:1"},
                               {"deck_05", "action_11:1"},
                               {"selectedDeckIndex", "5"},
                               {"selectedDeckIndexPvP", "3"},
                               {"deckNames", "deck_00:A,deck_01:B,deck_02:C,deck_03:D,deck_04:Ё"},
                               {"flags", "chat:0,"},
                               {"boosts", "boost_01:3"},
                               {"lives", "0"},
                               {"lostLiveTimeMS", "1780315100000"},
                               {"decksPurchasedAmount", "1"},
                               {"elo", "990"},
                               {"matchesLost", "13"},
                               {"matchesWon", "14"},
                               {"matchesPlayed", "28"},
                               {"comicsRead", "map_01"},
                               {"highestMapUnlockedIndex", "2"},
                               {"availablePortraits", "portrait_01,portrait_02"},
                               {"currentPortraitSku", "portrait_02"}};
    manager().getDatabase()->writeProfile({stored.begin(), stored.end()});
    restart();
    // With the row deleted after the load, what is read below can only have been written from the
    // owner in memory. The save must therefore also cope with an empty table.
    Database(mFile).execute("DELETE FROM main");
    manager().persistenceSaveData();
    EXPECT_EQ(manager().getDatabase()->readProfile(), stored);
}

TEST_F(ProfileStorage, ASaverWritesOnlyItsOwnField) {
    owner().setGold(40);
    owner().setName("Ivan");
    // Only the name is saved here. Gold stays at 40 in memory, and the restart brings back the 0
    // of the file.
    manager().updatePlayerName();
    restart();
    EXPECT_EQ(owner().getName(), "ivan");
    EXPECT_EQ(owner().getGold(), 0);
}

TEST_F(ProfileStorage, AnOlderFileGainsTheColumnsThatItLacks) {
    Database(mFile).execute("DROP TABLE main");
    // The table now has one column, named in upper case; SQLite ignores case in column names, so
    // it must still load as gold.
    Database(mFile).execute("CREATE TABLE main AS SELECT '30' AS GOLD");
    restart();
    // exp has no column in the table made above, so its value survives only if the column was
    // added by the time of the save.
    owner().setExp(120);
    manager().persistenceSaveData();
    restart();
    EXPECT_EQ(owner().getGold(), 30);
    EXPECT_EQ(owner().getExp(), 120);
}

TEST_F(ProfileStorage, GarbageInTheColumnsLoadsAsTheDefaults) {
    for (const char* garbage : {"\xff\xfe:,:,::", "1e300", "-2147483648", "level_-5", "NaN"}) {
        // The record supplies the real column names; then one piece of garbage replaces all the
        // values at once, so each round loads a row without a single usable field.
        ProfileRecord record = owner().persistenceBuildData();
        for (auto& [key, value] : record) value = garbage;
        manager().getDatabase()->writeProfile(record);
        restart();
        // Runs the per-frame work, such as the regrowth of lives, on times that were loaded from
        // garbage.
        manager().onEnterFrame();
        EXPECT_EQ(owner().getCurrentLevelSku(), "level_01") << garbage;
        EXPECT_EQ(owner().getLives(), 5) << garbage;
        EXPECT_EQ(owner().getSelectedDeckIndex(), 0) << garbage;
        EXPECT_EQ(owner().getCurrentPortraitBGImageName(), "frame_plain") << garbage;
    }
    EXPECT_EQ(getUncaughtErrorCount(), 0);
}

TEST_F(ProfileStorage, AnUnknownPortraitFallsBackToTheFirstAndIsSavedSo) {
    owner().setCurrentPortraitSku("portrait_99");
    manager().updateCurrentPortraitSku();
    restart();
    // No save is called between the two restarts, so portrait_01 must reach the file through the
    // load or this lookup.
    EXPECT_EQ(owner().getCurrentPortraitDef()->getIndex(), 0);
    restart();
    EXPECT_EQ(owner().getCurrentPortraitSku(), "portrait_01");
}

TEST_F(ProfileStorage, ADamagedFileIsRefusedAndKept) {
    manager().persistenceSaveData();
    close();
    const std::string sound = readFile(mFile);
    const std::size_t half = sound.size() / 2;
    // The three cases are plain text, a file cut in half, and one of full length whose second half
    // is overwritten. The last still has a sound header, so a look at the first bytes would not
    // reveal the damage.
    for (const auto& damaged : {std::string("not a database at all"), sound.substr(0, half),
                                sound.substr(0, half) + std::string(half, 'x')}) {
        writeFile(mFile, damaged);
        EXPECT_THROW(make<ProfileDatabase>(mFile, mSeed), std::exception);
        // Refusal must leave the bytes as they were: the file is neither repaired nor replaced
        // from the seed.
        EXPECT_EQ(readFile(mFile), damaged);
    }
}

// A game killed between a save and the next checkpoint leaves the save in the log beside the file.
TEST_F(ProfileStorage, ADamagedFileIsKeptEvenBesideALog) {
    manager().persistenceSaveData();
    close();
    const auto log = mFile.string() + "-wal";
    const auto keptLog = mFolder / "kept-wal";
    {
        Database game(mFile);
        // Keeps SQLite from moving the log into the file by itself, so the update stays in the
        // log.
        game.execute("PRAGMA wal_autocheckpoint = 0");
        game.execute("UPDATE main SET gold = '77'");
        // Copied while the connection is open, because the last connection to close writes the log
        // into the file and deletes it.
        std::filesystem::copy_file(log, keptLog);
    }
    writeFile(mFile, "not a database at all");
    std::filesystem::copy_file(keptLog, log, std::filesystem::copy_options::overwrite_existing);

    EXPECT_THROW(make<ProfileDatabase>(mFile, mSeed), std::exception);
    // Lets go of what the failed construction left behind before the bytes are compared, since
    // closing a connection can still write to the file.
    releaseUnreferencedObjects();
    EXPECT_TRUE(readFile(mFile) == "not a database at all");
}

TEST_F(ProfileStorage, ALockedFileIsReportedAndTheNextSaveMakesUpForIt) {
    owner().setGold(40);
    // The outer connection holds its transaction open while the callback runs, so the save inside
    // meets a lock. The error is counted and does not reach the test.
    Database(mFile).transact([] { manager().persistenceSaveData(); });
    EXPECT_EQ(getUncaughtErrorCount(), 1);
    manager().persistenceSaveData();
    restart();
    EXPECT_EQ(owner().getGold(), 40);
}

TEST_F(ProfileStorage, AFullDiskIsReportedAndCostsOnlyThatSave) {
    owner().setGold(40);
    manager().persistenceSaveData();

    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // Only the soft limit drops to 0; an unprivileged process could not raise a lowered hard limit
    // again.
    const rlimit full{.rlim_cur = 0, .rlim_max = roomy.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. It must be ignored
    // before the limit is set, so that the write returns an error instead.
    const auto onFull = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    owner().setGold(50);
    manager().persistenceSaveData();
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, onFull);

    EXPECT_EQ(getUncaughtErrorCount(), 1);
    restart();
    EXPECT_EQ(owner().getGold(), 40);
}

TEST_F(ProfileStorage, AProcessKilledWhileSavingLeavesAWholeProfile) {
    constexpr std::size_t NAME_LENGTH = 20'000;  // spreads the row over several pages of the file
    // Ties the name to the gold: 27 gives 27 % 26 = 1, a name made of the letter b. A name from
    // another save than the gold is then noticed.
    const auto nameFor = [](int gold) { return std::string(NAME_LENGTH, static_cast<char>('a' + gold % 26)); };
    const auto saveNext = [&] {
        owner().addGold(1);
        owner().setExp(owner().getGold());
        owner().setName(nameFor(owner().getGold()));
        manager().persistenceSaveData();
    };

    for (int round = 0; round < 15; ++round) {
        const int goldBefore = owner().getGold();
        // The database is closed before the fork, since an SQLite connection must not be carried
        // into a child process.
        close();
        std::array<int, 2> saving{};
        ASSERT_EQ(pipe(saving.data()), 0);
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            guarded([&] {
                restart();
                saveNext();
                ::close(saving[1]);
                while (true) saveNext();
            });
            // Ends the child without exit handlers and keeps it from running on into the parent's
            // half of the loop.
            _exit(1);
        }
        ::close(saving[1]);
        char nothing = 0;
        // The parent has closed its own write end, so read returns 0 once the child closes the
        // other, after its first save. One whole save is thus on disk before the kill.
        EXPECT_EQ(read(saving[0], &nothing, 1), 0);
        ::close(saving[0]);
        // The delay grows from 0 to 14 * 700 = 9,800 microseconds, so the kills land at different
        // points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
        kill(game, SIGKILL);
        // Waits until the child is gone, and its file locks with it, before the file is opened
        // again.
        waitpid(game, nullptr, 0);

        restart();
        EXPECT_GT(owner().getGold(), goldBefore);
        EXPECT_EQ(owner().getExp(), owner().getGold());
        // Compared inside EXPECT_TRUE, so a mismatch does not print two names of 20,000 letters.
        EXPECT_TRUE(owner().getName() == nameFor(owner().getGold()));
    }
}

TEST_F(ProfileStorage, FriendsAreRememberedForADay) {
    const auto waitHours = [](double hours) { Clock::useVirtualTime(Clock::now() + TimerUtil::hourToMs(hours)); };
    EXPECT_EQ(manager().getExtIdsThatReceivedLivesRequests(), "");
    // The empty entry between the commas is dropped, so two rows are stored.
    manager().updateLifeSent("7,,8");
    manager().updateLifeRequested("9,7");
    waitHours(23);
    manager().updateLifeRequested("9");
    EXPECT_THAT(manager().getExtIdsThatReceivedLives(), ElementsAre("7", "8"));
    // Requests keep repeats in the order they were made: 9 and 7 at the start, 9 again after 23
    // hours.
    EXPECT_EQ(manager().getExtIdsThatReceivedLivesRequests(), "9,7,9");

    waitHours(1.5);
    EXPECT_THAT(manager().getExtIdsThatReceivedLives(), ElementsAre());
    // At 24.5 hours the ids are no longer returned, yet both rows are still in the table; at 25.5
    // hours the rows are gone too.
    EXPECT_EQ(Database(mFile).execute("SELECT * FROM livesSent").size(), 2U);
    waitHours(1);
    EXPECT_THAT(manager().getExtIdsThatReceivedLives(), ElementsAre());
    EXPECT_EQ(Database(mFile).execute("SELECT * FROM livesSent").size(), 0U);
}

}  // namespace
}  // namespace brackmoor
