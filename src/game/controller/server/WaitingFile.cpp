/*
 * Keeps a JSON array of records in one file between runs and saves what it can when that file is
 * damaged. Reading parses the whole text first and falls back to single lines, which works because
 * writing gives each entry a line of its own. A flag ties the two together: it is set when the
 * file cannot be read, or is damaged and cannot be copied, and writing then does nothing. A caller
 * therefore reads before its first write, or the old entries are replaced unseen.
 */
#include "game/controller/server/WaitingFile.h"

#include <random>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

/// A line of the list as it is written: the entry, and the comma or bracket around it.
Json readLine(std::string_view line) {
    line = trim(line);
    // The line [{"a":1}, is cut down to {"a":1}. A lone bracket leaves empty text, which does not
    // parse, so readEntries drops it.
    if (line.starts_with('[')) line.remove_prefix(1);
    while (line.ends_with(']') || line.ends_with(',')) line.remove_suffix(1);
    return Json::parse(line, nullptr, /*allow_exceptions=*/false);
}

/// The whole list, or, where it is damaged, every line of it that is an entry.
Json readEntries(const std::string& text, bool& damaged) {
    Json whole = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    damaged = !whole.is_array();
    if (!damaged) return whole;
    Json found = Json::array();
    for (const auto& line : split(text, '\n')) {
        if (Json entry = readLine(line); !entry.is_discarded()) found.push_back(std::move(entry));
    }
    return found;
}

void report(const std::string& what) {
    reportUncaughtError(Error(what));
}

}  // namespace

Json WaitingFile::read(const std::function<bool(const Json&)>& isWhole) const {
    Json kept = Json::array();
    if (mFile.empty() || !std::filesystem::exists(mFile)) return kept;
    std::string text;
    try {
        text = readFile(mFile);
    } catch (const std::exception& error) {
        report(fmt::format("The records waiting in {} cannot be read: {}", mFile.string(), error.what()));
        // What the file holds is unknown here, so a later write must not replace it.
        mLeftAlone = true;
        return kept;
    }

    bool damaged = false;
    const Json entries = readEntries(text, damaged);
    std::size_t skipped = 0;
    for (const Json& entry : entries) {
        // The kind is tested first, so isWhole is asked about objects only.
        entry.is_object() && isWhole(entry) ? kept.push_back(entry) : void(++skipped);
    }
    if (damaged) {
        putAside(fmt::format("it is no list, {} of its entries could be read", kept.size()));
    } else if (skipped > 0) {
        report(fmt::format("{} of the records waiting in {} are damaged and were left out", skipped, mFile.string()));
    }
    return kept;
}

void WaitingFile::write(const Json& entries) const {
    if (mFile.empty() || mLeftAlone) return;
    std::string text = "[";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        text += index == 0 ? "\n" : ",\n";
        // Without indentation, and with line breaks inside strings escaped, an entry stays on one
        // line, as readEntries needs. Invalid UTF-8 is replaced, where dump would otherwise throw.
        text += entries[index].dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    text += "\n]\n";
    try {
        writeFile(mFile, text);
    } catch (const std::exception& error) {
        trace(fmt::format("The records waiting cannot be kept in {}: {}", mFile.string(), error.what()));
    }
}

std::string WaitingFile::newKey() {
    std::random_device source;
    std::string key;
    // Padding each part to eight hexadecimal digits gives a key of 32 characters.
    for (int part = 0; part < 4; ++part) key += fmt::format("{:08x}", source());
    return key;
}

void WaitingFile::putAside(const std::string& why) const {
    std::filesystem::path aside;
    // Takes the first free number: where .damaged-1 exists, the copy becomes .damaged-2.
    for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
        aside = mFile;
        aside += fmt::format(".damaged-{}", number);
    }
    std::error_code failure;
    std::filesystem::copy_file(mFile, aside, failure);
    // Once there is a copy, the next write may replace the file.
    mLeftAlone = static_cast<bool>(failure);
    report(failure ? fmt::format("The records waiting in {} are damaged ({}), and cannot be put aside: {}",
                                 mFile.string(), why, failure.message())
                   : fmt::format("The records waiting in {} are damaged ({}); the file is kept as {}", mFile.string(),
                                 why, aside.string()));
}

}  // namespace brackmoor
