// Swipes along the whole campaign map and back, several times, with every level reached: the maps' pictures load in
// the background while the camera glides, and frames come at 60 a second, as they do in play. Prints how long the map
// takes to open, how long frames take while the maps stream, and what the process holds after each trip.
//
//     build/bin/map-bench [--device ipad|iphone4|iphone5|android] [--frames]

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "RealTimeScreens.h"
#include "drive/Driver.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/render/GpuImage.h"
#include "platform/display/render/Painter.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor {
namespace {

using namespace bench;

constexpr int TRIPS = 3;
// At 60 frames a second a swipe lasts a third of a second.
constexpr int SWIPE_FRAMES = 20;
// Two seconds at most; after that the next swipe starts even if the map still scrolls, so a glide
// that never settles cannot hang the run.
constexpr int MAX_GLIDE_FRAMES = 120;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;

/// What the frame thread itself has spent, which other processes on a busy machine do not inflate. With
/// LP_NUM_THREADS=0 software GL draws on this thread too.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The frame thread's page faults and its switches away, waited for or not, so far.
struct ThreadCounts {
    // Minor and major faults added together.
    long faults = 0;
    long waits = 0;
    long preempted = 0;

    // The counts run from the start of the calling thread, so it has to be called on the frame
    // thread, and only the difference of two readings says anything about a frame.
    static ThreadCounts now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {usage.ru_minflt + usage.ru_majflt, usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

long residentMegabytes() {
    long size = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) >> 20;
}

// Lists the indices of the maps whose picture is held at this moment, which shows how far
// streaming has loaded and let go. Empty when there is none.
std::string texturedMaps() {
    std::string indices;
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs())
        if (Root::assets()->hasTexture(map.getSku())) indices += fmt::format("{} ", map.getIndex());
    return indices;
}

// Serves as the position along the map: `swipeUntilStill` compares two readings to tell whether a
// swipe still moved the camera.
double cameraDepth() {
    return Main::mScene3DView->getCamera().position.z;
}

class MapBench {
public:
    MapBench(DeviceClass device, bool listsFrames)
        : mListsFrames(listsFrames), mDriver({.game = {.device = device}, .lockstep = false}) {}

    void run() {
        await(mDriver, [] { return isLoaded("menuScreen"); });
        mDriver.draw();  // opens the window and its GL context, which play has before the map
        // Has to come before the first opening, so that both visits are timed with the same
        // progress.
        reachEveryLevel();
        timeOpening("first visit, with the definitions");
        // `goTo` returns at once when the screen it is asked for is already up and loaded, so the
        // menu must come between the two openings.
        goTo(mDriver, Navigation::GO_TO_MENU, "menuScreen");
        timeOpening("second visit");
        printMemory("opened");

        // The first trip stands apart from the loop because its two resting places are printed as
        // the camera's range.
        const double far = swipeUntilStill(+1);
        const double near = swipeUntilStill(-1);
        printMemory(fmt::format("trip 1, camera {:.0f} .. {:.0f}", near, far));
        // Each trip ends at the same end of the map, so the memory lines can be compared with one
        // another.
        for (int trip = 2; trip <= TRIPS; ++trip) {
            swipeUntilStill(+1);
            swipeUntilStill(-1);
            printMemory(fmt::format("trip {}", trip));
        }
        printFrames();
    }

private:
    void reachEveryLevel() {
        const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
        owner->setCurrentLevelSku("level_121");
        owner->setLastLevelPlayed("level_02");
        for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner->addComicRead(map.getSku(), false);
        owner->set30CardsPopupShown(true);
        owner->set250GoldPopupShown(true);
    }

