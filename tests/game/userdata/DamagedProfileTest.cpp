#include <gmock/gmock.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"

namespace brackmoor {
namespace {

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
    EXPECT_EQ(readFile(file), "not a database at all");
}

}  // namespace
}  // namespace brackmoor
