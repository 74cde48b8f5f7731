#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/userdata/UserDataMngOnline.h"
#include "game/utils/DictionaryUtils.h"
#include "platform/backend/ProfileFolder.h"
#include "platform/core/Strings.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"
#include "support/FaultProxy.h"
#include "support/GameTest.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

// What the test does to the player, each to be switched off by itself only while the game cannot yet take it.
constexpr bool LOST_WRITE_ANSWERS = true;    ///< a profile write that lands while its answer is lost
constexpr bool ODD_REVISIONS = true;         ///< an account answered with a `revision` of -1, "7", 1.5 or null
constexpr bool DAMAGED_REFUSALS = true;      ///< 409s whose account lacks a number, or has it as text
constexpr bool HUGE_CURSORS = true;          ///< a push cursor of the largest number there is
constexpr bool CLOSED_WITH_PROGRESS = true;  ///< a game closed while its progress is undelivered, not only its records
constexpr bool DAMAGED_OUTBOX = true;        ///< a record waiting to be sent that is damaged on disk
constexpr bool RESTORED_SERVER = true;       ///< the server's data put back to a backup
constexpr bool GIFT_OUTAGE = true;           ///< a gift taken whose answer is lost, and the next answers fail

/// How many seeds there are: BRACKMOOR_BAD_NETWORK_SEEDS, for a soak, or those that CI runs.
int countSeeds() {
    const char* seeds = std::getenv("BRACKMOOR_BAD_NETWORK_SEEDS");
    return seeds && *seeds ? std::max(1, std::atoi(seeds)) : 24;
}

/// "unit_1,unit_2:3" and the like, as records and profiles write cards.
CardCatalog cardsIn(const std::string& text) {
    CardCatalog cards;
    for (const auto& item : split(text, ',')) {
        if (item.empty()) continue;
        const auto colon = item.find(':');
        cards[item.substr(0, colon)] += colon == std::string::npos ? 1 : std::stoi(item.substr(colon + 1));
    }
    std::erase_if(cards, [](const auto& entry) { return entry.second == 0; });
    return cards;
}

std::string levelSku(int index) {
    return fmt::format("level_{:02}", index);
}

/// Numbers may be stored as texts.
std::string textOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// What the player holds, as the ledger, a device or the server tells it.
struct Holdings {
    std::string level;
    std::string gold;
    std::string exp;
    CardCatalog cards;

    bool operator==(const Holdings&) const = default;
    std::string describe() const {
        return fmt::format("{}, {} gold, {} exp, {} cards: {}", level, gold, exp,
                           DictionaryUtils::getCardsAmountPerCatalog(cards), DictionaryUtils::catalogToString(cards));
    }
};

void PrintTo(const Holdings& holdings, std::ostream* out) {
    *out << holdings.describe();
}

Holdings holdingsOfProfile(const Json& profile, const char* levelKey, const char* cardsKey) {
    if (!profile.is_object()) return {"none", "none", "none", {}};
    const auto field = [&](const char* key) { return profile.contains(key) ? textOf(profile.at(key)) : "missing"; };
    return {field(levelKey), field("gold"), field("exp"), cardsIn(profile.value(cardsKey, std::string()))};
}

/// One of the player's devices: the real game in a process of its own, with a storage folder of its own that the
/// account's device id is written into, behind a fault proxy of its own. Its time stands still between commands, so
/// only the device whose turn it is moves.
class Device {
public:
    Device(TestServer& server, const std::string& name, const std::string& deviceId, FaultProxy::Settings settings)
        : mName(name),
          mDeviceId(deviceId),
          mProxy(server, settings),
          mSeed(settings.seed),
          mPatienceMs(settings.patienceMs) {
        mProxy.setCalm(true);
        const auto folder = getProfileFolder();
        std::filesystem::create_directories(folder);
        writeFile(folder / "device-id", deviceId);
    }

    const std::string& getName() const { return mName; }
    FaultProxy& proxy() { return mProxy; }
    /// Where the game keeps its saved profile and its waiting records.
    std::filesystem::path getProfileFolder() const { return profileFolderFor(mStorage.getPath(), mProxy.getUrl()); }

    /// Starts the game, or starts it again on what it saved, and waits for its login.
    void start() {
        std::vector<std::string> options{"--server",  mProxy.getUrl(),
                                         "--storage", mStorage.getPath().string(),
                                         "--seed",    std::to_string(mSeed + mStarts++)};
        std::filesystem::path trace;
        if (const char* folder = std::getenv("BRACKMOOR_VERBOSE"); folder && *folder) {
            options.push_back("--verbose");
            if (std::filesystem::is_directory(folder)) trace = std::filesystem::path(folder) / (mName + ".log");
        }
        mGame.emplace(std::move(options), trace);
        run("until menuScreen");
        for (int waited = 0; waited < 60; ++waited) {
            const Json state = mGame->run("state");
            if (state.at("online") == true && !state.at("profile").is_null() &&
                !textOf(state.at("profile").at("accountId")).empty()) {
                break;
            }
            run("wait 1");
        }
        run("wait 2");
    }