    void timeOpening(std::string_view title) {
        const auto start = WallClock::now();
        goTo(mDriver, Navigation::GO_TO_MAP, "mapScreen");
        // The way there is stepped without drawing and sleeps a frame's length before each step,
        // so this figure moves in jumps of about 17 ms.
        const double loading = millisecondsSince(start);
        // The first frame gets a list of its own and stays out of the opening frames, which its
        // cost would distort.
        std::vector<double> firstFrame;
        timeFrame([this] { mDriver.step(); }, firstFrame);
        fmt::print("map opens ({}): loaded in {:.0f} ms, first frame drawn {:.0f} ms later\n", title, loading,
                   firstFrame.front());
        for (int frame = 0; frame < 30; ++frame) timeFrame([this] { mDriver.step(); }, mOpeningFrames);
    }

    // Runs one frame, adds its time to `times` and sleeps until the next is due. The counters are
    // read beforehand because they are running totals, and the listing prints what this frame
    // added to them.
    void timeFrame(const std::function<void()>& step, std::vector<double>& times) {
        const auto start = WallClock::now();
        const double processorAtStart = threadMilliseconds();
        const long sentBefore = GpuImage::getSendingStepCount();
        const long copiesBefore = GpuImage::getSmallerCopyStepCount();
        const int imagesBefore = GpuImage::getLiveCount();
        const ThreadCounts countsBefore = ThreadCounts::now();
        const auto objectsBefore = static_cast<long>(Object::getLiveCount());
        // There may be no painter before something has been drawn; that counts as zero passes.
        const long layersBefore = Painter::getLatest() ? Painter::getLatest()->getLayerPassCount() : 0;
        step();
        // The readings all run from the same start: if the step ends at 3 ms, the draw at 8 and GL
        // at 12, the listing says 12 in all, 3 for the step and 4 for the finish.
        const double stepMs = millisecondsSince(start);
        mDriver.draw();
        const double drawnMs = millisecondsSince(start);
        glFinish();
        times.push_back(millisecondsSince(start));
        // Compares addresses, not contents: only frames that go into the drag list get a processor
        // time, so the two lists stay equally long and in step.
        if (&times == &mDragFrames) {
            mDragProcessor.push_back(threadMilliseconds() - processorAtStart);
            mMostDrawCalls = std::max(mMostDrawCalls, Stage::current()->getDrawCallCount());
            // The frame's times are already taken here, so printing does not lengthen them; it
            // uses up time that would otherwise be slept.
            if (mListsFrames) {
                const long layers = Painter::getLatest() ? Painter::getLatest()->getLayerPassCount() : 0;
                const ThreadCounts counts = ThreadCounts::now();
                fmt::print(
                    "  frame {:5}: {:5.1f} ms (step {:4.1f}, asking {:4.1f}, finish {:4.1f}, cpu {:4.1f}); {} sent, {} "
                    "copies, {:+} images, {:+} objects, {} into layers, {} draw calls, camera {:.0f}; {} faults, {} "
                    "waits, {} preempted\n",
                    times.size(), times.back(), stepMs,
                    std::chrono::duration<double, std::milli>(Runtime::get().getLastDrawTime()).count(),
                    times.back() - drawnMs, mDragProcessor.back(), GpuImage::getSendingStepCount() - sentBefore,
                    GpuImage::getSmallerCopyStepCount() - copiesBefore, GpuImage::getLiveCount() - imagesBefore,
                    static_cast<long>(Object::getLiveCount()) - objectsBefore, layers - layersBefore,
                    Stage::current()->getDrawCallCount(), cameraDepth(), counts.faults - countsBefore.faults,
                    counts.waits - countsBefore.waits, counts.preempted - countsBefore.preempted);
            }
        }
        std::this_thread::sleep_until(start + FRAME);
    }

