// Measures the real server over loopback, in about a minute. docs/server.md says what each row measures.
//
//     server-bench                      SQLite's one server, every subject
//     server-bench --writer             only the writer against bare SQLite's commits, on as many records as it uses
//     server-bench --costly             a player's social login and cheap search beside their floors, under floods
//     server-bench --instances 1,2,4    reads and durable writes on SQLite's one server and on that many servers on
//                                       one PostgreSQL (the one that BRACKMOOR_TEST_POSTGRES names, as in the tests),
//                                       each from 32, 128 and 512 clients
//     server-bench --front-door         three servers on that PostgreSQL behind the operator's proxy: players behind
//                                       one address, and a read while one server is hung

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include "CostlyRoutesBench.h"
#include "FrontDoorBench.h"
#include "server/service/Sessions.h"
#include "server/storage/OpenStorage.h"
#include "server/storage/Query.h"
#include "server/storage/sqlite/SqliteStorage.h"
#include "support/TestServer.h"

namespace brackmoor {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using std::chrono::steady_clock;

constexpr int ACCOUNTS = 100'000;
constexpr int MATCHES = 100'000;
constexpr int RUNNING_MATCHES = 2000;
constexpr int WAITING_MATCHES = 20;
constexpr int LISTENERS = 20'000;
constexpr int CLIENTS = 32;
constexpr int MANY_CLIENTS = 100;
constexpr int PICTURE_ASKERS = 30;
constexpr int SCALING_ACCOUNTS = 20'000;
// How many clients call the servers at once, for each number of them: what they can take is the most that any of
// these loads had them do.
constexpr std::array SCALING_LOADS = {CLIENTS, 128, 512};
constexpr auto DURATION = 2s;
// Beyond the held polls, a flood of polls, from clients that each wait a little for an answer so as to leave the
// machine some loopback ports.
constexpr int FLOODERS = 16;
constexpr int FLOOD_POLLS_A_CLIENT = 1000;
constexpr auto FLOOD_PAUSE = 5ms;
constexpr auto REFUSALS_ARRIVED = 2s;

std::string accountId(int index) {
    return fmt::format("player{}", index);
}

std::string pathOf(int match) {
    return fmt::format("/v1/data/matches/match{}", match);
}

/// Match n is between players n and n + 1, and of the size that one has in mid-battle.
Json makeMatch(int index, const char* status) {
    const auto slot = [](int player) {
        return Json{
            {"uid", accountId(player)}, {"nick", "somebody"}, {"elo", 1000}, {"os", "iPhone OS"}, {"status", "OK"}};
    };
    Json hand;
    for (int card = 0; card < 6; ++card) {
        hand[fmt::format("card{}", card)] = {{"sku", "unit_122"},
                                             {"mSummonCooldownTurnsLeft", 0},
                                             {"mIsOnBattlefield", "false"},
                                             {"mId", "-1"},
                                             {"mPlayableCardId", "1"}};
    }
    return {{"_id", fmt::format("match{}", index)},
            {"u1", slot(index)},
            {"u2", slot(index + 1)},
            {"status", status},
            {"a", "update_round"},
            {"currentTimeMS", TestServer::START_TIME_MS},
            {"battleData", {{"mPlayableCardsCatalog", hand}, {"mBFCards", hand}}}};
}

/// A round as the game writes it: stamped with the time it was played, so that each one changes a searchable field,
/// as it does in play, and SQLite rewrites that field's index entry.
Json makeRound(int index) {
    static std::atomic<std::int64_t> played{0};
    auto match = makeMatch(index, "active");
    match["currentTimeMS"] = TestServer::START_TIME_MS + ++played;
    return match;
}

/// Round writes written out and signed before any clock starts, as the reads are, a few for each match, each stamped
/// later than the one before and taken in their turn: what the clients would spend on that is theirs, and they share
/// the machine's cores with the servers. A match whose writes run out has the next written out as it is taken.
class ComposedRounds {
public:
    ComposedRounds(const std::vector<std::string>& tokens, int port) : mTaken(RUNNING_MATCHES) {
        mRequests.resize(RUNNING_MATCHES);
        std::vector<std::jthread> composers;
        for (int first = 0; first < COMPOSERS; ++first) {
            composers.emplace_back([&, first] {
                ServerClient composer(port);
                for (int match = first; match < RUNNING_MATCHES; match += COMPOSERS) {
                    composer.token = tokens[match];
                    for (int round = 0; round < ROUNDS_A_MATCH; ++round)
                        mRequests[match].push_back(compose(composer, match));
                }
            });
        }
    }