    /// As the system closes an app: at once, whatever it holds.
    void kill() {
        mGame->kill();
        mGame.reset();
    }

    Json run(const std::string& command) {
        Json answer = mGame->attempt(command);
        if (answer.value("ok", false) == true) return answer;
        // The game reports what it found damaged on disk, and plays on.
        if (answer.contains("problems") && !answer.contains("error")) {
            auto& problems = answer["problems"];
            problems.erase(std::remove_if(problems.begin(), problems.end(),
                                          [](const Json& problem) {
                                              return textOf(problem).find("are damaged and were left out") !=
                                                     std::string::npos;
                                          }),
                           problems.end());
            if (problems.empty()) return answer;
        }
        const Json state = mGame->attempt("state");
        fail(fmt::format("{}: {} did not go: {}; the game shows {} and the popup {}", mName, command, answer.dump(),
                         textOf(state.value("screen", Json())), textOf(state.value("popup", Json()))));
    }
    /// Whatever the answer.
    Json attempt(const std::string& command) { return mGame->attempt(command); }

    /// Short, as long as the proxy's holds outlast, or the game's own.
    void setPatience(bool isShort) { run(fmt::format("patience {}", isShort ? mPatienceMs : GAMES_PATIENCE_MS)); }

    Json profile() { return run("state").at("profile"); }
    Holdings holdings() { return holdingsOfProfile(profile(), "level", "collection"); }

private:
    static constexpr int GAMES_PATIENCE_MS = 10'000;

    const std::string mName;
    const std::string mDeviceId;
    TemporaryFolder mStorage;
    FaultProxy mProxy;
    std::uint64_t mSeed;
    int mPatienceMs;  ///< the game's while the network is bad, which the proxy's holds outlast
    int mStarts = 0;
    std::optional<DrivenProcess> mGame;
};

/// The account as the server holds it; null where it holds none of that id.
Json accountOn(const TestServer& server, const std::string& accountId) {
    for (const auto& line : split(server.operate({"list", "accounts"}), '\n')) {
        if (line.empty()) continue;
        const Json account = Json::parse(line);
        if (account.at("_id") == accountId) return account;
    }
    return {};
}

Holdings holdingsOfAccount(const Json& account) {
    return holdingsOfProfile(account.is_object() ? account.value("profile", Json::object()) : Json::object(),
                             "currentLevelSku", "collection");
}

/// A copy of the server's data, taken by the operator's `backup` while the server runs, and put back in place of its
/// data: the server stopped, its file replaced, started.
class ServerBackup {
public:
    explicit ServerBackup(TestServer& server) : mServer(server) {}

    void take() { mServer.operate({"backup", file().string()}); }
    void putBack() {
        mServer.stop();
        const auto data = mServer.getDataFolder();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(data / (std::string("brackmoor.db") + suffix));
        std::filesystem::copy_file(file(), data / "brackmoor.db");
        mServer.start();
    }

private:
    std::filesystem::path file() const { return mFolder.getPath() / "brackmoor.db"; }

    TestServer& mServer;
    TemporaryFolder mFolder;
};

/// A player with two devices on one account, on bad mobile networks: the real games, by touches, take turns playing
/// levels and buying packs with the gold won, take a gift and recycle a card, each through a proxy of its own that
/// spoils a share of the requests and answers from the seed. On the way a game is closed while it holds progress that
/// the server has not got, and records that wait to be sent, and started again; and the server is put back to a backup
/// taken earlier. A rival's chat lines in a match that the games know nothing of come to the account as push notices,
/// one at the start of each turn, and the device whose turn it is hears each. In the end the server, each device and a
/// new login on a third device hold exactly what the player earned and spent by the game's rules: the levels' rewards,
/// the packs' prices and cards, the gift, the recycling. A failing seed prints the faults it met; BRACKMOOR_VERBOSE=1
/// adds the games' trace, and BRACKMOOR_VERBOSE=FOLDER writes each device's to a file there.
class BadNetwork : public GameTest, public testing::WithParamInterface<int> {
protected:
    // The games' patience, short so that a held request costs little time.
    static constexpr int PATIENCE_MS = 400;
    static constexpr auto GIFT_SKU = "unit_294";
    static constexpr auto DEVICE_ID = "device-of-one-player";
    static constexpr const char* RECORDED[] = {"goldPacksPurchased", "cardsDeleted", "levelsScore", "userActions"};

    BadNetwork() : mChance(static_cast<std::uint64_t>(GetParam())) {
        for (const auto& name : {"device 1", "device 2"}) {
            mDevices.push_back(std::make_unique<Device>(mServer, name, DEVICE_ID, settingsFor(mDevices.size())));
        }
    }

