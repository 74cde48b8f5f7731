// Page turns and filter changes in the deck builder with every card owned: files load in the background and frames
// come at 60 a second, as they do in play.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <unistd.h>

#include "RealTimeScreens.h"
#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/display/Texture.h"

namespace brackmoor {
namespace {

using namespace bench;

// Five rounds of ten turns down and ten up make 100 timed page turns.
constexpr int TURNS_EACH_WAY = 10;
constexpr int ROUNDS = 5;
// These frames count among the frame times but not towards the tap before them.
constexpr int FRAMES_OF_REST = 3;
constexpr double PAUSE_BETWEEN_TAPS_SECONDS = 0.4;

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty. Up to 100
// values, the 99th percentile falls on the last entry and equals the worst.
void printTimes(std::string_view title, std::vector<double> times) {
    std::ranges::sort(times);
    fmt::print("{}: median {:.1f} ms, 99th percentile {:.1f} ms, worst {:.1f} ms\n", title, times[times.size() / 2],
               times[times.size() * 99 / 100], times.back());
}

void printMemory(int turns) {
    long size = 0;
    long residentPages = 0;
    // The first two fields are the total and the resident size, both in pages: 51200 resident
    // pages of 4096 bytes print as 200 MB.
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    fmt::print("after {:3} page turns: {} MB, {} objects, {} textures\n", turns,
               residentPages * sysconf(_SC_PAGESIZE) >> 20, Object::getLiveCount(), Texture::getLiveCount());
}

class CollectionBench {
public:
    void run() {
        showDeckBuilder();
        const Point down = mDriver.locate("db_down_arrow");
        // Going as far up as down lets the memory lines be compared from round to round: a count
        // that keeps climbing means that something is held on to.
        for (int round = 1; round <= ROUNDS; ++round) {
            for (int turn = 0; turn < TURNS_EACH_WAY; ++turn) timeTap(down, mPageTurns);
            const Point up = mDriver.locate("db_up_arrow");
            for (int turn = 0; turn < TURNS_EACH_WAY; ++turn) timeTap(up, mPageTurns);
            printMemory(round * TURNS_EACH_WAY * 2);
        }
        for (const char* filter : {"faction_01", "faction_02", "scategory_02", "scategory_03"}) {
            const Point toggle = mDriver.locate(filter);
            // An even number of taps leaves a toggle as it was found, so the next filter starts
            // from the same selection.
            for (int flip = 0; flip < 4; ++flip) timeTap(toggle, mFilterChanges);
        }
        printTimes("page turns", mPageTurns);
        printTimes("filter changes", mFilterChanges);
        printTimes("frames", mFrames);
        printTimes("processor time of a frame, all threads together", mProcessorTimes);
    }

private:
    void showDeckBuilder() {
        await(mDriver, [] { return isLoaded("menuScreen"); });
        const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
        for (const auto& cards : {DictionaryUtils::getAllUnitsCatalog(), DictionaryUtils::getAllAttachmentsCatalog(),
                                  DictionaryUtils::getAllActionsCatalog()}) {
            owner->setCardCollection(DictionaryUtils::dictionaryToArray(cards));
        }
        owner->addComicRead("map_01", false);
        owner->set30CardsPopupShown(true);
        goTo(mDriver, Navigation::GO_TO_MAP, "mapScreen");
        goTo(mDriver, Navigation::GO_TO_DECK_BUILDER, "deckBuilderScreen");
        // A loaded screen may still be locked, and the first tap must wait for its page.
        await(mDriver, isPageShown);
        mDriver.draw();
    }

    // Needs the deck builder to be open, as it asks the current one without a check for null.
    static bool isPageShown() { return !KDDeckBuilderScreen::current()->isLocked(); }

    // Records the work of one frame, then sleeps out what is left of its slot: after 10 ms of work
    // about 6.7 ms, after 20 ms nothing. The sleep is in neither recorded time.
    void timeFrame(const std::function<void()>& step) {
        const auto start = WallClock::now();
        // This clock adds up the processor time of the whole process, so background loading counts
        // and the result can exceed the time on the wall.
        const std::clock_t processorAtStart = std::clock();
        step();
        mDriver.draw();
        glFinish();
        mFrames.push_back(millisecondsSince(start));
        mProcessorTimes.push_back(static_cast<double>(std::clock() - processorAtStart) * 1000 / CLOCKS_PER_SEC);
        std::this_thread::sleep_until(start + FRAME);
    }

    /// From the release until the new page has been drawn.
    void timeTap(Point place, std::vector<double>& times) {
        const auto step = [this] { mDriver.step(); };
        // The press has a frame of its own before the clock starts.
        timeFrame([&] { mDriver.press(place); });
        const auto start = WallClock::now();
        timeFrame([this] { mDriver.release(); });
        while (!isPageShown()) timeFrame(step);
        // The frames in between were slept out to their full length, so even a page that is ready
        // in the release frame reads as 16.7 ms or more.
        times.push_back(millisecondsSince(start));
        for (int frame = 0; frame < FRAMES_OF_REST; ++frame) timeFrame(step);
        mDriver.wait(PAUSE_BETWEEN_TAPS_SECONDS);
    }

    drive::Driver mDriver{{.game = {}, .lockstep = false}};
    std::vector<double> mPageTurns;
    std::vector<double> mFilterChanges;
    // Fed by `timeFrame` alone, together with the processor times; frames that pass in a driver's
    // wait are not in it.
    std::vector<double> mFrames;
    std::vector<double> mProcessorTimes;
};

}  // namespace
}  // namespace brackmoor

int main() {
    brackmoor::CollectionBench().run();
}
