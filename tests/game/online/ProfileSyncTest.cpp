#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/server/ActivityOutbox.h"
#include "game/model/shop/PackRoll.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/backend/ProfileFolder.h"
#include "platform/core/Error.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"
#include "support/FaultProxy.h"
#include "support/Loopback.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

/// Between the game and the server: passes each request on and its answer back, but holds the first profile write
/// after `holdNextProfileWrite`, answering nothing, as a network that has lost it for a while (`deliverHeld` hands it
/// to the server later), and answers profile writes itself while `failProfileWrites` says so, as a broken gateway in
/// front of a server whose pings pass.
class HoldingProxy {
public:
    explicit HoldingProxy(int serverPort) : mServerPort(serverPort) {
        mThread = std::jthread([this] {
            for (int client = 0; (client = accept(mListener, nullptr, nullptr)) >= 0;) {
                mConnections.emplace_back([this, client] { serve(client); });
            }
        });
    }

    ~HoldingProxy() {
        shutdown(mListener, SHUT_RDWR);
        mThread.join();
        close(mListener);
        {
            const std::lock_guard lock(mMutex);
            for (const int socket : mSockets) shutdown(socket, SHUT_RDWR);
        }
        mConnections.clear();
        for (const int socket : mSockets) close(socket);
    }

    std::string getUrl() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    /// False: no write is held any more.
    void holdNextProfileWrite(bool hold = true) { mHolding = hold; }
    /// The next profile write reaches the server, and its answer is lost with the connection.
    void dropNextProfileAnswer() { mDropping = true; }
    /// The next answer to a profile write whose status is `status` reaches the game as `spoil` makes its body.
    void spoilNextProfileAnswer(int status, std::function<void(Json& body)> spoil) {
        const std::lock_guard lock(mMutex);
        mSpoiledStatus = status;
        mSpoil = std::move(spoil);
    }
    /// With a whole HTTP answer; none lets them through again.
    void failProfileWrites(std::string answer) {
        const std::lock_guard lock(mMutex);
        mFailure = std::move(answer);
    }

    /// Sends the held request to the server, and answers its status.
    int deliverHeld() {
        const int server = connectToServer();
        if (server < 0) fail("Cannot reach the server");
        std::string held;
        {
            const std::lock_guard lock(mMutex);
            held = mHeld;
        }
        ::send(server, held.data(), held.size(), MSG_NOSIGNAL);
        std::string buffer;
        const std::string answer = readMessage(server, buffer);
        close(server);
        return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
    }

private:
    /// -1 while the server is away.
    int connectToServer() const {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(mServerPort)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return server;
        close(server);
        return -1;
    }