    /// A third device, which only logs in to see what the account holds, meets no damage.
    FaultProxy::Settings settingsFor(std::size_t device) const {
        if (device >= 2) return {.seed = 2 * static_cast<std::uint64_t>(GetParam()) + device};
        return {.seed = 2 * static_cast<std::uint64_t>(GetParam()) + device,
                .patienceMs = PATIENCE_MS,
                .mostRestarts = 1,
                .keepAlivePercent = 50,
                .oddRevisionPercent = ODD_REVISIONS ? 5 : 0,
                .damagedRefusalPercent = DAMAGED_REFUSALS ? 30 : 0,
                .mostHugeCursors = HUGE_CURSORS ? 1 : 0,
                .loseAnswersOfProfileWrites = LOST_WRITE_ANSWERS};
    }

    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "The faults of seed " << GetParam() << ":\n";
            for (const auto& device : mDevices) {
                for (const auto& line : device->proxy().getLog())
                    std::cerr << "  " << device->getName() << " " << line << '\n';
            }
        }
        GameTest::TearDown();
    }

    Device& device(int index) { return *mDevices[index]; }

    /// The account as the server holds it, once the proxies have delivered what they held back.
    Json storedAccount() {
        for (const auto& device : mDevices) device->proxy().awaitQuiet();
        return accountOn(mServer, mAccountId);
    }
    Holdings stored() { return holdingsOfAccount(storedAccount()); }

    /// A turn of levels by touches, through the spoiling proxy, until that level is won. The game's patience is cut
    /// meanwhile, so that a held request outlasts it at little cost in time; while the network is calm it has its own,
    /// which a busy machine does not outlast.
    void play(Device& device, int lastLevel) {
        const auto line = sayTo(device);
        device.proxy().setCalm(false);
        device.setPatience(true);
        playCampaign(device, lastLevel);
        device.setPatience(false);
        device.proxy().setCalm(true);
        expectHeard(device, line);
    }

    /// Level by level, so that each win is counted even where the campaign stops. A level is won on the device that
    /// plays it as long as it is the device's next: where a device had not heard of the other's win, both won it and
    /// were paid for it.
    void playCampaign(Device& device, int lastLevel) {
        const auto frontier = [&] { return std::stoi(textOf(device.profile().at("level")).substr(6)); };
        for (int level = frontier(), tries = 0; level <= lastLevel && tries < 3 * lastLevel; ++tries) {
            dismissAlert(device);
            const Json answer = device.attempt("campaign " + levelSku(level));
            if (answer.value("ok", false) != true) mLastError = answer.dump();
            if (frontier() <= level) continue;
            mLevelsWon.insert(level);
            level = std::max(level + 1, frontier());
        }
        if (frontier() <= lastLevel) {
            fail(device.getName() + " did not get past " + levelSku(frontier()) + ": " + mLastError);
        }
    }

    /// "Remind me later", if the system's dialog asks the player to rate the game.
    static void dismissAlert(Device& device) {
        if (device.attempt("until TID_GEN_REMIND_LATER 0.1").value("ok", false) == true) {
            device.attempt("tap TID_GEN_REMIND_LATER");
            device.run("wait 1");
        }
    }

    /// The device earns gold coins and, with the network calm, its save meets what the other device and the server
    /// hold: until it and the server agree.
    void catchUp(Device& device, int coins = 1) {
        const auto line = sayTo(device);
        device.proxy().setCalm(true);
        device.run(fmt::format("console addgold {}", coins));
        mCoins += coins;
        if (!awaitAgreement(device)) {
            ADD_FAILURE() << device.getName() << " and the server never agreed: the device holds "
                          << device.holdings().describe() << " and heard of revision "
                          << device.run("state").at("revision").dump() << ", the server " << stored().describe()
                          << " at revision " << storedAccount().value("revision", Json()).dump();
        }
        expectHeard(device, line);
    }

    /// A chat line of the rival's, how often the server had started afresh when it was said, and how often it had
    /// told the device's polls by then that it had dropped notices for it.
    struct Line {
        std::string chatId;
        int serverStarts;
        int droppedNotices;
    };

    /// A rival and the player meet in a match that both have accepted, which the player's games know nothing of: the
    /// rival's chat lines in it come to the account as push notices, which the games hear and pass over.
    void meetARival() {
        ServerClient rival = mServer.newPlayer("rival");
        mRival = {rival.id, rival.token};
        ServerClient player = mServer.connect();
        player.token = player.must("POST", "/v1/login", {{"open_udid", DEVICE_ID}}).at("token");
        const Json rivalSlot = {{"uid", rival.id}, {"elo", "1100"}};
        const Json match = rival.must("POST", "/v1/data/matches",
                                      {{"u1", rivalSlot},
                                       {"status", "ready"},
                                       {"matchType", "RANKED"},
                                       {"eloOffset", 10},
                                       {"currentTimeMS", mServer.getTime()}});
        mMatchId = match.at("_id");
        const std::string path = "/v1/data/matches/" + mMatchId;
        player.must("PUT", path,
                    {{"u1", rivalSlot},
                     {"u2", {{"uid", mAccountId}, {"elo", "1100"}}},
                     {"status", "usersAccepting"},
                     {"a", "invite"},
                     {"ua", mAccountId}});
        player.must("PATCH", path,
                    {{"u2", {{"uid", mAccountId}, {"elo", "1100"}, {"status", "OK"}}}, {"a", "user_ready"}});
    }

    /// At the start of each turn the rival says a line, which the device whose turn it is must have heard by its end.
    Line sayTo(Device& device) {
        // Not while a proxy has the server down to start it again.
        for (const auto& each : mDevices) each->proxy().awaitQuiet();
        ServerClient rival = mServer.connect();
        rival.token = mRival.second;
        const Json line = rival.must("POST", "/v1/data/chats",
                                     {{"uid", mRival.first},
                                      {"destUid", mAccountId},
                                      {"matchId", mMatchId},
                                      {"msg", fmt::format("line {}", ++mLinesSaid)}});
        return {textOf(line.at("_id")), serverStarts(), device.proxy().countDroppedNotices()};
    }

    /// Put back, brought up again, or killed by a proxy: a server started afresh has forgotten the notices that it
    /// held, and a game that polls it from an earlier cursor is told to listen afresh.
    int serverStarts() const {
        int starts = mServerRestarts;
        for (const auto& device : mDevices) {
            starts += static_cast<int>(std::ranges::count_if(device->proxy().getLog(), [](const std::string& fault) {
                return fault.find("server killed") != std::string::npos;
            }));
        }
        return starts;
    }

    /// A line is owed to a device that has heard one since it and the server last started: until it has heard afresh,
    /// a line may have come before it listened. Nor is it owed where the server has since told the device that it
    /// dropped notices for it, as it does for a player who has not polled for a minute: the game idles between its
    /// turns, and on a slow machine the other's turn may take that long. Only for one owed does the device wait, lest
    /// the waits change its way.
    void expectHeard(Device& device, const Line& line) {
        const auto heard = [&] {
            return std::ranges::any_of(device.run("state").at("notices"), [&](const Json& notice) {
                return textOf(notice.value("chatId", Json())) == line.chatId;
            });
        };
        const auto listened = mListening.find(&device);
        const bool owed = listened != mListening.end() && listened->second == line.serverStarts;
        for (int waited = 0; owed && waited < 10 && !heard(); ++waited) device.run("wait 1");
        if (heard()) {
            mListening[&device] = line.serverStarts;
        } else if (owed && serverStarts() == line.serverStarts &&
                   device.proxy().countDroppedNotices() == line.droppedNotices) {
            ADD_FAILURE() << device.getName() << " never heard the rival's line " << mLinesSaid << ", " << line.chatId
                          << ", though it heard one since the server last started";
        }
    }

    /// Until the device holds what the server holds, and has heard of the account as the server holds it: the same
    /// figures may have come of different gold, as where the other device earned a coin and this one's went unanswered.
    /// A write whose answer comes spoilt is sent again a while later, and so may the next be.
    bool awaitAgreement(Device& device) {
        for (int waited = 0; waited < 4 * UserDataMngOnline::RETRY_MS / 1000 + 10; ++waited) {
            device.run("wait 1");
            if (device.holdings() == stored() &&
                device.run("state").at("revision") == storedAccount().value("revision", Json()))
                return true;
        }
        return false;
    }

    /// The game closed while its writes fail, or while the server is down, after it has won levels and bought packs
    /// that the server has not heard of; then started again once the network is back. Its records wait to be sent
    /// meanwhile, and one of them may have been damaged on disk.
    void closeWithProgressUndelivered(Device& device, int lastLevel) {
        const bool serverDown = mChance() % 2 == 0 && CLOSED_WITH_PROGRESS;
        if (serverDown) {
            for (const auto& each : mDevices) each->proxy().awaitQuiet();
            mServer.stop(SIGKILL);
        } else {
            device.proxy().setFailing(true, CLOSED_WITH_PROGRESS ? "" : "/data/");
        }
        playCampaign(device, lastLevel);
        device.kill();
        const auto outbox = device.getProfileFolder() / "activity.json";
        if (mChance() % 2 == 0 && DAMAGED_OUTBOX && std::filesystem::exists(outbox)) {
            Json waiting = Json::parse(readFile(outbox), nullptr, /*allow_exceptions=*/false);
            if (waiting.is_array()) {
                waiting.insert(waiting.begin(), 7);
                writeFile(outbox, waiting.dump());
            }
        }
        serverDown ? mServer.start() : device.proxy().setFailing(false);
        mServerRestarts += serverDown ? 1 : 0;
        mListening.erase(&device);
        device.start();
    }

    /// The server's data put back to the backup: stopped, its file replaced, started.
    void restoreServer() {
        for (const auto& device : mDevices) device->proxy().awaitQuiet();
        for (const char* collection : RECORDED)
            for (const auto& record : sent(collection)) mSentBeforeRestore.insert(textOf(record.at("key")));
        mBackup.putBack();
        ++mServerRestarts;
    }

    /// The server's gift of a card, taken in the shop by touches. The write that takes it may land while its answer is
    /// lost and the next answers fail.
    void takeGift(Device& device) {
        mServer.operate({"gift", mAccountId, GIFT_SKU, "1"});
        mGiftGiven = true;
        if (mChance() % 2 == 0 && GIFT_OUTAGE) device.proxy().outageAfter("PUT", "/data/gifts/", 6);
        const auto gifts = [&] { return DictionaryUtils::getCardAmount(device.holdings().cards, GIFT_SKU); };
        const int before = gifts();
        enter(device, "TID_GEN_MENU_SHOP", "shopScreen");
        for (int tries = 0; tries < 3 && gifts() == before; ++tries) {
            device.attempt("until gift_button 3");
            device.attempt("tap gift_button");
            device.attempt("until x1 3");
            device.attempt("tap x1");
            device.run("wait 10");  // beyond the shop's watchdog
        }
        toMap(device);
    }

    /// One card of the first shown, by touches in the deck builder's recycling, which the game allows only online.
    void recycleOne(Device& device) {
        enter(device, "TID_GEN_MENU_DECK", "deckBuilderScreen");
        device.run("wait 2");
        for (const char* command : {"tap recycle_button_up", "wait 1", "drag DeckBuilderCard RecycleCardsPanel",
                                    "wait 1", "tap save_button", "wait 1", "tap TID_GEN_BUTTON_OK", "wait 3"}) {
            device.attempt(command);
        }
        toMap(device);
    }

    /// From the map, by touches, past such news as that the collection fills a deck.
    void enter(Device& device, const char* button, const char* screen) {
        toMap(device);
        for (int presses = 0; presses < 5 && !device.run("state").at("popup").is_null(); ++presses) {
            device.attempt("until close_button_up 1");
            if (device.attempt("tap close_button_up").value("ok", false) != true) device.run("key back");
            device.run("wait 1");
        }
        device.run(fmt::format("tap {}", button));
        device.run(fmt::format("until {}", screen));
    }

    void toMap(Device& device) {
        dismissAlert(device);
        for (int presses = 0; presses < 6 && device.run("state").at("screen") != "mapScreen"; ++presses) {
            const Json state = device.run("state");
            if (!state.at("popup").is_null()) {
                device.attempt("until TID_GEN_BUTTON_OK 1");
                device.attempt("tap TID_GEN_BUTTON_OK");
                device.attempt("until close_button_up 1");
                device.attempt("tap close_button_up");
            } else if (state.at("screen") == "menuScreen") {
                device.attempt("tap TID_GEN_PLAY");
            } else {
                device.run("key back");
            }
            device.run("wait 2");
        }
    }

    /// Everything the player earned and spent, by the game's rules, on top of what the account started with.
    Holdings ledger() {
        Holdings owed{.level = levelSku(mLevelsWon.empty() ? 1 : *mLevelsWon.rbegin() + 1), .cards = mFirstCards};
        int gold = mFirstGold + mCoins;
        int exp = mFirstExp;
        const auto add = [&](const CardCatalog& more, int sign) {
            for (const auto& [sku, copies] : more) owed.cards[sku] += sign * copies;
        };
        const auto rewards = InstanceMng::getRewardsDefMng();
        // The levels on every device's way to the next: each was paid for by each device that won it.
        for (const int level : mLevelsWon) {
            gold += rewards->getGoldRewardForLevel(levelSku(level));
            exp += rewards->getExpRewardForLevel(levelSku(level));
            add(cardsIn(join(rewards->getRewardedCardsForLevelRanks(levelSku(level), levelSku(level)), ",")), 1);
        }
        for (const auto& record : sent("goldPacksPurchased")) {
            add(cardsIn(textOf(record.at("cards"))), 1);
            gold -= std::stoi(textOf(record.at("goldCost")));
        }
        for (const auto& record : sent("cardsDeleted")) {
            add(cardsIn(textOf(record.at("cardsDeleted"))), -1);
            gold += std::stoi(textOf(record.at("goldReceived")));
        }
        // A gift not yet taken is still the player's to take.
        if (mGiftGiven) owed.cards[GIFT_SKU] += 1 - giftsLeft();
        std::erase_if(owed.cards, [](const auto& entry) { return entry.second == 0; });
        owed.gold = std::to_string(gold);
        owed.exp = std::to_string(exp);
        return owed;
    }

    int giftsLeft() {
        int left = 0;
        for (const auto& line : split(mServer.operate({"list", "gifts"}), '\n')) {
            if (line.empty()) continue;
            for (const auto& gift : Json::parse(line).value("gifts", Json::array())) left += gift.value("amount", 0);
        }
        return left;
    }

    /// What the games sent to a collection, once each, whether or not the server has it.
    std::vector<Json> sent(const std::string& collection) const {
        std::vector<Json> records;
        std::set<std::string> keys;
        for (const auto& device : mDevices) {
            for (auto& record : device->proxy().getSentRecords(collection)) {
                if (keys.insert(textOf(record.at("key"))).second) records.push_back(std::move(record));
            }
        }
        return records;
    }

    /// Every record that the games sent since the server was put back is stored once; every pack bought is told of
    /// among the player's actions too.
    void expectRecordsStored() {
        for (const char* collection : RECORDED) {
            std::map<std::string, int> stored;
            for (const auto& line : split(mServer.operate({"list", collection}), '\n')) {
                if (!line.empty()) ++stored[textOf(Json::parse(line).value("key", Json()))];
            }
            for (const auto& record : sent(collection)) {
                const auto key = textOf(record.at("key"));
                if (mSentBeforeRestore.contains(key) || stored[key] == 1) continue;
                ADD_FAILURE() << "The server holds " << stored[key] << " of the " << collection
                              << " record sent: " << record.dump();
            }
        }
        const auto actions = sent("userActions");
        const auto packsTold = std::ranges::count_if(
            actions, [](const Json& record) { return record.value("action", "") == "PROD_GOLD_PACK_PURCHASED"; });
        const auto packs = sent("goldPacksPurchased").size();
        if (static_cast<std::size_t>(packsTold) != packs) {
            ADD_FAILURE() << "Lost: " << packs << " packs bought, " << packsTold << " told of among the actions";
        }
    }

    void expectLedger(const std::string& who, const Holdings& held) {
        const Holdings owed = ledger();
        if (held == owed) return;
        CardCatalog beyond = held.cards;
        for (const auto& [sku, copies] : owed.cards) beyond[sku] -= copies;
        std::erase_if(beyond, [](const auto& entry) { return entry.second == 0; });
        ADD_FAILURE() << "Lost or doubled: " << who << " holds " << held.level << ", " << held.gold << " gold, "
                      << held.exp << " exp; the player earned " << owed.level << ", " << owed.gold << " gold, "
                      << owed.exp << " exp; cards beyond what was earned (below 0: fewer): "
                      << DictionaryUtils::catalogToString(beyond);
    }

    TestServer mServer;
    std::vector<std::unique_ptr<Device>> mDevices;
    std::mt19937_64 mChance;
    ServerBackup mBackup{mServer};
    std::string mAccountId;
    CardCatalog mFirstCards;
    int mFirstGold = 0;
    int mFirstExp = 0;
    int mCoins = 0;
    std::multiset<int> mLevelsWon;
    std::string mLastError;
    bool mGiftGiven = false;
    std::set<std::string> mSentBeforeRestore;    ///< keys of records that the server may have lost with its data
    std::pair<std::string, std::string> mRival;  ///< the id and token of the player who chats
    std::string mMatchId;
    int mLinesSaid = 0;
    int mServerRestarts = 0;                  ///< by the test
    std::map<const Device*, int> mListening;  ///< each device that heard a line, and the server's starts then
};

