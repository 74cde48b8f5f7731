#pragma once

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Error.h"

namespace brackmoor {

/// A PostgreSQL server of one test's own, started as ./check starts the scratch one that the other tests share, for a
/// test that does to its database what would disturb them, such as stopping its processes. It stops with the test.
/// Without PostgreSQL's programs the URL is empty.
class OwnPostgres {
public:
    OwnPostgres() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) fail("Cannot make a socket pair");
        mSocket = ends[0];
        // The shell stops the server as it leaves, which it does once the test closes its end of the socket.
        std::string script =
            ". cmake/postgres.sh && start_scratch_postgres >&2 && "
            "echo \"$BRACKMOOR_TEST_POSTGRES\" && echo \"$scratch_postgres_folder\" && read -r";
        std::vector<char*> argv = {const_cast<char*>("bash"), const_cast<char*>("-c"), script.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const int error = posix_spawnp(&mShell, "bash", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (error != 0) fail("Cannot start a shell");
        mUrl = readLine();
        mFolder = readLine();
    }

    ~OwnPostgres() {
        resume();
        close(mSocket);
        waitpid(mShell, nullptr, 0);
    }

    OwnPostgres(const OwnPostgres&) = delete;
    OwnPostgres& operator=(const OwnPostgres&) = delete;

    /// A URL on which databases may be made, as BRACKMOOR_TEST_POSTGRES names one.
    const std::string& getUrl() const { return mUrl; }

    /// Stops every process of the server where it is, as a machine that stalls would: connections stay open, and
    /// nothing answers on them.
    void pause() { signalAll(SIGSTOP); }
    void resume() { signalAll(SIGCONT); }

private:
    std::string readLine() const {
        std::string line;
        char c = 0;
        while (read(mSocket, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    /// The server's first process, and those that it started.
    std::vector<pid_t> processes() const {
        std::vector<pid_t> found;
        if (mFolder.empty()) return found;
        pid_t server = 0;
        std::ifstream(std::filesystem::path(mFolder) / "data" / "postmaster.pid") >> server;
        if (server <= 0) return found;
        found.push_back(server);
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (!std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) continue;
            std::ifstream stat(entry.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            // pid (name) state parent ...: the name may hold spaces, so the fields are read after its last ')'.
            const auto nameEnd = text.rfind(')');
            if (nameEnd == std::string::npos) continue;
            char state = 0;
            pid_t parent = 0;
            if (std::sscanf(text.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 && parent == server)
                found.push_back(std::stoi(name));
        }
        return found;
    }

    void signalAll(int signal) const {
        for (const pid_t process : processes()) kill(process, signal);
    }

    int mSocket = -1;
    pid_t mShell = 0;
    std::string mUrl;
    std::string mFolder;
};

}  // namespace brackmoor