    /// One HTTP message with a Content-Length, or what came before the connection ended.
    static std::string readMessage(int socket, std::string& buffer) {
        std::array<char, 65536> bytes{};
        for (;;) {
            const auto headEnd = buffer.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t length = 0;
                std::string head = buffer.substr(0, headEnd);
                for (char& letter : head) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
                if (const auto field = head.find("content-length:"); field != std::string::npos) {
                    length = std::stoul(head.substr(field + 15));
                }
                if (buffer.size() >= headEnd + 4 + length) {
                    std::string message = buffer.substr(0, headEnd + 4 + length);
                    buffer.erase(0, message.size());
                    return message;
                }
            }
            const auto count = recv(socket, bytes.data(), bytes.size(), 0);
            if (count <= 0) return {};
            buffer.append(bytes.data(), static_cast<std::size_t>(count));
        }
    }

    static bool isProfileWrite(const std::string& request) {
        return request.starts_with("PUT /v1/me/profile") || request.starts_with("PATCH /v1/me/profile");
    }

    std::string failureFor(const std::string& request) {
        const std::lock_guard lock(mMutex);
        return isProfileWrite(request) ? mFailure : "";
    }

    std::string spoiledAnswer(const std::string& answer) {
        const std::lock_guard lock(mMutex);
        const auto headEnd = answer.find("\r\n\r\n");
        if (!mSpoil || answer.substr(9, 3) != std::to_string(mSpoiledStatus)) return answer;
        Json body = Json::parse(answer.substr(headEnd + 4));
        std::exchange(mSpoil, {})(body);
        const std::string text = body.dump();
        return fmt::format("HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                           mSpoiledStatus, text.size(), text);
    }

    void serve(int client) {
        const int server = connectToServer();
        if (server < 0) {
            close(client);
            return;
        }
        {
            const std::lock_guard lock(mMutex);
            mSockets.insert(mSockets.end(), {client, server});
        }
        std::string fromClient, fromServer;
        for (;;) {
            const std::string request = readMessage(client, fromClient);
            if (request.empty()) break;
            if (request.starts_with("PUT /v1/me/profile") && mHolding.exchange(false)) {
                {
                    const std::lock_guard lock(mMutex);
                    mHeld = request;
                }
                continue;
            }
            if (const std::string failure = failureFor(request); !failure.empty()) {
                ::send(client, failure.data(), failure.size(), MSG_NOSIGNAL);
                continue;
            }
            ::send(server, request.data(), request.size(), MSG_NOSIGNAL);
            const std::string answer = readMessage(server, fromServer);
            if (answer.empty() || (isProfileWrite(request) && mDropping.exchange(false))) {
                shutdown(client, SHUT_RDWR);
                break;
            }
            const std::string spoiled = isProfileWrite(request) ? spoiledAnswer(answer) : answer;
            ::send(client, spoiled.data(), spoiled.size(), MSG_NOSIGNAL);
        }
    }

    int mServerPort;
    int mPort = 0;
    int mListener = listenOnLoopback(mPort);  // after the port, which it sets
    std::atomic<bool> mHolding = false;
    std::atomic<bool> mDropping = false;
    int mSpoiledStatus = 0;
    std::function<void(Json&)> mSpoil;
    std::mutex mMutex;
    std::string mHeld;
    std::string mFailure;
    std::vector<int> mSockets;               ///< of every connection, both ends
    std::vector<std::jthread> mConnections;  ///< touched by the accepting thread only, until it has ended
    std::jthread mThread;
};

int portOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// A whole HTTP answer with no JSON in it.
std::string page(int status, const std::string& body = "") {
    return fmt::format("HTTP/1.1 {} X\r\nContent-Type: text/html\r\nContent-Length: {}\r\n\r\n{}", status, body.size(),
                       body);
}

int countCards(const std::string& collection) {
    CardCatalog cards;
    DictionaryUtils::addCards(split(collection, ','), cards, DictionaryUtils::UNCAPPED);
    return DictionaryUtils::getCardsAmountPerCatalog(cards);
}

/// The account of a refusal as it may come spoilt: lacking the gold, holding it as a word, or holding no profile at
/// all.
const std::vector<std::function<void(Json& body)>> DAMAGED_REFUSALS = {
    [](Json& body) { body["account"]["profile"].erase("gold"); },
    [](Json& body) { body["account"]["profile"]["gold"] = "lots"; },
    [](Json& body) { body["account"]["profile"] = Json::object(); },
};

int numberIn(const Json& profile, const char* key) {
    const Json& value = profile.at(key);
    return value.is_string() ? std::stoi(value.get<std::string>()) : value.get<int>();
}

std::int64_t timeIn(const Json& profile, const char* key) {
    const Json& value = profile.at(key);
    return value.is_string() ? std::stoll(value.get<std::string>()) : value.get<std::int64_t>();
}

class ProfileSync : public OnlineGameTest {
protected:
    struct Holding {
        int gold = 0;
        int exp = 0;
        int cards = 0;
        bool operator==(const Holding&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Holding& holding) {
        return out << holding.gold << " gold, " << holding.exp << " exp, " << holding.cards << " cards";
    }

    ProfileSync() { mGameServerUrl = mProxy.getUrl(); }

    /// Another device of the player's: a game in a process of its own, with a storage folder of its own and this
    /// device's id, straight to the server, logged in on the title screen.
    DrivenProcess& anotherDevice() { return anotherDevice(Runtime::get().getDeviceId()); }
    DrivenProcess& anotherDevice(const std::string& deviceId) {
        const TemporaryFolder& storage = mStorages.emplace_back();
        const auto profileFolder = profileFolderFor(storage.getPath(), mServer.getUrl());
        std::filesystem::create_directories(profileFolder);
        writeFile(profileFolder / "device-id", deviceId);
        return startDevice(storage.getPath());
    }
    /// On the title screen, logged in if it can be.
    DrivenProcess& startDevice(const std::filesystem::path& storage, const std::string& server = "") {
        DrivenProcess& device = mDevices.emplace_back(
            std::vector<std::string>{"--server", server.empty() ? mServer.getUrl() : server, "--storage", storage});
        device.run("until menuScreen");
        device.run("wait 2");
        return device;
    }