TEST_P(BadNetwork, TwoDevicesLoseAndDoubleNothingThePlayerEarned) {
    game();  // the rules that the ledger is kept by
    Device& first = device(0);
    Device& second = device(1);

    first.start();
    const Json profile = first.profile();
    mAccountId = textOf(profile.at("accountId"));
    mFirstCards = cardsIn(textOf(profile.at("collection")));
    mFirstGold = profile.at("gold").get<int>();
    mFirstExp = profile.at("exp").get<int>();
    meetARival();
    play(first, 3);
    catchUp(first);

    // The second device's login writes the profile; the first learns of it only from a refused write.
    second.start();
    catchUp(second);
    // Taken once both devices have logged in, so that the server put back to it still knows them.
    mBackup.take();
    play(second, 6);
    catchUp(first);
    play(first, 8);
    catchUp(second);
    catchUp(first);
    // Each device earned since the backup, and one earns again before the other delivers over the account put back.
    if (RESTORED_SERVER) restoreServer();
    catchUp(second, 7);
    catchUp(first, 0);

    closeWithProgressUndelivered(first, 10);
    catchUp(first);
    catchUp(second);
    takeGift(second);
    play(second, 14);
    catchUp(first);
    play(first, 18);
    // The game recycles only once the collection is large enough.
    for (int tries = 0; tries < 3 && sent("cardsDeleted").empty(); ++tries) recycleOne(first);

    // Each device delivers what it holds and takes in the other's, and the waiting records are sent.
    catchUp(second);
    second.run("wait 10");
    catchUp(first);
    first.run("wait 10");
    expectLedger("device 1", first.holdings());
    catchUp(second);
    expectLedger("device 2", second.holdings());
    expectLedger("the server", stored());

    // A new login on a third device: only the device's id is the same.
    Device fresh(mServer, "device 3", DEVICE_ID, settingsFor(2));
    fresh.start();
    expectLedger("a new login", fresh.holdings());

    expectRecordsStored();

    std::cout << "Seed " << GetParam() << ": " << first.proxy().getLog().size() + second.proxy().getLog().size()
              << " faults, " << sent("goldPacksPurchased").size() << " packs, " << sent("cardsDeleted").size()
              << " recycled\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadNetwork, testing::Range(1, 1 + countSeeds()));

/// A player's two devices on a calm network, and a server put back to a backup between their turns.
class RestoredServer : public GameTest {
protected:
    static constexpr auto DEVICE_ID = "device-of-one-player";

    Json stored() {
        if (mAccountId.empty()) mAccountId = textOf(mFirst.profile().at("accountId"));
        return accountOn(mServer, mAccountId);
    }

    /// Whether the device, online, and the server come to hold the same.
    bool delivers(Device& device) {
        for (int waited = 0; waited < 30; ++waited) {
            device.run("wait 1");
            if (device.run("state").at("online") == true && device.holdings() == holdingsOfAccount(stored()))
                return true;
        }
        return false;
    }
    void expectDelivered(Device& device) {
        EXPECT_TRUE(delivers(device)) << device.getName() << " holds " << device.holdings().describe()
                                      << "; the server holds " << holdingsOfAccount(stored()).describe();
    }
    int gold(Device& device) { return std::stoi(device.holdings().gold); }
    std::int64_t storedRevision() { return stored().value("revision", std::int64_t{-1}); }

    /// The first device earns and delivers after the backup; the server is put back to it, and the second device, which
    /// heard nothing since, writes on it until its revision passes the one that the first device last heard of. The
    /// first device, started again meanwhile where `restarts`, then delivers once more: it must take nothing from an
    /// account that merely counts past it, and hold what it earned. Answers what it earned.
    int passTheRevisionOfTheFirstDevice(bool restarts) {
        mFirst.start();
        mSecond.start();
        mFirst.run("console save");
        expectDelivered(mFirst);
        mBackup.take();
        mFirst.run("console addgold 50");
        mFirst.run("console save");
        expectDelivered(mFirst);
        const int earned = gold(mFirst) + (restarts ? 0 : 1);
        const std::int64_t heard = storedRevision();
        if (restarts) mFirst.kill();
        mBackup.putBack();

        for (int saves = 0; saves < 10 && storedRevision() <= heard; ++saves) {
            mSecond.run("console save");
            expectDelivered(mSecond);
        }
        EXPECT_GT(storedRevision(), heard);
        restarts ? mFirst.start() : void(mFirst.run("console addgold 1"));
        expectDelivered(mFirst);
        return earned;
    }

    /// After the backup the first device wins a level and delivers, and the second takes that in and wins the next, so
    /// that each last heard of another revision of the history that the copy loses. Answers what the second then holds.
    Holdings earnOnBothSinceTheBackup() {
        mFirst.start();
        mSecond.start();
        mFirst.run("console save");
        expectDelivered(mFirst);
        mSecond.run("console save");
        expectDelivered(mSecond);
        mBackup.take();
        mFirst.run("campaign " + mFirst.holdings().level);
        expectDelivered(mFirst);
        mSecond.run("console save");
        expectDelivered(mSecond);
        mSecond.run("campaign " + mSecond.holdings().level);
        expectDelivered(mSecond);
        return mSecond.holdings();
    }

    /// The server, both devices, once each has delivered again, and a new login hold what was earned.
    void expectBothHold(Device& layer, Device& other, const Holdings& owed) {
        layer.run("console save");
        expectDelivered(layer);
        EXPECT_EQ(holdingsOfAccount(stored()), owed) << "the server";
        EXPECT_EQ(layer.holdings(), owed) << layer.getName();
        EXPECT_EQ(other.holdings(), owed) << other.getName();
        Device fresh(mServer, "device 3", DEVICE_ID, {.seed = 3});
        fresh.start();
        EXPECT_EQ(fresh.holdings(), owed) << "a new login";
    }

    /// Once the server is put back, one device earns and delivers over the copy before the other, running or started
    /// again where `restarts`, earns and delivers too: each must take in what the other laid on the copy. Where
    /// `writesPast`, the first then writes on, one gold each time, until the account's list holds only writes on the
    /// copy, past the revision that the other last heard of.
    void bothDeliverOverTheCopy(bool laterFirst, bool restarts, bool writesPast = false) {
        Holdings owed = earnOnBothSinceTheBackup();
        const std::int64_t heard = storedRevision();
        Device& layer = laterFirst ? mSecond : mFirst;
        Device& other = laterFirst ? mFirst : mSecond;
        if (restarts) other.kill();
        mBackup.putBack();
        layer.run("console addgold 7");
        expectDelivered(layer);
        int writes = 0;
        for (; writesPast && storedRevision() <= heard + WRITES_LISTED && writes < 3 * WRITES_LISTED; ++writes) {
            layer.run("console addgold 1");
            expectDelivered(layer);
        }
        if (writesPast) {
            EXPECT_GT(storedRevision(), heard + WRITES_LISTED) << "the copy's revision";
        }
        restarts ? other.start() : void(other.run("console addgold 1"));
        expectDelivered(other);
        owed.gold = std::to_string(std::stoi(owed.gold) + 7 + writes + (restarts ? 0 : 1));
        expectBothHold(layer, other, owed);
    }

    /// How many of the latest writes the server lists with an account.
    static constexpr int WRITES_LISTED = 16;

    TestServer mServer;
    ServerBackup mBackup{mServer};
    Device mFirst{mServer, "device 1", DEVICE_ID, {.seed = 1}};
    Device mSecond{mServer, "device 2", DEVICE_ID, {.seed = 2}};
    std::string mAccountId;
};

TEST_F(RestoredServer, ALoginThatTheBackupDoesNotKnowLogsInAgainAndDelivers) {
    mFirst.start();
    mBackup.take();
    mFirst.kill();
    mFirst.start();
    expectDelivered(mFirst);
    const int before = gold(mFirst);
    mBackup.putBack();

    mFirst.run("console addgold 5");
    expectDelivered(mFirst);
    EXPECT_EQ(gold(mFirst), before + 5);
}

TEST_F(RestoredServer, WritesOnTheAccountPutBackThatPassTheRevisionHeardOfAreNoNewsToARunningGame) {
    const int earned = passTheRevisionOfTheFirstDevice(false);
    EXPECT_EQ(gold(mFirst), earned);
}

TEST_F(RestoredServer, WritesOnTheAccountPutBackThatPassTheRevisionHeardOfAreNoNewsToALogin) {
    const int earned = passTheRevisionOfTheFirstDevice(true);
    EXPECT_EQ(gold(mFirst), earned);
}

TEST_F(RestoredServer, TwoDevicesThatEachEarnedSinceTheBackupKeepBothTheirProgressInARunningGame) {
    bothDeliverOverTheCopy(true, false);
}

TEST_F(RestoredServer, TwoDevicesThatEachEarnedSinceTheBackupKeepBothTheirProgressAtALogin) {
    bothDeliverOverTheCopy(true, true);
}

TEST_F(RestoredServer, TheDeviceThatHeardLessDeliversFirstAndBothKeepTheirProgressInARunningGame) {
    bothDeliverOverTheCopy(false, false);
}

TEST_F(RestoredServer, TheDeviceThatHeardLessDeliversFirstAndBothKeepTheirProgressAtALogin) {
    bothDeliverOverTheCopy(false, true);
}

// The device that heard less lays over the copy and writes on until the account's list holds only writes on the copy,
// so that the revision alone would take it for a later one of what the other heard.
class RestoredServerWrittenPast : public RestoredServer, public testing::WithParamInterface<bool> {};

TEST_P(RestoredServerWrittenPast, TheDeviceThatHeardMoreTakesInWhatTheOtherLaidAndWroteOnTheCopy) {
    bothDeliverOverTheCopy(false, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(RestoredServer, RestoredServerWrittenPast, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AtALogin" : "InARunningGame";
                         });

// The device that finds the account put back at its start is closed before its profile reaches the server; started
// again, it still lays it with the record of where it laid from, which the other device then takes in.
TEST_F(RestoredServer, TheRecordOfWhereADeviceLaidFromOutlivesClosingTheGameBeforeItLanded) {
    Holdings owed = earnOnBothSinceTheBackup();
    mSecond.run("console addgold 7");
    mSecond.kill();
    mBackup.putBack();
    mSecond.proxy().setFailing(true, "/me/profile");
    mSecond.start();
    mSecond.kill();
    mSecond.proxy().setFailing(false);
    mSecond.start();
    expectDelivered(mSecond);
    mFirst.run("console addgold 1");
    expectDelivered(mFirst);
    owed.gold = std::to_string(std::stoi(owed.gold) + 7 + 1);
    expectBothHold(mSecond, mFirst, owed);
}

}  // namespace
}  // namespace brackmoor
