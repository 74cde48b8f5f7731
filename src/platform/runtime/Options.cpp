/*
 * Binds the command line's options to the fields of an `Options` and runs the parse. `describe`
 * only registers callbacks and references into the object, so nothing is filled in until
 * `parseCommandLine` parses the same `CLI::App`, and the `Options` must stay where it is until
 * then. An option that is not given leaves its field at the struct's default.
 */
#include "platform/runtime/Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "platform/runtime/Runtime.h"

namespace brackmoor {

void Options::describe(CLI::App& commandLine) {
    // `value()` throws on an empty result, so each name that the check below lets through must be
    // one that `Device::findClass` knows.
    const auto chooseDevice = [this](const std::string& name) { device = Device::findClass(name).value(); };
    const auto chooseScale = [this](const std::string& text) { scale = std::stod(text); };

    commandLine
        .add_option_function<std::string>("--device", chooseDevice, "The phone that the window stands for [ipad]")
        ->check(CLI::IsMember({"ipad", "iphone4", "iphone5", "android"}));
    // The check compares text and runs before the callback: `1.5` passes, `2.0` is refused, and
    // `std::stod` only sees those three.
    commandLine.add_option_function<std::string>("--scale", chooseScale, "Size of its screen [the largest that fits]")
        ->check(CLI::IsMember({"1", "1.5", "2"}));
    commandLine.add_option("--lang", language, "en, ru, es, ca, de or fr [the locale's]")->type_name("CODE");
    commandLine.add_option("--storage", storage, "Where progress is kept [~/.local/share/brackmoor]")->type_name("DIR");
    auto* serverOption =
        commandLine.add_option("--server", server, "The server to play on, with a profile of its own [a local one]")
            ->type_name("URL");
    commandLine.add_flag("--offline", offline, "Use no network")->excludes(serverOption);
    commandLine.add_flag("--fullscreen", fullscreen, "Fill the display");
    commandLine.add_option("--link", link, "Start as if this link had been followed")->type_name("URL");
    commandLine.set_version_flag("--version", fmt::format("Brackmoor {}", Runtime::APP_VERSION));
}

std::optional<int> parseCommandLine(CLI::App& commandLine, int argc, const char* const* argv) {
    constexpr int EXIT_USAGE = 2;
    commandLine.failure_message([](const CLI::App* program, const CLI::Error& error) {
        return fmt::format("{}: {} (see --help)\n", program->get_name(), error.what());
    });
    try {
        commandLine.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // `exit` prints the help, the version or the failure message. CLI11 has a different code
        // for each kind of error; they all become 2 here.
        return commandLine.exit(error) == EXIT_SUCCESS ? EXIT_SUCCESS : EXIT_USAGE;
    }
}

}  // namespace brackmoor