    static Holding heldBy(DrivenProcess& device) {
        const Json profile = device.run("state").at("profile");
        return {profile.at("gold"), profile.at("exp"), profile.at("cards")};
    }
    static Holding heldHere() {
        return {owner()->getGold(), owner()->getExp(),
                DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection())};
    }
    Holding heldOnTheServer() { return heldOnTheServer(owner()->getAccountId()); }
    Holding heldOnTheServer(const std::string& accountId) {
        for (const Json& account : stored("accounts")) {
            if (account.at("_id") != accountId) continue;
            const Json& profile = account.at("profile");
            return {numberIn(profile, "gold"), numberIn(profile, "exp"), countCards(profile.at("collection"))};
        }
        return {};
    }
    /// The server's data folder, copied as a backup or put back from one, with the server stopped meanwhile.
    void copyData(const std::filesystem::path& from, const std::filesystem::path& to) {
        mServer.stop();
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        mServer.start();
    }
    /// By this device, the server, and a new login on a device that has only the id.
    void expectHeldEverywhere(const Holding& earned) {
        EXPECT_EQ(heldHere(), earned) << "on this device";
        EXPECT_EQ(heldOnTheServer(), earned) << "on the server";
        EXPECT_EQ(heldBy(anotherDevice()), earned) << "at a new login";
    }

    HoldingProxy mProxy{portOf(mServer.getUrl())};
    std::list<TemporaryFolder> mStorages;
    std::list<DrivenProcess> mDevices;  ///< before their folders go
};

// The game gives up on a whole write after its time-out, then wins a level and buys a pack, and both writes land. Then
// the network delivers the first write: it must not take the account back to the profile that it carried.
TEST_F(ProfileSync, AWriteThatArrivesAfterNewerOnesChangesNothing) {
    game();
    owner()->setGold(300);
    mProxy.holdNextProfileWrite();
    userData()->persistenceSaveData();
    const auto heldSince = std::chrono::steady_clock::now();
    game().until(
        [&] {
            std::this_thread::sleep_for(20ms);  // the request's time-out runs in real time
            return std::chrono::steady_clock::now() - heldSince > 11s;
        },
        "the time-out of the held write", 2000);
    settle();
    owner()->setExp(owner()->getExp() + 225);
    owner()->setCurrentLevelSku("level_02");
    userData()->persistenceSaveData();
    settle();
    owner()->setGold(50);
    owner()->addCardToCollection("unit_01:5");
    userData()->persistenceSaveData();
    settle();
    const Json landed = storedProfile();
    ASSERT_EQ(landed["gold"], 50);
    EXPECT_EQ(mProxy.deliverHeld(), 409);
    const Json stored = storedProfile();
    EXPECT_EQ(stored["gold"], 50);
    EXPECT_EQ(stored["exp"], owner()->getExp());
    EXPECT_EQ(stored["currentLevelSku"], "level_02");
    EXPECT_EQ(stored["collection"], owner()->getOwnerCollectionToString());
}

// While the server's gateway answers the profile's writes with a page of its own or a 502, the level won is kept on the
// device, and reaches the server in the same session once the writes go through again.
TEST_F(ProfileSync, AWriteThatFailedIsWrittenAgainWhileTheServerAnswers) {
    for (const std::string& failure : {page(200, "<html>Sign in to the hotel's network</html>"), page(502, "")}) {
        game();
        const int exp = owner()->getExp() + 225;
        mProxy.failProfileWrites(failure);
        owner()->setExp(exp);
        userData()->updateExp();
        owner()->setCurrentLevelSku(LevelDefMng::getNextLevelSku(owner()->getCurrentLevelSku()));
        userData()->persistenceSaveData();
        settle();
        ASSERT_NE(storedProfile()["exp"], exp) << "the gateway answers the writes";

        mProxy.failProfileWrites("");
        game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
        const Json stored = storedProfile();
        EXPECT_EQ(stored["exp"], exp);
        EXPECT_EQ(stored["currentLevelSku"], owner()->getCurrentLevelSku());
    }
}

