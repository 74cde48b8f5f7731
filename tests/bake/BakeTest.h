#pragma once

#include <map>
#include <sstream>

#include <gmock/gmock.h>

#include "bake/Baker.h"
#include "bake/core/BakeError.h"

namespace brackmoor::bake {

/// A tiny project of its own, with the real catalogue and drawing kit.
class BakeTest : public testing::Test {
protected:
    using Files = std::map<std::string, std::string>;

    BakeTest() {
        for (const auto* file : {"art/catalogue.py", "art/export.py", "art/kit/draw.py"}) write(file, readFile(file));
    }

    void write(const std::string& file, const std::string& content) const { writeFile(options.root / file, content); }

    /// A module whose table has these rows, with `red` to draw them.
    static std::string table(const std::string& rows) {
        return "from catalogue import *\nfrom kit.draw import *\n"
               "def red(w, h): return rect(0, 0, w, h, '#ff0000')\n"
               "PICTURES = [" +
               rows + "]\n";
    }

    /// Answers the baker's log.
    std::string bake() const {
        std::ostringstream log;
        Baker(options, log).bake(output);
        return log.str();
    }

    std::string bakeAndCatch() const try { return "no error: " + bake(); } catch (const BakeError& error) {
        return error.what();
    }

    Files readTree() const {
        Files files;
        for (const auto& file : listFiles(output, "")) files[file.lexically_relative(output)] = readFile(file);
        return files;
    }

    ScratchFolder scratch;
    BakeOptions options{.root = scratch.getPath() / "project", .cache = scratch.getPath() / "cache", .jobs = 2};
    fs::path output = scratch.getPath() / "tree";
};

}  // namespace brackmoor::bake
