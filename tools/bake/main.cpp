/*
 * Reads the command line into BakeOptions and has a Baker draw a sheet, bake the whole tree or
 * bake just the chosen pictures. The defaults are filled in before parsing, so an option that is
 * not given keeps its value; the output path is worked out afterwards, since it depends on the
 * device, the scale and the sub-command. A std::exception ends as a message on the error stream
 * and a failing exit code.
 */
#include <algorithm>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "bake/Baker.h"

using namespace brackmoor::bake;

namespace {

constexpr int DEFAULT_SHEET_CELL = 340;

void addSharedOptions(CLI::App& app, BakeOptions& options) {
    std::vector<std::string> deviceNames;
    deviceNames.reserve(DEVICE_CLASSES.size());
    for (const auto& device : DEVICE_CLASSES) deviceNames.emplace_back(device.name);
    const auto chooseDevice = [&options](const std::string& name) {
        // The membership check below runs before this, so the name is found; an unknown one would
        // dereference the end.
        options.target.device = *std::ranges::find(DEVICE_CLASSES, name, &DeviceClass::name);
    };
    app.add_option_function<std::string>("--device", chooseDevice, "Device class (ipad)")
        ->check(CLI::IsMember(deviceNames));
    app.add_option("--scale", options.target.scale, "Asset scale (1)")->check(CLI::IsMember({"1", "1.5", "2"}));
    app.add_option("--root", options.root, "The folder that holds art/ and data/");
    app.add_option("--cache", options.cache, "Cache folder; may be shared")->envname("BRACKMOOR_BAKE_CACHE");
    app.add_option("-j,--jobs", options.jobs, "Threads (one a core)")
        ->envname("BRACKMOOR_BAKE_JOBS")
        ->check(CLI::PositiveNumber);
}

}  // namespace

int main(int argc, char** argv) try {
    // An executable at /work/build/bin/bake gives /work/build, and /work as the default root.
    const auto buildFolder = fs::canonical("/proc/self/exe").parent_path().parent_path();
    BakeOptions options{.root = buildFolder.parent_path(), .cache = buildFolder / "bake-cache"};
    // hardware_concurrency may answer 0 when it cannot tell.
    options.jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    fs::path output;
    std::vector<std::string> patterns;
    int cell = DEFAULT_SHEET_CELL;

    CLI::App app("Bakes art/ and data/ into the asset tree of one device class and scale.");
    // Lets shared options stand after the sub-command too, as in sheet --scale 2. Sub-commands
    // inherit this when they are added, so it has to come first.
    app.fallthrough();
    addSharedOptions(app, options);
    app.add_option("-o,--output", output, "The tree's folder (build/assets/DEVICE-SCALE), or the sheet's file");
    app.add_option("--only", patterns, "Bake just the pictures whose name, folder or module fits a pattern");
    auto* sheet = app.add_subcommand("sheet", "Draw pictures on one page (build/sheet.png)");
    sheet->add_option("patterns", patterns, "Names, folders or modules; * and ? as in the shell")->required();
    sheet->add_option("--cell", cell, "Shrink pictures to at most this many pixels")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    options.root = fs::canonical(options.root);
    if (output.empty()) output = buildFolder / (*sheet ? "sheet.png" : "assets/" + options.target.getName());
    const Baker baker(options, std::cout);
    if (*sheet) {
        baker.drawSheet(output, patterns, cell);
    } else if (patterns.empty()) {
        baker.bake(output);
    } else {
        baker.bakePictures(output, patterns);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return EXIT_FAILURE;
}