// A pack bought while the server is away is kept on the device, and reaches the server once it is back. A second run of
// the game that takes the same waiting record up sends it too, and the server still keeps it once.
TEST_F(ProfileSync, APackBoughtWhileTheServerIsAwayReachesItOnce) {
    game();
    const std::filesystem::path waiting = Runtime::get().getStorageFolder() / "activity.json";
    killServer();
    const auto pack = InstanceMng::getPacksDefMng()->getPacksToShowInShop().at(0);
    recordPackOpening(*pack, 250, "unit_01,unit_02,unit_03,unit_04,unit_05", false);
    settle();
    ASSERT_EQ(Json::parse(readFile(waiting)).size(), 1U) << "kept in the storage folder";

    auto anotherRun = make<ActivityOutbox>(waiting);
    restartServer();
    anotherRun->sendWaiting();
    const std::vector<Json> records = stored("goldPacksPurchased");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]["packSku"], pack->getSku());
    EXPECT_EQ(records[0]["goldCost"], 250);
    EXPECT_EQ(records[0]["uid"], ServerConnection::getAccountId());
    EXPECT_EQ(Json::parse(readFile(waiting)).size(), 0U);
    disposeAll(anotherRun);
}

// Two devices of the account take turns to earn a gold coin. Each login and each write moves the account's revision,
// so that every write of the other device is refused and takes in what was written here: nothing but the coin.
TEST_F(ProfileSync, TwoDevicesTakingTurnsDoubleNoCard) {
    game();
    for (const char* cards : {"unit_01:4", "unit_02:3", "unit_03:2"}) owner()->addCardToCollection(cards);
    userData()->persistenceSaveData();
    settle();
    const Holding first = heldHere();
    DrivenProcess& other = anotherDevice();
    for (int turn = 0; turn < 3; ++turn) {
        owner()->addGold(1);
        userData()->updateGold();
        settle();
        other.run("console ADDGOLD 1");
        other.run("wait 1");
    }
    owner()->addGold(1);
    userData()->updateGold();
    settle();
    EXPECT_EQ(heldBy(other).cards, first.cards) << "on the other device";
    expectHeldEverywhere({first.gold + 7, first.exp, first.cards});
}

// This device's writes fail, then one lands and its answer is lost. Another device logs in, earns 100 gold and saves.
// When this device writes again, the account holds its own write as well as the other's: only the other's is
// taken in.
TEST_F(ProfileSync, AWriteThatLandedUnansweredIsNotTakenForAnotherDevices) {
    game();
    owner()->addCardToCollection("unit_01:4");
    owner()->setExp(300);
    userData()->persistenceSaveData();
    settle();
    Holding earned = heldHere();

    mProxy.failProfileWrites(page(500));
    owner()->addGold(15);
    owner()->setExp(owner()->getExp() + 225);
    userData()->persistenceSaveData();
    settle();
    mProxy.failProfileWrites("");
    mProxy.dropNextProfileAnswer();
    userData()->persistenceSaveData();
    settle();
    earned.gold += 15;
    earned.exp += 225;
    ASSERT_EQ(heldOnTheServer(), earned) << "the write landed";

    DrivenProcess& other = anotherDevice();
    other.run("console ADDGOLD 100");
    other.run("wait 1");
    earned.gold += 100;
    game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
    settle();
    expectHeldEverywhere(earned);
}

// This device's gold lands while the game cannot read the answer: it tells the revision unreadably, or is no account
// at all. Then another device saves more often than the account lists the writes of all its devices. When this device
// earns again, the account still tells that its write landed, and the gold is counted once.
TEST_F(ProfileSync, AWriteThatLandedUnansweredIsKnownAfterManyWritesElsewhere) {
    const std::vector<std::function<void(Json&)>> spoilt = {
        [](Json& body) { body["revision"] = "7"; },
        [](Json& body) { body = "Bad Gateway"; },
    };
    game();
    userData()->persistenceSaveData();
    settle();
    Holding earned = heldHere();
    for (const auto& spoil : spoilt) {
        mProxy.spoilNextProfileAnswer(200, spoil);
        owner()->addGold(15);
        userData()->updateGold();
        settle();
        earned.gold += 15;
        ASSERT_EQ(heldOnTheServer(), earned) << "the write landed";

        DrivenProcess& other = anotherDevice();
        for (int save = 0; save < 20; ++save) {
            other.run("console ADDGOLD 1");
            other.run("wait 0.2");
        }
        earned.gold += 20;
        owner()->addGold(1);
        userData()->updateGold();
        earned.gold += 1;
        game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
        settle();
        EXPECT_EQ(heldHere(), earned);
        EXPECT_EQ(heldOnTheServer(), earned);
    }
    expectHeldEverywhere(earned);
}

