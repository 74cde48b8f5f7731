/*
 * Finds the Python modules of art/ that declare pictures or models and runs them through the
 * exporter. findArtModules scans text line by line: a SourceIndex notes what each file needs
 * directly, and collect() follows those needs to the end. The contents so gathered make up the
 * fingerprint of a module. runArtModule starts a child process, waits for it and then compares the
 * same contents again before it hands out the output.
 */
#include "bake/pictures/ArtSources.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bake/core/BakeError.h"

namespace brackmoor::bake {
namespace {

const std::string EXPORTER = "art/export.py";

struct Source {
    Key content;
    std::set<std::string> needs;
    bool hasTable = false;
};

/// Reads Python files just far enough to know which other files they need.
class SourceIndex {
public:
    explicit SourceIndex(const Workshop& workshop) : mWorkshop(workshop) {}

    // Scans a file on the first request and answers from the map afterwards. The references stay
    // good while more files are added, since a std::map does not move its entries; collect()
    // relies on that while it recurses.
    const Source& get(const std::string& file) {
        if (const auto known = mSources.find(file); known != mSources.end()) return known->second;
        const auto text = mWorkshop.readSource(file);
        // Made from the text alone; runArtModule must build its key in the same way, or its check
        // would fail.
        Source source{makeKey({text}), {}};
        if (file.ends_with(".py")) scan(file, text, source);
        return mSources[file] = std::move(source);
    }

    // A file that is in uses already ends the descent, so modules that import each other do not
    // loop.
    void collect(const std::string& file, std::map<std::string, Key>& uses) {
        const Source& source = get(file);
        if (!uses.emplace(file, source.content).second) return;
        for (const auto& needed : source.needs) collect(needed, uses);
    }

private:
    void scan(const std::string& file, const std::string& text, Source& source) const {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            source.hasTable |= line.starts_with("PICTURES") || line.starts_with("MODELS");
            if (line.find("import ") != std::string::npos) addImports(file, line, lines, source);
            if (line.find("data/") != std::string::npos && file != "art/catalogue.py") addData(line, source);
        }
    }

    void addImports(const std::string& file, std::string statement, std::istream& rest, Source& source) const {
        static const std::regex IMPORT(R"(\s*(?:from\s+(\.*)([\w.]*)\s+)?import\s+(.*))");
        static const std::regex NAME(R"([\w.]+)");
        // Weeds out lines that merely mention the word, before further lines are taken from the
        // stream to complete a statement with an open bracket or a trailing backslash.
        if (!std::regex_match(statement, IMPORT)) return;
        const auto isOpen = [&] { return std::ranges::count(statement, '(') > std::ranges::count(statement, ')'); };
        for (std::string line; (isOpen() || statement.ends_with('\\')) && std::getline(rest, line);) statement += line;

        std::smatch parts;
        std::regex_match(statement, parts, IMPORT);
        fs::path base = parts.length(1) > 0 ? file : "art";
        // The first dot stands for the file's own folder and each further one for the folder
        // above. In art/shared/buttons.py, one dot gives art/shared and two give art; without dots
        // the search starts at art.
        for (auto dots = parts.length(1); dots > 0; --dots) base = base.parent_path();

        // What `from a import b` brings in may be the module a.b as well as a name in a.
        for (std::sregex_iterator name(parts[3].first, parts[3].second, NAME), end; name != end; ++name) {
            addModule(base, parts.str(2) + "." + name->str(), source);
        }
        addModule(base, parts.str(2), source);
    }

    void addModule(fs::path location, const std::string& dottedName, Source& source) const {
        std::istringstream steps(dottedName);
        for (std::string step; std::getline(steps, step, '.');) {
            // Python runs the package files on the way as well, so each step is tried:
            // shared.buttons looks for art/shared.py, art/shared/__init__.py,
            // art/shared/buttons.py and art/shared/buttons/__init__.py. Names that are no module
            // match no file. Empty steps come from imports without a module part, such as the
            // leading dot in .buttons.
            if (!step.empty()) location /= step;
            for (const auto& candidate : {location.string() + ".py", location.string() + "/__init__.py"}) {
                if (fs::exists(mWorkshop.root / candidate)) source.needs.insert(candidate);
            }
        }
    }