    /// The client's token is the match's player's.
    std::string take(const ServerClient& client, int match) {
        const std::size_t round = mTaken[match]++;
        if (round < mRequests[match].size()) return std::move(mRequests[match][round]);
        return compose(client, match);
    }

    static std::string compose(const ServerClient& client, int match) {
        return client.compose("PUT", pathOf(match), makeRound(match).dump());
    }

private:
    // About three times as many as the fastest row takes of a match in its 2 s.
    static constexpr int ROUNDS_A_MATCH = 32;
    static constexpr int COMPOSERS = 8;

    std::vector<std::vector<std::string>> mRequests;
    std::vector<std::atomic<std::size_t>> mTaken;
};

/// SQLite alone, with the server's journal settings, on a file of its own that holds a hundred matches, a row each as
/// the server stores them: what the disk allows, which the server cannot beat.
class BareSqlite {
public:
    explicit BareSqlite(const std::filesystem::path& file) {
        check(sqlite3_open(file.c_str(), &mDatabase));
        run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
            "CREATE TABLE matches (id INTEGER PRIMARY KEY, doc TEXT)");
        check(sqlite3_prepare_v2(
            mDatabase, "INSERT INTO matches (id, doc) VALUES (?, ?) ON CONFLICT (id) DO UPDATE SET doc = excluded.doc",
            -1, &mWrite, nullptr));
        std::vector<std::pair<int, std::string>> rows;
        for (int match = 0; match < MANY_CLIENTS; ++match) rows.emplace_back(match, makeMatch(match, "active").dump());
        commit(rows);
    }
    ~BareSqlite() {
        sqlite3_finalize(mWrite);
        sqlite3_close(mDatabase);
    }
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    /// Each row is a match's number and its text.
    void commit(const std::vector<std::pair<int, std::string>>& rows) {
        run("BEGIN IMMEDIATE");
        for (const auto& [match, text] : rows) {
            sqlite3_bind_int(mWrite, 1, match);
            sqlite3_bind_text(mWrite, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            if (sqlite3_step(mWrite) != SQLITE_DONE) check(sqlite3_errcode(mDatabase));
            sqlite3_reset(mWrite);
        }
        run("COMMIT");
    }

private:
    void run(const char* sql) { check(sqlite3_exec(mDatabase, sql, nullptr, nullptr, nullptr)); }
    void check(int result) const {
        if (result != SQLITE_OK) throw std::runtime_error(fmt::format("bare SQLite: {}", sqlite3_errmsg(mDatabase)));
    }

    sqlite3* mDatabase = nullptr;
    sqlite3_stmt* mWrite = nullptr;
};

struct Figures {
    double perSecond;
    double medianMs;
    double p99Ms;
};

class ServerBench {
public:
    /// Reads and durable writes on the first few of the servers, for each number of them.
    void runScaling(const std::string& storage, const std::vector<int>& instances) {
        fill([&] {
            for (int index = 0; index < SCALING_ACCOUNTS; ++index) addAccount(index);
            addMatches(0, RUNNING_MATCHES, "active");
        });
        // Each player's read is the same every time, so it is written out and signed once, before any clock starts:
        // the clients share the machine's cores with the servers, and what they spend on that is theirs.
        std::vector<std::string> reads;
        ServerClient composer(mPorts.front());
        for (int match = 0; match < RUNNING_MATCHES; ++match) {
            composer.token = mTokens[match];
            reads.push_back(composer.compose("GET", pathOf(match), ""));
        }
        for (const int count : instances) {
            mPorts.assign(mServer.getServerPorts().begin(), mServer.getServerPorts().begin() + count);
            for (const int clients : SCALING_LOADS) {
                const std::string name = fmt::format("{} on {}, {} clients", storage, count, clients);
                // A read is timed as the writer's figures are, from its sending to its whole answer, which is not
                // parsed, for the same reason.
                const Figures readFigures =
                    measureAnswers((name + ": read").c_str(), RUNNING_MATCHES,
                                   [&](ServerClient&, int match) { return reads[match]; }, clients);
                // Each row writes rounds of its own, so that each write changes what is stored.
                ComposedRounds rounds(mTokens, mPorts.front());
                const Figures writeFigures = measureAnswers(
                    (name + ": write").c_str(), RUNNING_MATCHES,
                    [&](const ServerClient& client, int match) { return rounds.take(client, match); }, clients);
                mScaling.push_back({storage, count, clients, readFigures, writeFigures});
            }
        }
    }