// Levels are won while the server is away, and the game is closed before it is back. The next start lays what the
// server has not got on top of the account, where it took the account's gold, exp and cards for the player's.
TEST_F(ProfileSync, ProgressTheServerHasNotGotOutlivesClosingTheGame) {
    const TemporaryFolder& storage = mStorages.emplace_back();
    DrivenProcess& first = startDevice(storage.getPath());
    first.run("campaign level_02");
    mServer.stop();
    first.run("campaign level_07");
    const Holding earned = heldBy(first);
    ASSERT_EQ(first.finish(), 0);

    mServer.start();
    DrivenProcess& again = startDevice(storage.getPath());
    EXPECT_EQ(heldBy(again), earned) << "on the device";
    again.run("wait 2");
    const std::string accountId = again.run("state").at("profile").at("accountId");
    EXPECT_EQ(heldOnTheServer(accountId), earned) << "on the server";
    const std::string deviceId = readFile(profileFolderFor(storage.getPath(), mServer.getUrl()) / "device-id");
    EXPECT_EQ(heldBy(anotherDevice(deviceId)), earned) << "at a new login";
}

// Levels are won and packs bought while the profile's writes fail, and the game is closed. Then a write is held up on
// the way, the game is closed, and the write lands. Each next start holds just what was earned, and so does the server.
TEST_F(ProfileSync, ProgressUndeliveredOrUnansweredOutlivesClosingTheGame) {
    const TemporaryFolder& storage = mStorages.emplace_back();
    const auto expectHeldAfterAStart = [&](const Holding& earned) -> DrivenProcess& {
        DrivenProcess& device = startDevice(storage.getPath(), mProxy.getUrl());
        EXPECT_EQ(heldBy(device), earned) << "on the device";
        device.run("wait 2");
        EXPECT_EQ(heldOnTheServer(device.run("state").at("profile").at("accountId")), earned) << "on the server";
        return device;
    };
    DrivenProcess& first = startDevice(storage.getPath(), mProxy.getUrl());
    first.run("console ADDGOLD 300");
    first.run("wait 1");
    mProxy.failProfileWrites(page(500));
    first.run("campaign level_07");
    Holding earned = heldBy(first);
    ASSERT_EQ(first.finish(), 0);
    ASSERT_FALSE(stored("goldPacksPurchased").empty()) << "a pack was bought: " << earned;
    mProxy.failProfileWrites("");

    DrivenProcess& second = expectHeldAfterAStart(earned);
    mProxy.failProfileWrites(page(500));
    second.run("console ADDEXP 100");
    second.run("wait 1");
    mProxy.holdNextProfileWrite();
    second.run("console SAVE");
    second.run("wait 0.1");
    earned.exp += 100;
    ASSERT_EQ(second.finish(), 0);
    ASSERT_EQ(mProxy.deliverHeld(), 200);
    mProxy.failProfileWrites("");
    expectHeldAfterAStart(earned);
}

// The game starts where the server's pings pass but its gateway answers the login, or the read of the account that
// follows it, with a 502. The levels won offline then reach the server in the same run, once a login goes through.
TEST_F(ProfileSync, ProgressOfARunWhoseLoginFailedReachesTheServerInThatRun) {
    for (const char* failed : {"POST /v1/login ", "GET /v1/me "}) {
        FaultProxy proxy(mServer, {});
        proxy.setCalm(true);
        const TemporaryFolder& storage = mStorages.emplace_back();
        DrivenProcess& first = startDevice(storage.getPath(), proxy.getUrl());
        first.run("campaign level_02");
        const std::string accountId = first.run("state").at("profile").at("accountId");
        ASSERT_EQ(first.finish(), 0);

        proxy.spoilNext(failed);
        DrivenProcess& again = startDevice(storage.getPath(), proxy.getUrl());
        ASSERT_EQ(again.run("state").at("online"), false) << failed;
        again.run("campaign level_04");
        const Holding earned = heldBy(again);
        again.run("wait 60");
        EXPECT_EQ(again.run("state").at("online"), true) << failed;
        EXPECT_EQ(heldOnTheServer(accountId), earned) << failed;
        EXPECT_EQ(again.finish(), 0);
    }
}

