#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Error.h"

namespace brackmoor {

/// A brackmoor-drive in a process of its own: a second player, or a game that is to be restarted or killed.
/// Its time stands still between commands.
class DrivenProcess {
public:
    /// With `errors`, its standard error goes to that file, such as the game's trace of one of several.
    explicit DrivenProcess(std::vector<std::string> options = {}, const std::filesystem::path& errors = {}) {
        options.insert(options.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(PROGRAM));
        std::vector<char*> argv;
        argv.reserve(options.size() + 1);
        for (auto& option : options) argv.push_back(option.data());
        argv.push_back(nullptr);

        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) fail("Cannot make a socket pair");
        mSocket = ends[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        if (!errors.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                             0644);
        }
        const int error = posix_spawn(&mProcess, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (error != 0) fail("Cannot start " + options[0]);
    }
    DrivenProcess(const DrivenProcess&) = delete;
    DrivenProcess& operator=(const DrivenProcess&) = delete;
    ~DrivenProcess() {
        finish();
        close(mSocket);
    }

    /// Does not wait for the answer: for a game that is to be killed in the middle of the command.
    void begin(const std::string& command) {
        const auto line = command + '\n';
        send(mSocket, line.data(), line.size(), MSG_NOSIGNAL);
    }

    /// The driver's answer, good or bad.
    nlohmann::json attempt(const std::string& command) {
        begin(command);
        std::string answer;
        for (char byte = 0; byte != '\n'; answer += byte)
            if (read(mSocket, &byte, 1) != 1) fail("The driver ended during: " + command);
        return nlohmann::json::parse(answer);
    }

    /// Throws unless all went well.
    nlohmann::json run(const std::string& command) {
        auto answer = attempt(command);
        if (answer["ok"] != true) fail(answer.dump());
        return answer;
    }

    /// Lets the game exit and answers its exit code.
    int finish() {
        shutdown(mSocket, SHUT_WR);
        if (mProcess != 0) waitpid(std::exchange(mProcess, 0), &mStatus, 0);
        return WIFEXITED(mStatus) ? WEXITSTATUS(mStatus) : -1;
    }

    void kill() {
        if (mProcess != 0) ::kill(mProcess, SIGKILL);
        finish();
    }

private:
    static constexpr const char* PROGRAM = "brackmoor-drive";

    pid_t mProcess = 0;
    int mSocket = -1;
    int mStatus = 0;
};

}  // namespace brackmoor
