#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/base/Clock.h"
#include "server/service/AddressLimit.h"
#include "server/service/Call.h"
#include "server/service/FairQueue.h"
#include "server/service/Lane.h"
#include "server/service/PushHub.h"

namespace brackmoor::server {

/// What tells our game from other programs. Every copy of the game has these, so no right rests on them.
struct AppKeys {
    std::vector<std::string> apiKeys;
    std::string secret;
};

/// What one address may do in a minute, and how many polls the server holds.
struct ServiceLimits {
    static constexpr int DEFAULT_PER_MINUTE = 60;

    int failedLoginsPerMinute = 20;
    /// Generous, since a carrier may put a whole town behind one address; the cap on held polls is what keeps a flood
    /// of throwaway accounts from taking every connection.
    int newAccountsPerMinute = DEFAULT_PER_MINUTE;
    int newSocialUsersPerMinute = DEFAULT_PER_MINUTE;
    /// Every social login, right or wrong, since each costs a password check: a tenth of a second of a core.
    int socialLoginsPerMinute = DEFAULT_PER_MINUTE;
    std::size_t heldPolls = PushHub::UNLIMITED;
    /// Threads that commit writes side by side, each on a connection of its own. More than one only on a database that
    /// locks what a transaction reads for its writes, where they wait for each other as other servers' writers do.
    unsigned writers = 1;
};

/// Takes each request to its route's handler, on the right thread.
///
/// Reads run side by side, and searches beside them on threads of their own. Writes run on one thread, each as a
/// transaction, so a handler may read, decide and write without a thought for races; all that queued up during one
/// commit share the next, and are answered after it. On a database that locks what a transaction reads, several such
/// threads may run, as several servers do.
/// When writes queue up, that thread does nothing else: a write's signature, token and body are checked before, on
/// other threads, and its answer is written out after, on others again. Where servers share the database, the token's
/// session is read with the records of the write's batch instead, which saves the write a round trip of its own.
///
/// Password checks and hashes run between a write's admission and its writer, on as many threads as the machine has
/// cores, with no database connection. Where they queue up, each address takes its turn, as each player does for the
/// search threads.
class Service {
public:
    Service(std::vector<Route> routes, AppKeys keys, Clock clock,
            const std::function<std::unique_ptr<Storage>()>& connect, const ServiceLimits& limits);

    void handle(Request request, Responder respond);

    /// Housekeeping; call it a few times a second.
    void tick() { mPush.expire(); }
    /// The server stops: the push polls that it holds are answered now, and any later one at once.
    void release() { mPush.release(); }

private:
    struct Job {
        Call call;
        Route route = {};
        Response response = {};
        std::optional<Json> answer = {};  ///< a write's, written out once it is on disk
        bool admitted = false;
        bool signatureChecked = false;
        /// Admitted but for the player's token, whose session the writer reads with the records of its batch: a
        /// round trip to the database less.
        bool callerDue = false;
        /// The input as it was admitted, on a storage that may run the write again after its handler took from it, and
        /// often enough that reading it again from the request would hold up its writer.
        std::optional<Json> admittedInput = {};
        /// How many batches have left it for the next, for a record that another server held.
        int deferrals = 0;
        /// Counted against its address's limit already, where its gate has one.
        bool addressCounted = false;
    };
    using Jobs = std::vector<Job>;

    /// Whom a job comes from, for a fair share of the searches and the password checks: the player, or the address
    /// where there is none.
    static std::string senderOf(const Job& job);
    void findRoute(Job& job) const;
    void admit(Job& job, Storage& storage);
    /// A request's body as its handler is given it. Refuses one that is no JSON object, and a write's that is missing
    /// where the write carries a document.
    static Json bodyOf(const Request& request, const Route& route);
    /// The input of a write as it was admitted, for a run again after its handler took from it: kept by the admitter,
    /// or else read again from the request.
    static Json admittedInputOf(const Job& job);
    /// The limit that counts the gate's requests by address: failed logins, or new accounts or users.
    AddressLimit* addressLimitOf(Gate gate);
    /// At a login's end: gives back its place among the failed logins unless it failed.
    void settleLogin(Job& job, Storage& storage);
    void requireSignature(const Request& request) const;

    /// Runs one step of a job. Answers false when it was refused, which is then the job's response.
    bool attempt(Job& job, const std::function<void()>& step);

    /// Everything of a write that can come before the writer.
    void prepare(Job& job, Storage& storage);
    /// A write's slow work on its call alone, between its admission and its writer.
    void compute(Job& job);
    /// Admits a write before its batch; answers false when it was refused, which is then its response.
    bool admitsAhead(Job& job, Storage& storage);
    void read(Job& job, Storage& storage);
    /// The records that a read may fetch in one round trip, before it is admitted: the caller's session and the record
    /// that the request names. None where the storage would read them no faster so.
    static std::vector<RecordKey> readTogether(const Job& job, Storage& storage);
    void write(Jobs& jobs, Storage& storage);
    /// Commits one batch and answers it; answers the next batch, where it waited already and was taken as this one
    /// committed.
    Jobs commit(Jobs& jobs, Storage& storage);
    /// Reads ahead what the jobs' handlers are about to read for their writes, and tells the callers that are due.
    /// Where `held` passes over the records that another server holds, the jobs that would wait for one move to
    /// `deferred`; `again` where the batch runs again, and their handlers may have taken from their input.
    void readAhead(Jobs& jobs, Storage& storage, Jobs& deferred, bool again, HeldRecords held);
    /// Whether a job has been left for later often enough to wait now for the records it wants.
    static bool mustWait(const Jobs& jobs);
    /// Moves out the jobs that would wait for a record held elsewhere.
    static void deferHeld(Jobs& jobs, const SharedStorage& storage, Jobs& deferred, bool again);
    /// What can be read ahead of a job before any of it is known: the caller's session and the record that the
    /// request names.
    static void addKnownAhead(const Job& job, std::vector<RecordKey>& ahead);
    static std::vector<RecordKey> knownAhead(const Jobs& jobs);
    void announce(const Job& job);
    void answer(Job& job);
    void finish(Job& job);

    std::vector<Route> mRoutes;
    AppKeys mKeys;
    Clock mClock;
    PushHub mPush;
    AddressLimit mFailedLogins;
    AddressLimit mNewAccounts;
    AddressLimit mNewSocialUsers;
    AddressLimit mSocialLogins;
    // Each lane feeds those above it, so it has to stop first.
    Lane<Job> mAnswerers;
    Lane<Job> mWriter;
    Lane<Job, FairQueue<Job, &Service::senderOf>> mComputers;
    Lane<Job> mReaders;
    Lane<Job> mDrawer;
    Lane<Job, FairQueue<Job, &Service::senderOf>> mSearchers;
    Lane<Job> mAdmitters;
};

}  // namespace brackmoor::server