// A write lands while its answer tells the revision unreadably; then the gateway answers the profile's writes itself
// while the player earns gold a coin at a time, more writes than the server lists, and the game is closed. The next
// start still knows the write that landed for the device's own, and counts its gold once.
TEST_F(ProfileSync, AWriteThatLandedUnansweredIsKnownAfterManyWritesThatFailed) {
    const TemporaryFolder& storage = mStorages.emplace_back();
    DrivenProcess& first = startDevice(storage.getPath(), mProxy.getUrl());
    first.run("console ADDGOLD 300");
    first.run("wait 1");
    mProxy.spoilNextProfileAnswer(200, [](Json& body) { body["revision"] = "7"; });
    first.run("console ADDGOLD 15");
    first.run("wait 1");
    mProxy.failProfileWrites(page(502));
    for (int coin = 0; coin < 20; ++coin) {
        first.run("console ADDGOLD 1");
        first.run("wait 0.2");
    }
    const Holding earned = heldBy(first);
    ASSERT_EQ(first.finish(), 0);
    mProxy.failProfileWrites("");

    DrivenProcess& again = startDevice(storage.getPath(), mProxy.getUrl());
    EXPECT_EQ(heldBy(again), earned) << "on the device";
    again.run("wait 2");
    EXPECT_EQ(heldOnTheServer(again.run("state").at("profile").at("accountId")), earned) << "on the server";
}

// The server's data is put back to a copy from before this device's last level. The account that it holds then is older
// than the one that the device last heard of, and nothing in it is another device's work: the device keeps its progress
// and delivers it.
TEST_F(ProfileSync, AServerPutBackToAnOlderCopyTakesNothingFromTheDevice) {
    game();
    owner()->addCardToCollection("unit_01:9");
    owner()->setGold(30);
    owner()->setExp(300);
    owner()->setCurrentLevelSku("level_04");
    userData()->persistenceSaveData();
    settle();
    const TemporaryFolder& backup = mStorages.emplace_back();
    copyData(mServer.getDataFolder(), backup.getPath());

    owner()->addCardToCollection("unit_02:5");
    owner()->addGold(20);
    owner()->setExp(525);
    owner()->setCurrentLevelSku("level_05");
    userData()->persistenceSaveData();
    game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
    settle();
    ASSERT_EQ(heldOnTheServer(), Holding({50, 525, 14}));
    copyData(backup.getPath(), mServer.getDataFolder());
    owner()->addGold(1);
    userData()->updateGold();
    game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
    settle();
    EXPECT_EQ(storedProfile()["currentLevelSku"], "level_05");
    expectHeldEverywhere({51, 525, 14});
}