    /// Swipes the way that `direction` says (+1 towards the last map) until the camera goes no further, and answers
    /// where it rests. A finger that moves down the screen takes the camera towards the later maps.
    double swipeUntilStill(int direction) {
        // On a stage 768 high the finger travels between 230.4 and 652.8.
        const double stageHeight = Stage::current()->getStageHeight();
        const Point top{120, stageHeight * 0.3};
        const Point bottom{120, stageHeight * 0.85};
        const Point from = direction > 0 ? top : bottom;
        const Point to = direction > 0 ? bottom : top;
        const auto step = [this] { mDriver.step(); };

        // Starts one unit off the camera's real depth, because a difference below 1 means rest;
        // otherwise the loop would end before its first swipe. It therefore ends after a swipe
        // that moved the camera by less than one unit, and the frames of that swipe are counted
        // too.
        for (double before = cameraDepth() - direction;;) {
            if (std::abs(cameraDepth() - before) < 1) return cameraDepth();
            before = cameraDepth();
            // The last swipe let go at the other end, so the finger is brought back before it
            // presses; pressing first would turn the way back into a drag.
            timeFrame([&] { mDriver.move(from); }, mDragFrames);
            timeFrame([&] { mDriver.press(from); }, mDragFrames);
            for (int frame = 1; frame <= SWIPE_FRAMES; ++frame) {
                // Frame 5 of 20 is a quarter of the way, and the last frame lands on `to`.
                const Point place = from + (to - from) * (static_cast<double>(frame) / SWIPE_FRAMES);
                timeFrame([&] { mDriver.move(place); }, mDragFrames);
            }
            timeFrame([this] { mDriver.release(); }, mDragFrames);
            // Frames of the glide go into the same list as those of the drag.
            for (int frame = 0; frame < MAX_GLIDE_FRAMES && isScrolling(); ++frame) timeFrame(step, mDragFrames);
        }
    }

    static bool isScrolling() { return InstanceMng::getCurrentScreen()->isMapScrolling(); }

    void printMemory(std::string_view when) {
        fmt::print("{:<32} {:4} MB, {:6} objects, {:4} textures, maps textured: {}\n", when, residentMegabytes(),
                   Object::getLiveCount(), Texture::getLiveCount(), texturedMaps());
    }

    // Works on a copy, so the lists keep the order of the frames. The list must not be empty. With
    // 2000 times the 99th percentile is entry 1980.
    static void printTimes(std::string_view title, std::vector<double> times) {
        std::ranges::sort(times);
        // A frame that takes exactly the budget counts as within it.
        const auto within = std::ranges::count_if(times, [](double ms) { return ms <= FRAME_BUDGET_MS; });
        fmt::print(
            "{}: {} frames, median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms, {:.2f} % within "
            "{:.1f} ms\n",
            title, times.size(), times[times.size() / 2], times[times.size() * 99 / 100], times.back(),
            100.0 * static_cast<double>(within) / static_cast<double>(times.size()), FRAME_BUDGET_MS);
    }

    void printFrames() {
        printTimes("frames after opening", mOpeningFrames);
        printTimes("frames while dragging and gliding", mDragFrames);
        // Sorted apart from the list above, so the median or the worst here need not belong to the
        // same frame as there.
        printTimes("the same, frame thread's processor time", mDragProcessor);
        fmt::print("at most {} draw calls of the 2D layer in a frame\n", mMostDrawCalls);
    }

    bool mListsFrames;
    drive::Driver mDriver;
    // Thirty frames from each of the two openings, without the first of each.
    std::vector<double> mOpeningFrames;
    std::vector<double> mDragFrames;
    std::vector<double> mDragProcessor;
    int mMostDrawCalls = 0;
};

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    using namespace brackmoor;
    const std::span arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    DeviceClass device = DeviceClass::IPAD;
    // Comparing with a string view compares the text; two plain C strings would be compared by
    // address.
    const auto named = std::ranges::find(arguments, std::string_view("--device"));
    // With `--device` as the last argument there is no name to read, and the iPad stays. A name
    // that is not found leaves it too.
    if (named != arguments.end() && named + 1 != arguments.end())
        device = Device::findClass(*(named + 1)).value_or(device);
    // `--frames` may stand anywhere among the arguments.
    MapBench(device, std::ranges::count(arguments, std::string_view("--frames")) > 0).run();
}
