/*
 * Turns the command line into one run of the server program: serving, launching a game beside a
 * local server, or a single operator's command on the stored data. The constructor registers the
 * subcommands with CLI11, binding their options to shared members, and parsing then fills those
 * members and calls the chosen subcommand's callback. Commands that change data go through one
 * wrapper, which opens the storage, runs the change in a transaction and prints the resulting
 * JSON. Failures surface as exceptions, which become a message and an exit code.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <sys/stat.h>

#include "server/base/Crypto.h"
#include "server/cli/Operator.h"
#include "server/cli/Serve.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/sqlite/SqliteStorage.h"

namespace brackmoor::server {
namespace {

namespace fs = std::filesystem;

/// One fixed place, whichever storage folder a game uses: all the players of this machine meet on one server.
fs::path defaultDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. With HOME=/home/ann and no XDG_DATA_HOME the result
    // is /home/ann/.local/share/brackmoor-server; without HOME either, the path is relative to the
    // working directory.
    return (data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") / "brackmoor-server";
}

// Options and callbacks hold references into this object, so it must stay in place until `parse`
// has returned. A new subcommand may reuse the members for its arguments, because only one
// subcommand runs in a process.
class CommandLine {
public:
    CommandLine() {
        // Has to come before the describe calls: `capture_default_str` copies the value that a
        // member has at that moment into the help text.
        mOptions.dataFolder = defaultDataFolder();
        mApp.require_subcommand(1);
        describeServing();
        describeContent();
        describeUpkeep();
    }

    int run(int argc, char** argv) {
        try {
            // The chosen callback runs inside this call, once its options are filled in and
            // checked, so the work is over when it returns.
            mApp.parse(argc, argv);
            return EXIT_SUCCESS;
        } catch (const CLI::ParseError& error) {
            // A request for help also arrives here as a ParseError; `exit` prints the text and
            // gives 0 for it, and a nonzero code for real mistakes. Other exceptions from a
            // callback pass on to `main`.
            return mApp.exit(error);
        }
    }

private:
    void describeServing() {
        auto& serving = addOnData("serve", "Run the backend and the social network", [this] {
            // The folder is made first, so that the narrower umask applies to what `serve` creates
            // but not to parent folders made on the way.
            makeDataFolder();
            keepFilesPrivate();
            serve(mOptions);
        });
        serving.add_option("--listen", mOptions.listenAddress, "HOST:PORT; port 0 takes a free one")
            ->capture_default_str();
        serving.add_option("--clock", mOptions.clockFile, "Take the time, in epoch milliseconds, from this file");
        serving.add_option("--patience", mOptions.patienceMs, "Milliseconds that a client may take over a request")
            ->capture_default_str();
        serving
            .add_option("--connections-per-address", mOptions.connectionsPerAddress,
                        "Connections that one address may hold at once, beyond which it is answered 429 (not counted "
                        "for 127.0.0.1 and ::1, where a proxy connects from)")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        // Refers into `mOptions`, so the bound options stay valid after this function returns. The
        // checks below turn down 0, which `AddressLimit` would take as refusing every attempt, not
        // as having no limit.
        ServiceLimits& limits = mOptions.limits;
        serving
            .add_option("--failed-logins", limits.failedLoginsPerMinute,
                        "Failed logins that one address may make in a minute before its logins are refused")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        serving
            .add_option("--new-accounts", limits.newAccountsPerMinute,
                        "New accounts that one address may open a minute")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        serving
            .add_option("--new-social-users", limits.newSocialUsersPerMinute,
                        "New users of the social network that one address may register a minute")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        serving
            .add_option("--social-logins", limits.socialLoginsPerMinute,
                        "Logins to the social network, right or wrong, that one address may make a minute")
            ->capture_default_str()
            ->check(CLI::PositiveNumber);
        serving
            .add_option("--open-files", mOptions.openFiles,
                        "Descriptors to take, at most the hard limit (default: the hard limit)")
            ->check(CLI::PositiveNumber);
        serving
            .add_option("--held-polls", limits.heldPolls,
                        "Push polls held at once, beyond which a poll is answered 503 (default: 3/4 of the open files)")
            ->check(CLI::PositiveNumber);
        serving.add_flag("--wait-for-database", mOptions.waitForDatabase,
                         "Try a database that cannot be reached at start again, after 1 s, then twice as long each "
                         "time up to a minute");
        serving.add_flag("--while-played", mOptions.whilePlayed, "Stop when no launched game is left");
        serving.add_flag("--flush-log", mOptions.flushLog,
                         "Write each line of the log as soon as it is made, rather than a few times a second");

        // Uses `add` rather than `addOnData`, so `launch` accepts --data but not --database.
        auto& launch = add("launch", "Run a game with the local server, which is started if need be", [this] {
            makeDataFolder();
            launchWithServer(mOptions.dataFolder, mCommand);
        });
        // The words after -- are not read as options of this program, so the game's own flags
        // reach `mCommand` unchanged.
        launch.add_option("command", mCommand, "The game and its options, after --")->required();
    }

    void describeContent() {
        auto& gameInfo = addChange("set-game-info", "Change a platform's version and PvP settings",
                                   [this](Operator& op) { return op.setForPlatform("gameInfo", mName, json()); });
        gameInfo.add_option("platform", mName)->required()->check(CLI::IsMember({"ios", "android", "browser"}));
        gameInfo.add_option("fields", mJson, R"(Such as '{"pvpTurnTime": 30}')")->required();

        auto& news = addChange("set-news", "Change the news on a platform's title screen",
                               [this](Operator& op) { return op.setForPlatform("news", mName, json()); });
        // The match is case-sensitive and the spelling differs from that of `set-game-info`: "ios"
        // passes there but is refused here, where it must be "iOS".
        news.add_option("platform", mName)->required()->check(CLI::IsMember({"iOS", "Android"}));
        news.add_option("fields", mJson, "JSON: newsTitle, newsText, visible, type, expirationTimeMS")->required();

        auto& config = addChange("set-config", "Change the matchmaking settings",
                                 [this](Operator& op) { return op.setConfig(json()); });
        config.add_option("fields", mJson, R"(Such as '{"eloMaxOffset": 500}')")->required();

        auto& offers = addChange("set-offers", "Replace the shop's weekly or hourly offers",
                                 [this](Operator& op) { return op.setOffers(mName + "Offers", json()); });
        offers.add_option("kind", mName)->required()->check(CLI::IsMember({"weekly", "hourly"}));
        offers.add_option("offers", mJson, R"(Such as '[{"sku": "pack_02", "startTime": 0, "duration": 24}]')")
            ->required();

        auto& assets = addChange("set-assets", "Publish an asset pack, for editions that download their textures",
                                 [this](Operator& op) { return op.setAssetPack(mVersion, mName, mFile); });
        assets.add_option("version", mVersion, "Of the app")->required();
        assets.add_option("set", mName, "iphone4, iphone5, ipad_1x, ipad_1.5x or ipad_2x")->required();
        // The file's existence is checked during parsing, so a wrong path fails before the storage
        // is opened.
        assets.add_option("file", mFile, "A zip file")->required()->check(CLI::ExistingFile);

        auto& gift = addChange("gift", "Give a player cards or packs",
                               [this](Operator& op) { return op.give(mName, mSku, mAmount); });
        gift.add_option("player", mName, "An account id or a player name")->required();
        gift.add_option("sku", mSku)->required();
        gift.add_option("amount", mAmount)->capture_default_str()->check(CLI::Range(1, 1000));
    }

    void describeUpkeep() {
        // Builds its own answer from the two arguments, since `addChange` needs JSON to print.
        auto& befriend = addChange("befriend", "Make two users of the social network friends", [this](Operator& op) {
            op.befriend(mName, mOtherName);
            return Json::object({{"friends", Json::array({mName, mOtherName})}});
        });
        befriend.add_option("name", mName)->required();
        befriend.add_option("other", mOtherName)->required();

        auto& list = addOnData("list", "Print a collection, one record a line", [this] {
            for (const Json& record : Operator(*openData()).list(mName)) fmt::print("{}\n", record.dump());
        });
        list.add_option("collection", mName)->required();

        auto& backup = addOnData("backup", "Copy the data to a new file, also while serving", [this] {
            // Must precede the copy, because a umask affects only files created after it is set.
            keepFilesPrivate();
            openData()->backUp(mName);
        });
        backup.add_option("file", mName)->required();
    }

    // The returned reference stays valid because `mApp` owns the subcommand; callers use it to add
    // their own options. As --data belongs to the subcommand, it is given after the subcommand's
    // name.
    CLI::App& add(const char* name, const char* description, std::function<void()> action) {
        CLI::App* command = mApp.add_subcommand(name, description)->callback(std::move(action));
        command->add_option("--data", mOptions.dataFolder, "The data folder")->capture_default_str();
        return *command;
    }

    /// Every command but `launch`, whose local server is always SQLite's.
    CLI::App& addOnData(const char* name, const char* description, std::function<void()> action) {
        CLI::App& command = add(name, description, std::move(action));
        command.add_option("--database", mOptions.databaseUrl,
                           "A PostgreSQL database, postgresql://USER@HOST/NAME, in place of SQLite in the data folder");
        return command;
    }

    // Wraps a change as a callback that runs after parsing, which is why the changes can read
    // `mName`, `mJson` and the other members directly.
    CLI::App& addChange(const char* name, const char* description, std::function<Json(Operator&)> change) {
        return addOnData(name, description, [this, change = std::move(change)] {
            const auto storage = openData();
            Operator op(*storage);
            Json result;
            // The result is carried out of the transaction and printed only after `transact`
            // returns, so a change whose exception leaves it prints no result.
            storage->transact([&] { result = change(op); });
            fmt::print("{}\n", result.dump());
        });
    }

    // Called from within a change, so the text is parsed while the transaction is under way; to
    // the command-line parser it is just a string.
    Json json() const { return parseJson(mJson); }

    // Removes all group and other permissions from files that the process creates from now on: one
    // asked for with mode 0666 gets 0600. It holds for the whole process and leaves existing files
    // as they are.
    static void keepFilesPrivate() { umask(S_IRWXG | S_IRWXO); }

    void makeDataFolder() const {
        // `create_directories` answers true only if it made the folder, so one that already exists
        // keeps the permissions its owner chose.
        if (fs::create_directories(mOptions.dataFolder)) fs::permissions(mOptions.dataFolder, fs::perms::owner_all);
    }

    /// A mistyped folder must not turn into a new, empty server.
    std::unique_ptr<Storage> openData() const {
        // The test is for the database file, not just the folder, and applies only to SQLite: with
        // a database URL the folder need not exist.
        if (mOptions.databaseUrl.empty() && !fs::exists(mOptions.dataFolder / DATABASE_FILE)) {
            throw std::runtime_error("no server has run on " + mOptions.dataFolder.string());
        }
        return openStorage(mOptions.dataFolder, mOptions.databaseUrl);
    }

    CLI::App mApp{"Brackmoor's server: accounts, records, push notices and the social network", "brackmoor-server"};
    ServeOptions mOptions;
    std::vector<std::string> mCommand;
    // Shared between subcommands: `mName` is a platform, a kind of offer, an asset set, a player,
    // a user, a collection or the backup's file, depending on the command.
    std::string mName, mOtherName, mSku, mJson, mVersion, mFile;
    int mAmount = 1;
};

}  // namespace
}  // namespace brackmoor::server

int main(int argc, char** argv) {
    try {
        // Runs before any command and inside the `try`, so an exception from it is reported like
        // any other.
        brackmoor::server::startCrypto();
        // The temporary object lives until `run` has returned, which keeps `this` valid in the
        // callbacks.
        return brackmoor::server::CommandLine().run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brackmoor-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
