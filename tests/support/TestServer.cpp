#include "support/TestServer.h"

#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"

namespace brackmoor {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TestServer::TestServer(std::vector<std::string> options) : mOptions(std::move(options)) {
    setTime(START_TIME_MS);
    start();
}

TestServer::~TestServer() {
    if (mProcess != 0) stop(SIGKILL);
}

std::string TestServer::getUrl() const {
    return fmt::format("http://127.0.0.1:{}", mPort);
}

std::string TestServer::readLog() const {
    return readFile(mFolder / "log");
}

void TestServer::setTime(std::int64_t epochMs) {
    mTimeMs = epochMs;
    writeFile(mFolder / "clock", std::to_string(epochMs));
}

int TestServer::stop(int signal) {
    kill(mProcess, signal);
    return awaitExit(std::exchange(mProcess, 0));
}

void TestServer::start() {
    const fs::path addressFile = getDataFolder() / "address";
    fs::remove(addressFile);
    std::vector<std::string> arguments = {"serve",
                                          "--data",
                                          getDataFolder(),
                                          "--clock",
                                          mFolder / "clock",
                                          "--listen",
                                          fmt::format("127.0.0.1:{}", mPort)};
    arguments.insert(arguments.end(), mOptions.begin(), mOptions.end());
    mProcess = spawn(arguments, mFolder / "log");

    while (!fs::exists(addressFile)) {
        if (waitpid(mProcess, nullptr, WNOHANG) != 0) {
            mProcess = 0;
            fail("The test server did not start: " + readLog());
        }
        std::this_thread::sleep_for(2ms);
    }
    const std::string url = readFile(addressFile);
    mPort = std::stoi(url.substr(url.rfind(':') + 1));
}

std::string TestServer::operate(std::vector<std::string> command) const {
    command.insert(command.end(), {"--data", getDataFolder()});
    const int exitCode = awaitExit(spawn(command, mFolder / "output"));
    std::string output = readFile(mFolder / "output");
    if (exitCode != 0) fail(output);
    return output;
}

ServerClient TestServer::newPlayer(const std::string& name, nlohmann::json profile) const {
    const nlohmann::json credentials = {{"open_udid", "device-" + name}};
    profile["playerName"] = name;
    ServerClient player = connect();
    player.id = player.must("POST", "/v1/accounts", {{"credentials", credentials}, {"profile", profile}}).at("_id");
    player.token = player.must("POST", "/v1/login", credentials).at("token");
    return player;
}

ServerClient TestServer::newSocialUser(const std::string& name) const {
    const nlohmann::json credentials = {{"name", name}, {"password", PASSWORD}};
    ServerClient user = connect();
    user.id = user.must("POST", "/social/register", credentials).at("id");
    user.token = user.must("POST", "/social/login", credentials).at("access_token");
    return user;
}

int TestServer::spawn(std::vector<std::string> arguments, const fs::path& output) {
    arguments.insert(arguments.begin(), fs::read_symlink("/proc/self/exe").replace_filename("brackmoor-server"));
    std::vector<char*> words;
    words.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    if (const int child = fork(); child != 0) return child;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    execv(words.front(), words.data());
    _exit(EXIT_FAILURE);
}

int TestServer::awaitExit(int process) {
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace brackmoor
