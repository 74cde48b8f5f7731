/*
 * Unpacks a small archive into a temporary folder and checks which entries are written and which
 * are refused, and that a cut archive cannot be opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/ZipArchive.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {
namespace {

// Its entries: cards/, cards/tank.txt, cards/../../escaped.txt and /tmp/absolute.txt.
constexpr const char* HOSTILE_ARCHIVE = "tests/platform/assets/fixtures/hostile.zip";

TEST(ZipArchive, UnpacksOnlyInsideItsFolder) {
    const TemporaryFolder folder;
    const ZipArchive archive(HOSTILE_ARCHIVE);
    ASSERT_EQ(archive.getNumEntries(), 4);

    for (const int index : {0, 1}) archive.extract(index, folder / "out");
    // Index 4 is one past the last of the four entries.
    for (const int index : {2, 3, 4}) EXPECT_THROW(archive.extract(index, folder / "out"), Error);
    // Lists the parent of "out", since that is where cards/../../escaped.txt would land.
    EXPECT_THAT(listFiles(folder.getPath()), testing::ElementsAre(folder / "out/cards/tank.txt"));
    EXPECT_EQ(readFile(folder / "out/cards/tank.txt"), "tank");
}

TEST(ZipArchive, RefusesATruncatedFile) {
    const TemporaryFolder folder;
    // A zip's directory of entries stands at its end, so the cut loses it.
    writeFile(folder / "cut.zip", readFile(HOSTILE_ARCHIVE).substr(0, 100));
    EXPECT_THROW(ZipArchive(folder / "cut.zip"), Error);
}

}  // namespace
}  // namespace brackmoor