    struct Scaling {
        std::string storage;
        int servers;
        int clients;
        Figures reads;
        Figures writes;
    };
    const std::vector<Scaling>& getScaling() const { return mScaling; }

    void run() {
        fill([&] {
            for (int index = 0; index < ACCOUNTS; ++index) addAccount(index);
            addMatches(0, RUNNING_MATCHES, "active");
            addMatches(RUNNING_MATCHES, RUNNING_MATCHES + WAITING_MATCHES, "ready");
        });
        measureMatchmaking("matchmaking, none finished");
        fill([&] { addMatches(RUNNING_MATCHES + WAITING_MATCHES, MATCHES, "finished"); });
        measureMatchmaking("matchmaking, 98,000 finished");

        const Json ranking = {
            {"query", {{"profile.matchesPlayed", {{"$gt", 0}}}}}, {"sort", "{profile.elo:-1}"}, {"limit", 50}};
        measure("ranking", RUNNING_MATCHES,
                [&](auto& client, int) { client.must("POST", "/v1/accounts/search", ranking); });
        measure("ping", RUNNING_MATCHES, [](auto& client, int) { client.must("GET", "/v1/ping"); });
        measure("match read", LISTENERS, [](auto& client, int match) { client.must("GET", pathOf(match)); });
        measure("round write", RUNNING_MATCHES,
                [](auto& client, int match) { client.must("PUT", pathOf(match), makeRound(match)); });
        measurePictureFlood();
        measureWriter();
        measureListeners();
    }

    /// A player's profile read against its floor, the same read with the server idle, while 32 connections ask for the
    /// costliest search that the server takes: sorted on a field that no index serves, as far in as a sorted search
    /// may skip, a page as long as one may be, on 100,000 accounts.
    void runSearchFlood(const std::string& storage) {
        fill([&] {
            for (int index = 0; index < ACCOUNTS; ++index) addAccount(index);
        });
        const auto readProfile = [](auto& client, int) { client.must("GET", "/v1/me"); };
        const double idle = measure((storage + ": profile read").c_str(), LISTENERS, readProfile, 1).medianMs;

        const std::string worst = Json{{"sort", "{profile.matchesPlayed:-1}"},
                                       {"skip", server::Query::MAX_SORTED_SKIP},
                                       {"limit", server::Query::MAX_LIMIT}}
                                      .dump();
        std::atomic<bool> flooding = true;
        std::atomic<int> answered = 0, refused = 0;
        std::vector<std::jthread> searchers;
        for (int index = 0; index < CLIENTS; ++index) {
            searchers.emplace_back([&, index] {
                // A refusal closes its connection, and the next search comes on a new one.
                while (flooding) {
                    ServerClient client = mServer.connect();
                    client.token = mTokens[index];
                    const std::string request = client.compose("POST", "/v1/accounts/search", worst);
                    for (bool open = true; open && flooding;) {
                        client.send(request);
                        open = client.receiveText().first == 200;
                        ++(open ? answered : refused);
                    }
                }
            });
        }
        std::this_thread::sleep_for(DURATION);  // until the searches' queue has filled
        const int answeredBefore = answered;
        const auto start = steady_clock::now();
        const double flooded =
            measure((storage + ": profile read, 32 search").c_str(), LISTENERS, readProfile, 1).medianMs;
        const double seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
        const int searched = answered - answeredBefore;
        flooding = false;
        searchers.clear();
        fmt::print(
            "{}: profile read p50 {:.2f} ms beside its floor, idle, {:.2f} ms: {:.1f}x (target at most 3x); "
            "{:.0f} searches a second answered, {} refused 503\n",
            storage, flooded, idle, flooded / idle, searched / seconds, refused.load());
    }

    /// The writer's figures alone, quick enough to run again after each change to it.
    void runWriter() {
        fill([&] {
            for (int index = 0; index <= RUNNING_MATCHES; ++index) addAccount(index);
            addMatches(0, RUNNING_MATCHES, "active");
        });
        // As in the whole run, the round writes before have written every match once.
        measure("round write", RUNNING_MATCHES,
                [](auto& client, int match) { client.must("PUT", pathOf(match), makeRound(match)); });
        measureWriter();
        // As an operator stops it, so that a profiler around the server sees it end.
        mServer.stop();
    }

private:
    void fill(const std::function<void()>& work) { mStorage->transact(work); }