// This device is on the map at the last level of map 2 when another device wins it, which starts the wait for map 3,
// then opens map 3 and wins its first level. Each time this device's next write is refused, it takes in where the
// campaign stands, the map opened and the wait begun, and the map on screen moves on to the level there is to play.
TEST_F(ProfileSync, TheMapOpenedOnAnotherDeviceOpensHere) {
    game();
    owner()->setCurrentLevelSku("level_20");
    owner()->setHighestMapUnlockedIndex(2, false);
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner()->addComicRead(map.getSku(), false);
    owner()->set30CardsPopupShown(true);
    owner()->set250GoldPopupShown(true);
    for (const auto& card : InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1))
        owner()->addCardToCollection(card->getSku() + ":2");
    userData()->persistenceSaveData();
    settle();
    game().tap("TID_GEN_PLAY");
    game().until("mapScreen");
    DrivenProcess& other = anotherDevice();

    // The campaign as the other device left it on the server, which this device's next write must keep.
    const auto takeIn = [&](const std::string& level, const std::string& popup) {
        const Json theirs = storedProfile();
        owner()->addGold(1);
        userData()->updateGold();
        settle();
        EXPECT_EQ(owner()->getCurrentLevelSku(), level);
        EXPECT_EQ(owner()->getHighestMapUnlockedIndex(), numberIn(theirs, "highestMapUnlockedIndex"));
        EXPECT_EQ(owner()->getFinishedLastCampaignTimestamp(), timeIn(theirs, "finishedLastCampaignTimeMs"));
        const Json stored = storedProfile();
        EXPECT_EQ(numberIn(stored, "highestMapUnlockedIndex"), numberIn(theirs, "highestMapUnlockedIndex"))
            << "on the server";
        EXPECT_EQ(timeIn(stored, "finishedLastCampaignTimeMs"), timeIn(theirs, "finishedLastCampaignTimeMs"))
            << "on the server";
        game().until([&] { return KDMapScreen::current() && KDMapScreen::current()->isFullyLoaded(); }, "the map");
        game().tap(level);
        game().until(popup);
        game().tap(popup + ">close_button_up");
        game().until("!" + popup);
    };
    other.run("campaign level_20");
    ASSERT_NE(timeIn(storedProfile(), "finishedLastCampaignTimeMs"), 0) << "the wait for map 3 began";
    takeIn("level_21", "PopupUnlockMap");
    EXPECT_EQ(owner()->getHighestMapUnlockedIndex(), 2);

    other.run("campaign level_21");
    ASSERT_EQ(numberIn(storedProfile(), "highestMapUnlockedIndex"), 3) << "map 3 opened";
    takeIn("level_22", "KDPopupPlayLevel");
    EXPECT_EQ(owner()->getFinishedLastCampaignTimestamp(), 0);
}

// An answer to this device's write tells the revision in a form that cannot be read. It is a bad answer, not one of a
// server from before revisions: the next write still names a revision, and another device's 100 gold is kept.
TEST_F(ProfileSync, AnUnreadableRevisionIsABadAnswer) {
    game();
    owner()->addCardToCollection("unit_01:4");
    userData()->persistenceSaveData();
    settle();
    Holding earned = heldHere();
    DrivenProcess& other = anotherDevice();
    for (const Json& revision : {Json(-1), Json("7"), Json(1.5), Json()}) {
        mProxy.spoilNextProfileAnswer(200, [&](Json& body) {
            body["revision"] = revision;
            body.erase("writes");
        });
        owner()->addGold(5);
        userData()->updateGold();
        settle();
        other.run("console ADDGOLD 100");
        other.run("wait 1");
        owner()->addGold(1);
        userData()->updateGold();
        earned.gold += 106;
        game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
        settle();
        EXPECT_EQ(heldOnTheServer(), earned) << revision;
    }
    expectHeldEverywhere(earned);
}

// Another device's login moves the account on, and the refusal of this device's next write comes back damaged: it
// lacks the gold, holds it as a word, or holds no profile at all. Nothing of it is taken in; the write is sent again,
// and the refusal that comes then is.
TEST_F(ProfileSync, ADamagedRefusalTakesNothingFromThePlayer) {
    game();
    owner()->addCardToCollection("unit_01:4");
    owner()->setGold(150);
    owner()->setExp(225);
    userData()->persistenceSaveData();
    settle();
    Holding earned = heldHere();
    for (const auto& damage : DAMAGED_REFUSALS) {
        anotherDevice();
        mProxy.spoilNextProfileAnswer(409, damage);
        owner()->addGold(1);
        earned.gold += 1;
        userData()->updateGold();
        settle();
        game().wait(UserDataMngOnline::RETRY_MS / 1000 + 1);
        settle();
        EXPECT_EQ(heldHere(), earned);
        EXPECT_EQ(heldOnTheServer(), earned);
    }
    expectHeldEverywhere(earned);
}

