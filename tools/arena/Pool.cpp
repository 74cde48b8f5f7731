/*
 * Forks a child for each task and keeps up to `jobs` of them running. A child leaves its answer as
 * JSON in a temporary folder, in a file named after its number, and the parent reads it once the
 * child has ended.
 */
#include "arena/Pool.h"

#include <cstdio>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Error.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor::arena {
namespace {

Json attempt(const std::function<Json(int)>& task, int number) {
    try {
        return task(number);
    } catch (const std::exception& error) {
        return {{"error", error.what()}};
    }
}

}  // namespace

std::vector<Json> runApart(int count, int jobs, const std::function<Json(int)>& task) {
    const TemporaryFolder folder;
    const auto fileOf = [&](int number) { return folder.getPath() / std::to_string(number); };
    std::vector<Json> answers(static_cast<std::size_t>(count));
    std::map<pid_t, int> running;

    // A child inherits whatever is still buffered and could print it a second time.
    std::fflush(nullptr);
    for (int next = 0; next < count || !running.empty();) {
        // Fills the free places first and waits only when there are none or no task is left, so
        // `jobs` must be at least 1.
        if (next < count && std::ssize(running) < jobs) {
            const pid_t child = fork();
            if (child < 0) fail("Cannot start a process");
            if (child == 0) {
                writeFile(fileOf(next), attempt(task, next).dump());
                _exit(EXIT_SUCCESS);  // the folder is the parent's to remove
            }
            running[child] = next++;
            continue;
        }
        int status = 0;
        const auto ended = running.extract(wait(&status));
        if (ended.empty()) continue;
        // Children end in any order, and the number kept with the pid puts each answer in its
        // place. The status is the raw one from wait: an exit code of 1 shows as 256.
        answers[static_cast<std::size_t>(ended.mapped())] =
            status == 0 ? Json::parse(readFile(fileOf(ended.mapped())))
                        : Json{{"error", fmt::format("The game crashed with status {}", status)}};
    }
    return answers;
}

}  // namespace brackmoor::arena
