#include <array>
#include <cstdio>
#include <regex>
#include <sstream>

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

// What the unit starts, with the instance's port, the database's URL and the data folder that systemd would give it:
// a server that answers on that port.
TEST_F(ServiceUnit, ItsCommandServesOnTheInstancesPort) {
    if (!TestServer::onPostgres()) GTEST_SKIP() << "the unit serves a PostgreSQL database";
    const TestServer database({}, TestServer::Log::EachLine, 1);
    const TemporaryFolder state;
    const int port = freeLoopbackPort();

    std::smatch found;
    ASSERT_TRUE(std::regex_search(mUnit, found, std::regex("\nExecStart=([^\n]+)")));
    std::string command = std::regex_replace(found[1].str(), std::regex("%i"), std::to_string(port));
    command = std::regex_replace(command, std::regex(R"(/var/lib/brackmoor/)"), state.getPath().string() + "/");
    command = std::regex_replace(command, std::regex(R"(\$\{DATABASE_URL\})"), database.getDatabaseUrl());
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string word; split >> word;) words.push_back(word);
    ASSERT_EQ(words.front(), builtProgram().string());
    fs::create_directories(state / std::to_string(port));

    words.erase(words.begin());
    const int server = TestServer::spawn(words, state / "output");
    bool answered = false;
    for (int attempt = 0; attempt < 500 && !answered; ++attempt) {
        if (fs::exists(state / std::to_string(port) / "address")) {
            answered = ServerClient(port).call("GET", "/v1/ping").status == 200;
        }
        if (!answered) usleep(10'000);
    }
    kill(server, SIGTERM);
    EXPECT_EQ(TestServer::awaitExit(server), 0) << readFile(state / "output");
    EXPECT_TRUE(answered) << readFile(state / "output");
}

}  // namespace
}  // namespace brackmoor
