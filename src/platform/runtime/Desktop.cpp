/*
 * Takes the program from its arguments to its exit code: the options are parsed, a scale is
 * settled, and then the device is printed or the game is played. Playing sets up the environment,
 * window, speaker, runtime and application in that order, then loops over input, fixed steps and
 * drawing until the runtime is asked to exit. Standard exceptions thrown on the way end up in
 * `runOnDesktop`, which turns them into a message and a failure code.
 */
#include "platform/runtime/Desktop.h"

#include <chrono>
#include <random>
#include <thread>

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <fmt/format.h>

#include "platform/audio/Speaker.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DesktopInput.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/Options.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

namespace brackmoor {
namespace {

/// Short enough for the pacer to make up the frames, so that timers keep their time in the background.
constexpr std::chrono::milliseconds BACKGROUND_NAP(100);

void showFrame(Window& window, Runtime& runtime) {
    const auto stage = Stage::current();
    window.showHandCursor(stage && stage->wantsHandCursor());
    if (runtime.isKeptAwake()) SDL_DisableScreenSaver();
    window.draw(runtime);
    window.present();
}

void runFrames(Window& window, Runtime& runtime) {
    using namespace std::chrono;
    FramePacer pacer;
    for (auto previous = steady_clock::now(); !runtime.isExitRequested();) {
        // Input comes first, so the steps of this pass already see it.
        pumpDesktopInput(window, runtime);

        const auto now = steady_clock::now();
        // `exchange` hands back the time of the last pass and stores this one, so the time spent
        // drawing and sleeping is counted too.
        const int steps = pacer.takeSteps(duration<double>(now - std::exchange(previous, now)).count());
        for (int step = 0; step < steps; ++step) runtime.step();

        // Without a step there is nothing new to draw. In the background the steps still run but
        // drawing is left out; at 60 frames a second a nap of 100 ms is worth six steps, well
        // below the pacer's limit of 15.
        if (steps > 0 && runtime.isActive())
            showFrame(window, runtime);
        else
            std::this_thread::sleep_for(runtime.isActive() ? 1ms : BACKGROUND_NAP);
    }
}

void play(const Options& options, const std::function<Ref<Object>()>& makeApplication) {
    // Comes before the window, so that missing assets stop the start before one opens.
    auto environment = Environment::discover(options);
    environment.openAddress = [](const std::string& address) { SDL_OpenURL(address.c_str()); };
    // The clock starts out virtual, so it must be switched before the application can ask for the
    // date.
    Clock::useSystemTime();
    Random::seed(std::random_device()());

    Window window(environment.device, options.fullscreen ? Window::Mode::Fullscreen : Window::Mode::Windowed);
    const Speaker speaker;
    // The environment is moved from here on; the window has to take its device before this.
    const auto runtime = make<Runtime>(std::move(environment));
    const auto application = makeApplication();
    runtime->setActive(true);
    runFrames(window, *runtime);
    runtime->shutDown(*application);
}

}  // namespace

int runOnDesktop(int argc, const char* const* argv, const std::function<Ref<Object>()>& makeApplication) {
    CLI::App commandLine("Brackmoor, a Second World War card game.", "brackmoor");
    Options options;
    options.describe(commandLine);
    bool printDevice = false;
    commandLine.add_flag("--print-device", printDevice, "Name the device and scale chosen, and stop");
    // A value means that parsing has already settled the outcome, and the program ends with that
    // code.
    if (const auto exitCode = parseCommandLine(commandLine, argc, argv)) return *exitCode;

    try {
        // Must be filled in before both branches: printing dereferences it, and the environment
        // would otherwise fall back to scale 1.
        if (!options.scale) options.scale = Window::findLargestScale(options.device, options.fullscreen);
        if (printDevice)
            fmt::print("{} {}\n", Device{options.device}.getName(), *options.scale);
        else
            play(options, makeApplication);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "brackmoor: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace brackmoor
