#include <array>
#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto SYSTEMD_ANALYZE = "/usr/bin/systemd-analyze";
constexpr auto INSTALLED_PROGRAM = "/opt/brackmoor/bin/brackmoor-server";

fs::path builtProgram() {
    return fs::read_symlink("/proc/self/exe").replace_filename("brackmoor-server");
}

/// What the command printed on both its outputs, and its exit code.
std::pair<std::string, int> run(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 4096> chunk{};
    for (std::size_t count; (count = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.append(chunk.data(), count);
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

/// The operator's unit, as an instance for a port, with the program that this build made in place of the installed one.
class ServiceUnit : public testing::Test {
protected:
    std::string mUnit =
        std::regex_replace(readFile(BRACKMOOR_SERVICE_UNIT), std::regex(INSTALLED_PROGRAM), builtProgram().string());
};

TEST_F(ServiceUnit, SystemdTakesItWithoutAWord) {
    if (access(SYSTEMD_ANALYZE, X_OK) != 0) GTEST_SKIP() << "systemd-analyze is not installed: packages.txt has it";
    const TemporaryFolder folder;
    writeFile(folder / "brackmoor-server@.service", mUnit);
    fs::create_symlink("brackmoor-server@.service", folder / "brackmoor-server@7945.service");
    const auto [output, exitCode] =
        run(std::string(SYSTEMD_ANALYZE) + " verify " + (folder / "brackmoor-server@7945.service").string());
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(output, "");
}

/// What the unit starts, with the instance's port, the database's URL and the data folder that systemd would give it.
class ServiceUnitCommand : public ServiceUnit {
protected:
    void SetUp() override {
        if (!TestServer::onPostgres()) GTEST_SKIP() << "the unit serves a PostgreSQL database";
    }

    /// Starts it on the database at the URL, and answers its process.
    int start(const std::string& databaseUrl) {
        std::smatch found;
        if (!std::regex_search(mUnit, found, std::regex("\nExecStart=([^\n]+)"))) fail("The unit starts nothing");
        std::string command = std::regex_replace(found[1].str(), std::regex("%i"), std::to_string(mPort));
        command = std::regex_replace(command, std::regex(R"(/var/lib/brackmoor/)"), mState.getPath().string() + "/");
        command = std::regex_replace(command, std::regex(R"(\$\{DATABASE_URL\})"), databaseUrl);
        std::vector<std::string> words;
        std::istringstream split(command);
        for (std::string word; split >> word;) words.push_back(word);
        EXPECT_EQ(words.front(), builtProgram().string());
        fs::create_directories(mState / std::to_string(mPort));
        words.erase(words.begin());
        return TestServer::spawn(words, mState / "output");
    }

    /// Whether it answers a ping within the time.
    bool answers(std::chrono::milliseconds within) const {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(mState / std::to_string(mPort) / "address") &&
                ServerClient(mPort).call("GET", "/v1/ping").status == 200) {
                return true;
            }
            usleep(10'000);
        }
        return false;
    }

    /// What it has printed so far; nothing before it has opened its output.
    std::string readOutput() const { return fs::exists(mState / "output") ? readFile(mState / "output") : ""; }

    const TemporaryFolder mState;
    const int mPort = freeLoopbackPort();
};

// A server that answers on the instance's port, and stops cleanly when told to.
TEST_F(ServiceUnitCommand, ServesOnTheInstancesPort) {
    const TestServer database({}, TestServer::Log::EachLine, 1);
    const int server = start(database.getDatabaseUrl());
    const bool answered = answers(std::chrono::seconds(5));
    kill(server, SIGTERM);
    EXPECT_EQ(TestServer::awaitExit(server), 0) << readOutput();
    EXPECT_TRUE(answered) << readOutput();
}

// A database that is not there yet at start, as one that is still starting, or that has no connection to spare: the
// server says so and tries again, a while later each time, and serves once the database is there.
TEST_F(ServiceUnitCommand, WaitsForADatabaseThatIsNotThereYet) {
    const std::string name = fmt::format("later_{}", getpid());
    const int server = start(TestServer::urlOfDatabase(name));
    const auto start = std::chrono::steady_clock::now();
    while (std::ranges::count(readOutput(), '\n') < 2 && std::chrono::steady_clock::now() - start < 10s) {
        if (waitpid(server, nullptr, WNOHANG) != 0) break;
        usleep(10'000);
    }
    EXPECT_THAT(readOutput(), testing::ContainsRegex(fmt::format("cannot reach the database {}.*: trying again in 1 s\n"
                                                                 ".*: trying again in 2 s\n",
                                                                 name)));
    TestServer::administer(fmt::format(R"(CREATE DATABASE "{}")", name));
    const bool answered = answers(std::chrono::seconds(10));
    kill(server, SIGTERM);
    TestServer::awaitExit(server);
    TestServer::administer(fmt::format(R"(DROP DATABASE "{}" WITH (FORCE))", name));
    EXPECT_TRUE(answered) << readOutput();
}

}  // namespace
}  // namespace brackmoor
