// The first tutorial battle in real time, stepped, drawn and presented as play does it, where the swap does not wait
// for a display. First for a while finishing each frame before the next, which is the rate's floor; then paced as the
// window paces itself, printing what the process holds after 30 s and at the end, and the frames a second of each.
//
//     build/bin/pace-bench [--seconds 300] [--scale 1]

#include <chrono>
#include <fstream>
#include <string_view>
#include <thread>

#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <unistd.h>

#include "RealTimeScreens.h"
#include "drive/Battles.h"
#include "drive/Driver.h"
#include "platform/runtime/FramePacer.h"

namespace brackmoor {
namespace {

using namespace bench;
using namespace std::chrono_literals;

constexpr auto LEVEL = "level_01";
constexpr auto FLOOR_DURATION = 20s;
constexpr auto FIRST_READING = 30s;

long residentMegabytes() {
    long size = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> size >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) >> 20;
}

class PaceBench {
public:
    explicit PaceBench(double scale) : mDriver({.game = {.scale = scale}}) {}

    void run(std::chrono::seconds duration) {
        drive::enterBattle(mDriver, LEVEL);
        mDriver.draw();
        const double floorRate = play(FLOOR_DURATION, true);
        fmt::print("finishing each frame: {:.1f} frames a second\n", floorRate);
        const double rate = play(duration, false);
        fmt::print("paced: {:.1f} frames a second\n", rate);
    }

private:
    /// The loop of play, but for the glFinish; answers the frames a second.
    double play(std::chrono::seconds duration, bool finishEach) {
        FramePacer pacer;
        int frames = 0;
        bool read = false;
        fmt::print("{}: start at {} MB\n", finishEach ? "finishing" : "paced", residentMegabytes());
        const auto start = WallClock::now();
        for (auto previous = start; previous - start < duration;) {
            const auto now = WallClock::now();
            const int steps =
                pacer.takeSteps(std::chrono::duration<double>(now - std::exchange(previous, now)).count());
            if (steps == 0) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            mDriver.step(steps);
            mDriver.draw();
            if (finishEach) glFinish();
            mDriver.present();
            ++frames;
            if (!finishEach && !read && now - start >= FIRST_READING) {
                read = true;
                fmt::print("after {} s: {} MB\n", FIRST_READING.count(), residentMegabytes());
            }
        }
        const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();
        if (!finishEach) fmt::print("after {:.0f} s: {} MB\n", seconds, residentMegabytes());
        return frames / seconds;
    }

    drive::Driver mDriver;  // in lockstep, so that the battle opens as fast as it can
};

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) try {
    std::chrono::seconds duration(300);
    double scale = 1;
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string_view option = argv[index];
        if (option == "--seconds") duration = std::chrono::seconds(std::stoi(argv[index + 1]));
        if (option == "--scale") scale = std::stod(argv[index + 1]);
    }
    brackmoor::PaceBench(scale).run(duration);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "pace-bench: {}\n", error.what());
    return EXIT_FAILURE;
}
