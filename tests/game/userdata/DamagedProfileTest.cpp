/*
 * Runs the game as a process of its own on a storage folder and checks what becomes of the profile
 * when saving goes wrong: a kill in the middle of a save, a file that is no database, and a folder
 * that cannot be written. The tests steer the process with text commands and compare the profile
 * it reports, or the bytes of the file, before and after. One helper times the kill by the first
 * write to a file, the other makes a folder read-only.
 */
#include <optional>

#include <gmock/gmock.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"

namespace brackmoor {
namespace {

/// Sees the writes to a file, from now on.
class WriteWatch {
public:
    // The file must exist by now, since inotify cannot watch a missing path; the queue would then
    // stay empty and awaitWrite() would time out.
    explicit WriteWatch(const std::filesystem::path& file) { inotify_add_watch(mQueue, file.c_str(), IN_MODIFY); }
    ~WriteWatch() { close(mQueue); }

    // True only if a write was seen: poll answers 0 when the 30 seconds run out and -1 on an
    // error. The event is left in the queue, so a further call returns at once.
    bool awaitWrite() const {
        constexpr int PATIENCE_MS = 30'000;
        pollfd request{.fd = mQueue, .events = POLLIN, .revents = 0};
        return poll(&request, 1, PATIENCE_MS) == 1;
    }

private:
    // Closed on exec, so that a game started later does not inherit the queue.
    int mQueue = inotify_init1(IN_CLOEXEC);
};

/// Makes a folder read-only for this process and those it starts, as a read-only file system would, even for root.
class ReadOnlyView {
public:
    explicit ReadOnlyView(const std::filesystem::path& folder) : mFolder(folder) {
        // The order matters. A mount namespace of its own comes first, then private propagation,
        // so that nothing reaches the rest of the machine. Binding the folder onto itself makes it
        // a mount point, which the last call can then turn read-only without touching the file
        // system around it. The first refusal, as for a user without the rights, ends the chain
        // and leaves mMade false.
        mMade = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyView() {
        // Detaching works even while something still uses the folder.
        if (mMade) umount2(mFolder.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ReadOnlyView(const ReadOnlyView&) = delete;
    ReadOnlyView& operator=(const ReadOnlyView&) = delete;

    bool isMade() const { return mMade; }

private:
    std::filesystem::path mFolder;
    bool mMade = false;
};

// Without the name, a profile in play and one read back from storage can be compared whole.
nlohmann::json profileOf(DrivenProcess& game) {
    auto profile = game.run("state")["profile"];
    profile.erase("name");  // it is stored in lower case
    return profile;
}

// What this reports can come only from the files, as the process is new. Nothing here dismisses an
// alert, so a profile that raised one would not get past the wait.
nlohmann::json profileAfterRestart(const TemporaryFolder& storage) {
    DrivenProcess game({"--storage", storage.getPath()});
    game.run("until menuScreen");
    game.run("until !NativeAlert 1");
    return profileOf(game);
}

// The next thing that a battle saves is its win, which changes the level, the gold, the cards and the lives at once.
TEST(DamagedProfile, AGameKilledWhileItSavesAWinKeepsAllOfTheWinOrNone) {
    // Plays the battle in a fresh folder and answers the profile before the win and the one found
    // after a restart. Without a delay the win is played to its popup; with one, the game is
    // killed that long after the save's first write.
    const auto play = [](std::optional<int> microsecondsIntoTheSave) {
        const TemporaryFolder storage;
        DrivenProcess game({"--storage", storage.getPath()});
        game.run("battle level_06");
        game.run("myturn");
        const auto before = profileOf(game);
        if (microsecondsIntoTheSave) {
            // Set up only once the battle is under way, so that earlier saves are not taken for
            // that of the win.
            const WriteWatch watch(storage / "profile.db-wal");  // where a save goes first
            game.begin("autoplay");
            game.begin("until PopupLevelCompleted");
            EXPECT_TRUE(watch.awaitWrite());
            usleep(*microsecondsIntoTheSave);
        } else {
            game.run("autoplay");
            game.run("until PopupLevelCompleted");
        }
        // Killed in both cases, so even the complete win must be in storage by the time its popup
        // shows, without help from an orderly exit.
        game.kill();
        return std::pair(before, profileAfterRestart(storage));
    };

    const auto [before, won] = play(std::nullopt);
    ASSERT_EQ(won["level"], "level_07");
    for (const int microseconds : {0, 100, 1000}) {
        // Each run has its own folder, so the comparison relies on every run starting from the
        // same profile and winning the same things.
        const auto found = play(microseconds).second;
        EXPECT_TRUE(found == before || found == won) << found;
    }
}

TEST(DamagedProfile, TheGameNamesTheFileKeepsItAndPlaysOn) {
    const TemporaryFolder storage;
    const auto file = storage / "profile.db";
    writeFile(file, "not a database at all");

    DrivenProcess game({"--storage", storage.getPath()});
    game.run("until menuScreen");
    EXPECT_THAT(game.run("tree NativeAlert").dump(), testing::HasSubstr(file.string()));
    game.run("tap TID_PROFILE_PLAY_ON");
    game.run("until !NativeAlert");
    EXPECT_EQ(game.finish(), 0);
    // Neither the play nor the orderly exit may have written over the damaged file.
    EXPECT_EQ(readFile(file), "not a database at all");
}

// Like a damaged file, it is named, and the game is played without saving.
TEST(DamagedProfile, AFolderThatCannotBeWrittenIsNamedAndThePlayGoesOn) {
    const std::string folder = "/proc/brackmoor";  // where no one can make a folder, not even root
    DrivenProcess game({"--storage", folder});
    game.run("until menuScreen");
    EXPECT_THAT(game.run("tree NativeAlert").dump(), testing::HasSubstr(folder));
    game.run("tap TID_PROFILE_PLAY_ON");
    game.run("until !NativeAlert");
    game.run("console addgold 250");
    // The new profile starts with no gold, so 250 also shows that the game keeps count in memory.
    game.run("expect profile.gold 250");
    game.run("tap TID_GEN_PLAY");
    game.run("until mapScreen");
    EXPECT_EQ(game.finish(), 0);
}

TEST(DamagedProfile, AProfileInAFolderThatCannotBeWrittenIsPlayedOnAndLeftAsItIs) {
    const TemporaryFolder storage;
    nlohmann::json saved;
    {
        // The block ends the first process before the file is read and the folder becomes
        // read-only.
        DrivenProcess game({"--storage", storage.getPath()});
        game.run("until menuScreen");
        for (const char* command : {"console level_up", "console level_up", "console addgold 250", "console save"})
            game.run(command);
        saved = profileOf(game);
        ASSERT_EQ(game.finish(), 0);
    }
    // Otherwise a blank profile could pass for the saved one below.
    ASSERT_NE(saved["level"], "level_01");
    const std::string file = readFile(storage / "profile.db");

    // Declared after the storage and before the game, so it outlives the game and is unmounted
    // before the temporary folder goes.
    const ReadOnlyView readOnly(storage.getPath());
    if (!readOnly.isMade()) GTEST_SKIP() << "this machine lets no test make a read-only folder";
    DrivenProcess game({"--storage", storage.getPath()});
    game.run("until menuScreen");
    EXPECT_THAT(game.run("tree NativeAlert").dump(), testing::HasSubstr(storage.getPath().string()));
    game.run("tap TID_PROFILE_PLAY_ON");
    game.run("until !NativeAlert");
    // The profile is still read from the folder; only writing is refused.
    EXPECT_EQ(profileOf(game), saved);
    game.run("console addgold 5");
    game.run("expect profile.gold " + std::to_string(saved["gold"].get<int>() + 5));
    game.run("tap TID_GEN_PLAY");
    game.run("until mapScreen");
    EXPECT_EQ(game.finish(), 0);
    // The 5 gold added above counted in play but left no trace in the file.
    EXPECT_EQ(readFile(storage / "profile.db"), file);
}

}  // namespace
}  // namespace brackmoor