    void addData(const std::string& line, Source& source) const {
        static const std::regex DATA_PATH(R"(["'](data/[\w./]*))");
        for (std::sregex_iterator match(line.begin(), line.end(), DATA_PATH), end; match != end; ++match) {
            // A name that is put together, as in f"data/layouts/map_{n}.xml", stands for its whole folder.
            fs::path named = match->str(1);
            if (!fs::exists(mWorkshop.root / named)) named = named.parent_path();
            if (fs::is_regular_file(mWorkshop.root / named)) source.needs.insert(named);
            for (const auto& file : mWorkshop.listSources(named, "")) source.needs.insert(file);
        }
    }

    const Workshop& mWorkshop;
    std::map<std::string, Source> mSources;
};

std::string toModuleName(const std::string& file) {
    std::string name = fs::path(file).lexically_relative("art").replace_extension();
    std::ranges::replace(name, '/', '.');
    return name;
}

// Answers whether the program ended by itself with code 0; a signal or another code gives false,
// and failing to start throws. The output goes to files and not pipes, so the child cannot block
// on a full pipe while this waits. The files are not truncated, so they must be new.
bool runProgram(std::vector<std::string> command, const fs::path& output, const fs::path& errors) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    // The pointers lead into command, which must not change from here on.
    for (auto& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    pid_t child = 0;
    const int refusal = posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (refusal != 0) throw BakeError(command.front(), std::generic_category().message(refusal));

    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

std::vector<ArtModule> findArtModules(const Workshop& workshop) {
    SourceIndex index(workshop);
    std::vector<ArtModule> modules;
    for (const auto& file : workshop.listSources("art", ".py")) {
        if (!index.get(file).hasTable) continue;
        ArtModule module{file, toModuleName(file), {}, {}};
        index.collect(file, module.uses);
        // The exporter counts as used by each module, so a change to it renews all fingerprints.
        index.collect(EXPORTER, module.uses);
        std::string listing;
        // The map is sorted by file name, so the order of discovery does not alter the
        // fingerprint.
        for (const auto& [used, content] : module.uses) listing += used + content;
        module.fingerprint = makeKey({file, listing});
        modules.push_back(std::move(module));
    }
    return modules;
}

std::string runArtModule(const Workshop& workshop, const ArtModule& module, const std::string& command,
                         const std::vector<std::string>& arguments) {
    // A fixed hash seed keeps the order of Python's sets, and so the drawing, the same from run to run.
    std::vector<std::string> words{"env", "PYTHONHASHSEED=0", "python3", "-BS", workshop.root / EXPORTER};
    words.insert(words.end(), {command, module.name});
    words.insert(words.end(), arguments.begin(), arguments.end());

    const ScratchFolder scratch;
    const auto output = scratch.getPath() / "output";
    const auto errors = scratch.getPath() / "errors";
    if (!runProgram(words, output, errors)) {
        auto traceback = readFile(errors);
        if (traceback.ends_with('\n')) traceback.pop_back();
        // Python puts the exception on the last line of a traceback, so that line is repeated on
        // top. With a single line rfind gives npos, and npos + 1 wraps to 0, which takes the whole
        // text.
        throw BakeError(module.file, traceback.substr(traceback.rfind('\n') + 1) + "\n" + traceback);
    }

    // A result drawn from newer sources must not be cached under the older fingerprint.
    for (const auto& [file, content] : module.uses) {
        if (makeKey({workshop.readSource(file)}) != content) throw BakeError(file, "changed during the bake");
    }
    return readFile(output);
}

}  // namespace brackmoor::bake
