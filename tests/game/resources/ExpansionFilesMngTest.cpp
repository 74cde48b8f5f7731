/*
 * Takes ExpansionFilesMng through a simulated download, from missing files to their arrival,
 * reading the log panel after each state change and counting the calls of the arrival callback,
 * which must come once.
 */
#include "game/InstanceMng.h"
#include "game/resources/ExpansionFilesMng.h"
#include "game/view/components/LogPanel.h"
#include "platform/runtime/ExpansionFiles.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using ExpansionFilesMngTest = GameTest;

TEST_F(ExpansionFilesMngTest, DownloadsWhatIsMissingAndSaysHowItGoes) {
    game().wait(1);
    const auto messageAfterAMoment = [&] {
        game().step(5);
        return InstanceMng::getLogPanel()->getCurrentText();
    };
    int arrivals = 0;
    const auto manager = make<ExpansionFilesMng>([&] { ++arrivals; });

    // The files have to be absent before check() runs, as it is check() that starts the download.
    ExpansionFiles::simulateAbsence();
    manager->check();
    EXPECT_EQ(messageAfterAMoment(), "Download started...");

    manager->getFiles()->simulateState(ExpansionFiles::State::Paused);
    EXPECT_EQ(messageAfterAMoment(), "Download paused.");
    // A pause still counts as downloading.
    EXPECT_TRUE(manager->getFiles()->isDownloading());
    EXPECT_FALSE(manager->isPresent());

    manager->getFiles()->simulateState(ExpansionFiles::State::Completed);
    EXPECT_EQ(messageAfterAMoment(), "");
    EXPECT_TRUE(manager->isPresent());
    EXPECT_EQ(arrivals, 1);
}

}  // namespace
}  // namespace brackmoor
