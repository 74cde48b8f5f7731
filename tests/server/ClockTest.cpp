#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "server/base/Clock.h"

namespace brackmoor {
namespace {

using server::Clock;

void writeInPlace(const std::filesystem::path& file, std::int64_t time) {
    std::ofstream(file) << time;
}

// The tests move the clock and ask at once, again and again; the file is written in place or replaced whole.
TEST(ServerClock, SeesEveryMoveOfItsFileAtOnce) {
    const TemporaryFolder folder;
    const auto file = folder / "clock";
    writeFile(file, "1000");
    const Clock clock(file);
    EXPECT_EQ(clock.nowMs(), 1000);
    for (std::int64_t time = 1001; time < 1200; ++time) {
        if (time % 2 == 0)
            writeInPlace(file, time);
        else
            writeFile(file, std::to_string(time));  // by a rename
        ASSERT_EQ(clock.nowMs(), time);
    }
}

// A second name of the same file, in a folder that nobody watches, changes it behind the clock's back: what the clock
// answers then shows whether it read the file again.
TEST(ServerClock, ReadsItsFileOnlyOnceItChanged) {
    const TemporaryFolder folder;
    create_directories(folder / "watched");
    writeFile(folder / "watched/clock", "1000");
    std::filesystem::create_hard_link(folder / "watched/clock", folder / "other");
    const Clock clock(folder / "watched/clock");
    EXPECT_EQ(clock.nowMs(), 1000);

    writeInPlace(folder / "other", 2000);
    EXPECT_EQ(clock.nowMs(), 1000);
    writeInPlace(folder / "watched/clock", 3000);
    EXPECT_EQ(clock.nowMs(), 3000);
}

}  // namespace
}  // namespace brackmoor