    void addAccount(int index) {
        const Json profile = {{"playerName", accountId(index)},
                              {"elo", 600 + index * 7 % 1000},
                              {"matchesPlayed", index % 3},
                              {"collection", std::string(800, 'c')}};
        mStorage->insert("accounts", {{"_id", accountId(index)}, {"profile", profile}});
        if (index < LISTENERS)
            mTokens.push_back(server::PLAYER_SESSIONS.open(*mStorage, accountId(index), mServer.getTime()));
    }

    void addMatches(int first, int end, const char* status) {
        for (int index = first; index < end; ++index) mStorage->insert("matches", makeMatch(index, status));
    }

    void measureMatchmaking(const char* name) {
        const Json search = {
            {"query", {{"status", "ready"}, {"currentTimeMS", {{"$gt", mServer.getTime() - 76'800}}}}}};
        measure(name, RUNNING_MATCHES,
                [&](auto& client, int) { client.must("POST", "/v1/data/matches/search", search); });
    }

    /// Pictures are open to anyone and drawn afresh for each new id, which is what a flood would ask for.
    void measurePictureFlood() {
        const auto readProfile = [](auto& client, int) { client.must("GET", "/v1/me"); };
        const double idle = measure("profile read", LISTENERS, readProfile).medianMs;

        std::atomic<bool> flooding = true;
        std::vector<std::jthread> askers;
        for (int index = 0; index < PICTURE_ASKERS; ++index) {
            askers.emplace_back([&, index] {
                ServerClient client = mServer.connect();
                for (int picture = 0; flooding; ++picture) {
                    client.call("GET", fmt::format("/graph/flood{}-{}/picture?width=256", index, picture));
                }
            });
        }
        const double flooded = measure("profile read, 30 ask pictures", LISTENERS, readProfile).medianMs;
        flooding = false;
        fmt::print("profile read median with 30 asking pictures: {:.0f}% of idle\n", 100 * flooded / idle);
    }

    /// The writer's own work against what the disk allows, with the server's own journal settings on the same disk:
    /// one row a commit for one client, rows in commits of a hundred for a hundred clients. Reads against a ping.
    /// Each call is composed before its clock starts, which stops once the answer has arrived and before it is
    /// parsed: what the clients spend on JSON is theirs, not the server's.
    void measureWriter() {
        const auto write = [](ServerClient& client, int match) {
            return client.compose("PUT", pathOf(match), makeRound(match).dump());
        };
        measureAnswers(
            "one client: ping", RUNNING_MATCHES,
            [](ServerClient& client, int) { return client.compose("GET", "/v1/ping", ""); }, 1);
        measureAnswers(
            "one client: match read", RUNNING_MATCHES,
            [](ServerClient& client, int match) { return client.compose("GET", pathOf(match), ""); }, 1);
        measureAnswers("one client: round write", RUNNING_MATCHES, write, 1);
        measure(
            "the same, with client's JSON", RUNNING_MATCHES,
            [](auto& client, int match) { client.must("PUT", pathOf(match), makeRound(match)); }, 1);
        measureAnswers("100 clients: round writes", RUNNING_MATCHES, write, MANY_CLIENTS);

        // The floors are bare SQLite's commits, on a file of their own beside the server's. The server's storage layer
        // follows with the same commits on a file of the same matches, to tell its own cost from the server's. Then the
        // same commits on the server's own file, for what they tell, though they are no floor: on a connection of their
        // own, whose cache has none of the file's pages, they read the rows' pages as well, and in a quiet run the
        // server's 100 clients wrote about one and a half times their rows a second.
        const auto floorFolder = mServer.getDataFolder().parent_path() / "floor";
        std::filesystem::create_directories(floorFolder);
        BareSqlite bare(floorFolder / "bare.db");
        const auto bareCommit = [&](const std::vector<std::pair<int, std::string>>& rows) { bare.commit(rows); };
        const auto bareRow = [](int match) { return std::pair(match, makeRound(match).dump()); };
        measureCommits("SQLite alone: one row a commit", 1, 1, bareRow, bareCommit);
        measureCommits("SQLite alone: 100 rows a commit", MANY_CLIENTS, MANY_CLIENTS, bareRow, bareCommit);

        const auto layered = server::openSqliteStorage(floorFolder);
        layered->transact([&] {
            for (int match = 0; match < MANY_CLIENTS; ++match) layered->insert("matches", makeMatch(match, "active"));
        });
        const auto storageCommit = [](server::Storage& storage) {
            return [&storage](std::vector<Json>& rows) {
                storage.transact([&] {
                    for (Json& row : rows) storage.update("matches", std::move(row));
                });
            };
        };
        measureCommits("storage layer: one row a commit", 1, 1, makeRound, storageCommit(*layered));
        measureCommits("storage layer: 100 rows a commit", MANY_CLIENTS, MANY_CLIENTS, makeRound,
                       storageCommit(*layered));
        measureCommits("server's file: one row a commit", 1, RUNNING_MATCHES, makeRound, storageCommit(*mStorage));
        measureCommits("server's file: 100 rows a commit", MANY_CLIENTS, RUNNING_MATCHES, makeRound,
                       storageCommit(*mStorage));
    }

    /// Each commit's rows are the first `rowsEach` where there are no more `matches` than that, and otherwise picked as
    /// the clients pick theirs, at random among the first `matches`. `row` makes each before the commit's clock starts,
    /// so that only `commit` is timed, and the rate is of the time spent committing.
    static void measureCommits(const char* name, int rowsEach, int matches, const auto& row, const auto& commit) {
        std::vector<double> times;
        std::mt19937 random(rowsEach);
        const auto end = steady_clock::now() + DURATION;
        while (steady_clock::now() < end) {
            std::vector<decltype(row(0))> rows;
            for (int index = 0; index < rowsEach; ++index)
                rows.push_back(row(matches > rowsEach ? static_cast<int>(random() % matches) : index));
            const auto start = steady_clock::now();
            commit(rows);
            times.push_back(std::chrono::duration<double, std::milli>(steady_clock::now() - start).count());
        }
        const double committingMs = std::accumulate(times.begin(), times.end(), 0.0);
        std::ranges::sort(times);
        fmt::print("{:<32} {:>7.0f}/s   median {:>6.3f} ms   p99 {:>5.2f} ms\n", name,
                   1000 * static_cast<double>(times.size()) * rowsEach / committingMs, times[times.size() / 2],
                   times[times.size() * 99 / 100]);
    }

    /// Every client calls again as soon as it is answered, each time as one of the first `players` players.
    /// The clients take turns at the servers in `mPorts`.
    Figures measure(const char* name, int players, const std::function<void(ServerClient&, int)>& call,
                    int clientCount = CLIENTS) {
        return measureTimed(
            name, players,
            [&](ServerClient& client, int player) {
                const auto start = steady_clock::now();
                call(client, player);
                return std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
            },
            clientCount);
    }

    /// The same for calls that `compose` writes out, timed from their sending to the arrival of the whole answer.
    Figures measureAnswers(const char* name, int players, const std::function<std::string(ServerClient&, int)>& compose,
                           int clientCount) {
        return measureTimed(
            name, players,
            [&](ServerClient& client, int player) {
                const std::string request = compose(client, player);
                const auto start = steady_clock::now();
                client.send(request);
                const auto [status, body] = client.receiveText();
                const double elapsed = std::chrono::duration<double, std::milli>(steady_clock::now() - start).count();
                if (status != 200) throw std::runtime_error(fmt::format("{}: {} {}", name, status, body));
                return elapsed;
            },
            clientCount);
    }

    /// Each call answers how long it took, in milliseconds.
    Figures measureTimed(const char* name, int players, const std::function<double(ServerClient&, int)>& call,
                         int clientCount) {
        std::vector<std::vector<double>> times(clientCount);
        const double cpuBefore = serverCpuSeconds();
        const CpuSeconds sharesBefore = cpuSeconds();
        const auto end = steady_clock::now() + DURATION;
        const auto keepCalling = [&](int index) {
            ServerClient client(mPorts[static_cast<std::size_t>(index) % mPorts.size()]);
            std::mt19937 random(index);
            while (steady_clock::now() < end) {
                const int player = static_cast<int>(random() % players);
                client.token = mTokens[player];
                times[index].push_back(call(client, player));
            }
        };
        std::vector<std::jthread> clients;
        clients.reserve(clientCount);
        for (int index = 0; index < clientCount; ++index) clients.emplace_back(keepCalling, index);
        clients.clear();

        std::vector<double> all;
        for (const auto& own : times) all.insert(all.end(), own.begin(), own.end());
        std::ranges::sort(all);
        const Figures figures{static_cast<double>(all.size()) / DURATION.count(), all[all.size() / 2],
                              all[all.size() * 99 / 100]};
        fmt::print("{:<30} {:>7.0f}/s   median {:>6.3f} ms   p99 {:>5.1f} ms   server CPU {:>4.0f} us each\n", name,
                   figures.perSecond, figures.medianMs, figures.p99Ms,
                   (serverCpuSeconds() - cpuBefore) * 1e6 / all.size());
        const CpuSeconds shares = cpuSeconds();
        const auto microsecondsEach = [&](double CpuSeconds::*share) {
            return (shares.*share - sharesBefore.*share) * 1e6 / static_cast<double>(all.size());
        };
        fmt::print("{:<30} CPU a call: servers {:.0f} us, database {:.0f} us, bench {:.0f} us\n", "",
                   microsecondsEach(&CpuSeconds::servers), microsecondsEach(&CpuSeconds::database),
                   microsecondsEach(&CpuSeconds::bench));
        std::fflush(stdout);  // so that whoever profiles the server sees where the run is
        return figures;
    }

    /// The processor time that the calls cost, wherever it went: in all of the servers, in the database's processes
    /// that serve them, and in the bench itself, which shares the machine's cores with them.
    struct CpuSeconds {
        double servers = 0;
        double database = 0;
        double bench = 0;
    };

    CpuSeconds cpuSeconds() const {
        CpuSeconds used;
        rusage own{};
        getrusage(RUSAGE_SELF, &own);
        used.bench = static_cast<double>(own.ru_utime.tv_sec + own.ru_stime.tv_sec) +
                     static_cast<double>(own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1e6;
        // A server names its folder among its arguments; a database process names its database in its title.
        const std::string serverFolder = mServer.getDataFolder().parent_path().string();
        const std::string databaseTitle = fmt::format(" {} ", mServer.getDatabaseName());
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string pid = entry.path().filename().string();
            if (!std::ranges::all_of(pid, [](char c) { return c >= '0' && c <= '9'; })) continue;
            std::ifstream commandFile(entry.path() / "cmdline");
            std::string command((std::istreambuf_iterator<char>(commandFile)), std::istreambuf_iterator<char>());
            std::ranges::replace(command, '\0', ' ');
            double* share = nullptr;
            if (command.find("brackmoor-server") != std::string::npos &&
                command.find(serverFolder) != std::string::npos)
                share = &used.servers;
            else if (!mServer.getDatabaseName().empty() && command.starts_with("postgres: ") &&
                     command.find(databaseTitle) != std::string::npos)
                share = &used.database;
            if (share) *share += processCpuSeconds(entry.path() / "stat");
        }
        return used;
    }

    /// The user and system time in /proc's `stat` of a process, whose name may hold spaces but ends in a bracket.
    static double processCpuSeconds(const std::filesystem::path& stat) {
        std::ifstream file(stat);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos) return 0;
        std::istringstream fields(text.substr(nameEnd + 2));
        constexpr int FIELDS_BEFORE_USER_TIME = 11;
        std::string skipped;
        for (int field = 0; field < FIELDS_BEFORE_USER_TIME; ++field) fields >> skipped;
        double user = 0;
        double system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    /// Unlike the rates, this says something on a machine that is busy with other work too.
    double serverCpuSeconds() const {
        clockid_t clock{};
        timespec used{};
        clock_getcpuclockid(mServer.getProcessId(), &clock);
        clock_gettime(clock, &used);
        return used.tv_sec + used.tv_nsec / 1e9;
    }

    /// Holds as many polls as the server takes, and then floods it with more, which it refuses at once.
    void measureListeners() {
        constexpr rlim_t OTHER_FILES = 100;
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);

        std::vector<ServerClient> listeners;
        while (listeners.size() < std::min<rlim_t>(LISTENERS, files.rlim_max - OTHER_FILES)) {
            ServerClient& listener = listeners.emplace_back(mServer.connect());
            listener.token = mTokens[listeners.size() - 1];
            mHeldCursor = listener.must("POST", "/v1/push/register")["cursor"];
            listener.send(listener.compose("POST", "/v1/push/poll", heldCursor()));
        }
        std::this_thread::sleep_for(REFUSALS_ARRIVED);
        // Setting them up can take longer than a poll is held: as the game does, those answered at the end of their
        // hold poll again, so that the cap is reached however slow the set-up was.
        long refused = 0, ended = 0;
        for (ServerClient& listener : listeners) {
            if (!listener.isAnswered()) continue;
            if (listener.receive().status == 503) {
                ++refused;
            } else {
                ++ended;
                listener.send(listener.compose("POST", "/v1/push/poll", heldCursor()));
            }
        }
        fmt::print("{} push connections in {} MB: {} refused at the cap, {} polled again after their hold\n",
                   std::ssize(listeners) - refused, residentKilobytes() / 1024, refused, ended);
        measure("match read beside them", LISTENERS,
                [](auto& client, int match) { client.must("GET", pathOf(match)); });

        // As an attacker would: each poll is left behind, held or not, so the flood itself keeps the cap reached.
        std::atomic<long> floodPolls = 0, floodRefusals = 0;
        {
            std::atomic<bool> flooding = true;
            std::vector<std::jthread> flood;
            for (int index = 0; index < FLOODERS; ++index) {
                flood.emplace_back([&, index] {
                    for (int poll = 0; flooding; ++poll) {
                        ServerClient flooder = mServer.connect();
                        flooder.token = mTokens[(index * FLOOD_POLLS_A_CLIENT + poll) % LISTENERS];
                        flooder.send(flooder.compose("POST", "/v1/push/poll", heldCursor()));
                        ++floodPolls;
                        if (flooder.isAnswered(FLOOD_PAUSE) && flooder.receive().status == 503) ++floodRefusals;
                    }
                });
            }
            measure("ping, polls flooded", RUNNING_MATCHES, [](auto& client, int) { client.must("GET", "/v1/ping"); });
            measure("match read, polls flooded", LISTENERS,
                    [](auto& client, int match) { client.must("GET", pathOf(match)); });
            flooding = false;
        }
        fmt::print("{} polls a second beside them, {} a second answered 503 within 5 ms\n",
                   floodPolls / (2 * DURATION.count()), floodRefusals / (2 * DURATION.count()));
    }

    /// The newest registration's: no listener has been sent anything past it, so each poll from it is held.
    std::string heldCursor() const { return Json{{"cursor", mHeldCursor}}.dump(); }

    long residentKilobytes() const {
        std::ifstream status(fmt::format("/proc/{}/status", mServer.getProcessId()));
        for (std::string word; status >> word && word != "VmRSS:";) continue;
        long kilobytes = 0;
        status >> kilobytes;
        return kilobytes;
    }

    TestServer mServer{{}, TestServer::Log::Buffered};
    std::unique_ptr<server::Storage> mStorage = server::openStorage(mServer.getDataFolder(), mServer.getDatabaseUrl());
    std::vector<std::string> mTokens;
    std::int64_t mHeldCursor = 0;
    std::vector<int> mPorts = {mServer.getServerPorts().front()};
    std::vector<Scaling> mScaling;
};

/// SQLite's one server, then PostgreSQL's as many as asked for, in one table.
void compareStorages(const std::vector<int>& instances) {
    std::vector<ServerBench::Scaling> rows;
    {
        ServerBench sqlite;
        sqlite.runScaling("SQLite", {1});
        rows = sqlite.getScaling();
    }
    setenv("BRACKMOOR_TEST_STORAGE", "postgresql", 1);
    setenv("BRACKMOOR_TEST_SERVERS", std::to_string(std::ranges::max(instances)).c_str(), 1);
    ServerBench postgres;
    postgres.runScaling("PostgreSQL", instances);
    std::ranges::copy(postgres.getScaling(), std::back_inserter(rows));

    const auto printRow = [](const ServerBench::Scaling& row, const Figures& figures) {
        fmt::print("| {} | {} | {} | {:.0f} | {:.1f} ms | {:.1f} ms |\n", row.storage, row.servers, row.clients,
                   figures.perSecond, figures.medianMs, figures.p99Ms);
    };
    // Each storage and number of servers, by the load at which it did the most.
    std::vector<ServerBench::Scaling> reads, writes;
    for (const auto& row : rows) {
        const auto same = [&](const ServerBench::Scaling& other) {
            return other.storage == row.storage && other.servers == row.servers;
        };
        const auto most = [&](std::vector<ServerBench::Scaling>& best, Figures ServerBench::Scaling::*figures) {
            const auto found = std::ranges::find_if(best, same);
            if (found == best.end())
                best.push_back(row);
            else if ((row.*figures).perSecond > ((*found).*figures).perSecond)
                *found = row;
        };
        most(reads, &ServerBench::Scaling::reads);
        most(writes, &ServerBench::Scaling::writes);
    }
    for (const auto& [title, best, figures] : {std::tuple{"reads", &reads, &ServerBench::Scaling::reads},
                                               {"durable writes", &writes, &ServerBench::Scaling::writes}}) {
        fmt::print("\n| storage | servers | clients | {} a second | p50 | p99 |\n|---|---|---|---|---|---|\n", title);
        for (const auto& row : rows) printRow(row, row.*figures);
        fmt::print("\nthe most {} a second, at the load that gave it:\n", title);
        for (const auto& row : *best) printRow(row, row.*figures);
    }
    const double readsRatio = reads.back().reads.perSecond / reads[1].reads.perSecond;
    const double writesShare = 100 * writes.back().writes.perSecond / writes.front().writes.perSecond;
    fmt::print("\nthe most reads on {} servers: {:.1f}x the most on one (target at least 2.5x on 4)\n",
               reads.back().servers, readsRatio);
    fmt::print("the most durable writes on {} servers: {:.0f}% of SQLite's most (target at least 100%)\n",
               writes.back().servers, writesShare);
    // The same from the fewest clients alone, where each server's writers take a write or two at a time: what the
    // storages' latencies give, rather than the most that they can take.
    const auto atFirstLoad = [&](const std::string& storage, int servers) {
        return *std::ranges::find_if(rows, [&](const ServerBench::Scaling& row) {
            return row.storage == storage && row.servers == servers && row.clients == SCALING_LOADS.front();
        });
    };
    const auto& sqlite = atFirstLoad("SQLite", 1);
    const auto& one = atFirstLoad("PostgreSQL", reads[1].servers);
    const auto& most = atFirstLoad("PostgreSQL", reads.back().servers);
    fmt::print("from {} clients alone: reads {:.1f}x, durable writes {:.0f}%\n", SCALING_LOADS.front(),
               most.reads.perSecond / one.reads.perSecond, 100 * most.writes.perSecond / sqlite.writes.perSecond);
}

/// The search flood on SQLite, then on one server on PostgreSQL where there is one.
void compareSearchFloods() {
    ServerBench().runSearchFlood("SQLite");
    if (!std::getenv("BRACKMOOR_TEST_POSTGRES")) return;
    setenv("BRACKMOOR_TEST_STORAGE", "postgresql", 1);
    ServerBench().runSearchFlood("PostgreSQL");
}

/// "1,2,4" as numbers, each at least 1.
std::vector<int> parseInstances(const std::string& text) {
    std::vector<int> instances;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        instances.push_back(std::stoi(text.substr(start, end - start)));
        if (instances.back() < 1) throw std::invalid_argument("--instances takes numbers from 1");
        start = end + 1;
    }
    return instances;
}

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) try {
    brackmoor::server::startCrypto();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--instances") {
        if (!std::getenv("BRACKMOOR_TEST_POSTGRES")) throw std::runtime_error("BRACKMOOR_TEST_POSTGRES is unset");
        brackmoor::compareStorages(brackmoor::parseInstances(arguments[1]));
    } else if (arguments.size() == 1 && arguments[0] == "--searches") {
        brackmoor::compareSearchFloods();
    } else if (arguments.size() == 1 && arguments[0] == "--costly") {
        brackmoor::measureCostlyRoutes();
    } else if (arguments.size() == 1 && arguments[0] == "--front-door") {
        brackmoor::measureFrontDoor();
    } else if (arguments.size() == 1 && arguments[0] == "--writer") {
        brackmoor::ServerBench().runWriter();
    } else if (arguments.empty()) {
        brackmoor::ServerBench().run();
    } else {
        throw std::invalid_argument(
            "usage: server-bench [--instances 1,2,4 | --writer | --searches | --costly | --front-door]");
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "server-bench: {}\n", error.what());
    return EXIT_FAILURE;
}