// Another device earns 100 gold, and the refusal of this device's next write comes back damaged. The write is sent
// again at once, not a while later, and the refusal that comes then is taken in: meanwhile neither this device nor a
// server put back to a copy of its data could be left without the other device's gold.
TEST_F(ProfileSync, ADamagedRefusalIsAskedAgainAtOnce) {
    game();
    owner()->addCardToCollection("unit_01:4");
    owner()->setGold(150);
    userData()->persistenceSaveData();
    settle();
    Holding earned = heldHere();
    for (const auto& damage : DAMAGED_REFUSALS) {
        DrivenProcess& other = anotherDevice();
        other.run("console ADDGOLD 100");
        other.run("wait 1");
        mProxy.spoilNextProfileAnswer(409, damage);
        owner()->addGold(1);
        earned.gold += 101;
        userData()->updateGold();
        settle();
        EXPECT_EQ(heldHere(), earned) << "on this device";
        EXPECT_EQ(heldOnTheServer(), earned) << "on the server";
    }
}

// The server's data is put back to a copy from before this device's last coins, and the refusal of the device's next
// write comes back damaged, then the write that follows is lost on the way and the game is closed. Nothing of the
// damaged account was taken in nor kept as what the server holds: the next start lays on the account just what it has
// not got.
TEST_F(ProfileSync, ADamagedRefusalOfAServerPutBackIsNotKeptAsWhatItHolds) {
    for (const auto& damage : DAMAGED_REFUSALS) {
        const TemporaryFolder& storage = mStorages.emplace_back();
        const TemporaryFolder& backup = mStorages.emplace_back();
        DrivenProcess& first = startDevice(storage.getPath(), mProxy.getUrl());
        first.run("console ADDGOLD 300");
        first.run("console ADDEXP 200");
        first.run("wait 1");
        copyData(mServer.getDataFolder(), backup.getPath());
        first.run("console ADDGOLD 20");
        first.run("console ADDEXP 100");
        first.run("wait 1");
        copyData(backup.getPath(), mServer.getDataFolder());
        mProxy.spoilNextProfileAnswer(409, damage);
        mProxy.holdNextProfileWrite();
        first.run("console ADDGOLD 1");
        first.run("wait 1");
        const Holding earned = heldBy(first);
        ASSERT_EQ(first.finish(), 0);
        mProxy.holdNextProfileWrite(false);

        DrivenProcess& again = startDevice(storage.getPath(), mProxy.getUrl());
        EXPECT_EQ(heldBy(again), earned) << "on the device";
        again.run("wait 2");
        EXPECT_EQ(heldOnTheServer(again.run("state").at("profile").at("accountId")), earned) << "on the server";
    }
}

// A write of this device lands with an answer that cannot be read, and the refusal of the next one, which holds the
// account that the first made, comes back damaged; the write sent after it is lost on the way. Then another device
// earns 100 gold, and this device's next coin is refused with the account that holds them: only those 100 are taken in,
// not the whole account measured against the damaged one.
TEST_F(ProfileSync, ADamagedRefusalWithTheDevicesOwnWriteIsNotKeptAsWhatItHolds) {
    for (const auto& damage : DAMAGED_REFUSALS) {
        const TemporaryFolder& storage = mStorages.emplace_back();
        DrivenProcess& first = startDevice(storage.getPath(), mProxy.getUrl());
        first.run("console ADDGOLD 300");
        first.run("wait 1");
        Holding earned = heldBy(first);
        earned.gold += 15 + 1 + 100 + 1;
        mProxy.spoilNextProfileAnswer(200, [](Json& body) { body["revision"] = "7"; });
        first.run("console ADDGOLD 15");
        first.run("wait 1");
        mProxy.spoilNextProfileAnswer(409, damage);
        mProxy.holdNextProfileWrite();
        first.run("console ADDGOLD 1");
        first.run("wait 1");
        mProxy.holdNextProfileWrite(false);
        const std::string deviceId = readFile(profileFolderFor(storage.getPath(), mProxy.getUrl()) / "device-id");
        DrivenProcess& other = anotherDevice(deviceId);
        other.run("console ADDGOLD 100");
        other.run("wait 1");
        first.run("console ADDGOLD 1");
        first.run("wait 1");
        EXPECT_EQ(heldBy(first), earned) << "on the device";
        ASSERT_EQ(first.finish(), 0);

        DrivenProcess& again = startDevice(storage.getPath(), mProxy.getUrl());
        EXPECT_EQ(heldBy(again), earned) << "after a start";
        again.run("wait 2");
        EXPECT_EQ(heldOnTheServer(again.run("state").at("profile").at("accountId")), earned) << "on the server";
    }
}

}  // namespace
}  // namespace brackmoor
