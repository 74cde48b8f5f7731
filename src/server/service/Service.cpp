#include "server/service/Service.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "server/base/Crypto.h"
#include "server/service/Sessions.h"
#include "server/storage/DamagedRecord.h"

namespace brackmoor::server {
namespace {

constexpr unsigned READER_THREADS = 3;
constexpr unsigned ADMITTER_THREADS = 2;
constexpr unsigned ANSWERER_THREADS = 2;
constexpr std::size_t ANSWERS_AT_ONCE = 32;
constexpr std::size_t MAX_WRITES_PER_COMMIT = 256;
/// About a lone client's time from one answer to its next write, over loopback.
constexpr std::chrono::microseconds WRITER_PATIENCE{300};
// A write whose record another server holds is left for the next batch this many times at most, and then waits for
// it: a server that writes the record often would otherwise lock it again behind each of its commits, before any
// other server's turn.
constexpr int MAX_DEFERRALS = 3;
// One thread, so that drawing never takes more than a core from the readers; a picture takes up to 30 ms, so the
// last in a full queue waits about two seconds.
constexpr unsigned DRAWING_THREADS = 1;
constexpr std::size_t MAX_WAITING_DRAWINGS = 64;
// Threads of their own, so that a crowd of searches holds up no read, and as many as the readers, so that searches run
// as many at once as when they shared the readers' threads; a search takes up to a tenth of a second on a hundred
// thousand accounts, so the last in a full queue waits about two seconds.
constexpr unsigned SEARCHING_THREADS = 3;
constexpr std::size_t MAX_WAITING_SEARCHES = 64;

/// A password check takes a tenth of a second of a core, so they run on every core, on threads that hold no database
/// connection; each of them takes 64 MB while it runs.
unsigned computingThreads() {
    return std::max(1U, std::thread::hardware_concurrency());
}

/// The segments that the pattern's stars stand for, when the path fits it.
std::optional<std::vector<std::string>> match(std::string_view pattern, const std::vector<std::string>& segments) {
    std::vector<std::string> arguments;
    for (const std::string& segment : segments) {
        if (pattern.empty()) return std::nullopt;
        const std::string_view expected = pattern.substr(1, pattern.find('/', 1) - 1);
        pattern.remove_prefix(expected.size() + 1);
        if (expected == "*") {
            arguments.push_back(segment);
        } else if (expected != segment) {
            return std::nullopt;
        }
    }
    return pattern.empty() ? std::optional(std::move(arguments)) : std::nullopt;
}

bool isLogin(Gate gate) {
    return gate == Gate::AppLogin || gate == Gate::SocialLogin;
}

Response toResponse(Call& call, const Json& answer) {
    if (!call.answerText.empty()) return {.body = std::move(call.answerText)};
    if (!answer.is_binary()) return Response::of(answer);
    return {.body = std::string(answer.get_binary().begin(), answer.get_binary().end()), .contentType = "image/png"};
}

/// Runs `work`; if the server itself fails at it, logs why and answers what to tell the clients.
std::optional<Response> faultOf(const std::function<void()>& work) {
    try {
        work();
        return std::nullopt;
    } catch (const StorageUnavailable& error) {
        fmt::print(stderr, "unavailable: {}\n", error.what());
        return Response::of(Refusal(Status::Unavailable, "the server cannot reach its data just now: try again"));
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return Response::of(Refusal(Status::InternalError, "the server failed"));
    }
}

}  // namespace

Service::Service(std::vector<Route> routes, AppKeys keys, Clock clock,
                 const std::function<std::unique_ptr<Storage>()>& connect, const ServiceLimits& limits)
    : mRoutes(std::move(routes)),
      mKeys(std::move(keys)),
      mClock(std::move(clock)),
      mPush(limits.heldPolls, connect),
      mFailedLogins("failedLogins", limits.failedLoginsPerMinute, "too many failed logins: wait a minute"),
      mNewAccounts("newAccounts", limits.newAccountsPerMinute,
                   "too many new accounts from this address: wait a minute"),
      mNewSocialUsers("newSocialUsers", limits.newSocialUsersPerMinute,
                      "too many new users from this address: wait a minute"),
      mSocialLogins("socialLogins", limits.socialLoginsPerMinute,
                    "too many social logins from this address: wait a minute"),
      mAnswerers(ANSWERER_THREADS, ANSWERS_AT_ONCE,
                 [this](Jobs& jobs) {
                     for (Job& job : jobs) answer(job);
                 }),
      mWriter(
          limits.writers, MAX_WRITES_PER_COMMIT, connect,
          [this](Jobs& jobs, Storage& storage) { write(jobs, storage); }, std::numeric_limits<std::size_t>::max(),
          WRITER_PATIENCE),
      mComputers(computingThreads(), 1, [this](Jobs& jobs) { compute(jobs.front()); }),
      mReaders(READER_THREADS, 1, connect, [this](Jobs& jobs, Storage& storage) { read(jobs.front(), storage); }),
      mDrawer(
          DRAWING_THREADS, 1, connect, [this](Jobs& jobs, Storage& storage) { read(jobs.front(), storage); },
          MAX_WAITING_DRAWINGS),
      mSearchers(
          SEARCHING_THREADS, 1, connect, [this](Jobs& jobs, Storage& storage) { read(jobs.front(), storage); },
          MAX_WAITING_SEARCHES),
      mAdmitters(ADMITTER_THREADS, 1, connect,
                 [this](Jobs& jobs, Storage& storage) { prepare(jobs.front(), storage); }) {}

void Service::handle(Request request, Responder respond) {
    Job job{{std::move(request), std::move(respond), mPush}};
    if (!attempt(job, [&] { findRoute(job); })) return finish(job);

    const auto refuse = [this](std::optional<Job> refused, const char* reason) {
        if (!refused) return;
        refused->response = Response::of(Refusal(Status::Unavailable, reason));
        finish(*refused);
    };
    if (job.route.effect == Effect::Draws)
        return refuse(mDrawer.offer(std::move(job)), "the server is busy drawing: try again");
    // Where the searches' queue is full, whoever has the most waiting is refused first, which may be an earlier search.
    if (job.route.effect == Effect::Searches)
        return refuse(mSearchers.offer(std::move(job)), "the server is busy searching: try again");
    // An idle writer admits a write itself: handing it on would only make its client wait for one more thread to wake.
    // A write that has more to do before its writer is admitted elsewhere.
    if (job.route.effect != Effect::Writes) return mReaders.add(std::move(job));
    if (job.route.prepare || job.route.compute) return mAdmitters.add(std::move(job));
    (mWriter.isIdle() ? mWriter : mAdmitters).add(std::move(job));
}

std::string Service::senderOf(const Job& job) {
    // A token that is nobody's is refused as its search is admitted, which costs little.
    const Request& request = job.call.request;
    return request.token.empty() ? request.network : request.token;
}

void Service::findRoute(Job& job) const {
    Target target = Target::parse(job.call.request.target);
    require(target.isPlain(), Status::NotFound, "no such operation");
    for (const Route& route : mRoutes) {
        if (route.method != job.call.request.method) continue;
        if (auto arguments = match(route.pattern, target.segments)) {
            job.route = route;
            job.call.arguments = std::move(*arguments);
            job.call.input = std::move(target.parameters);
            return;
        }
    }
    throw Refusal(Status::NotFound, "no such operation");
}

void Service::admit(Job& job, Storage& storage) {
    Call& call = job.call;
    const Request& request = call.request;
    const Gate gate = job.route.gate;
    call.nowMs = mClock.nowMs();

    if (!job.signatureChecked &&
        (gate == Gate::App || gate == Gate::AppLogin || gate == Gate::AppSignUp || gate == Gate::Player)) {
        requireSignature(request);
    }
    // A login takes its place among the address's failed logins before it runs, and gives it back unless it failed.
    if (AddressLimit* limit = addressLimitOf(gate); limit && !job.addressCounted) {
        limit->take(request.network, call.nowMs, storage);
        job.addressCounted = true;
        // Every social login costs a password check, whether it fails or not. One refused here gives back its place
        // among the failed logins, as it has not failed.
        if (gate == Gate::SocialLogin) mSocialLogins.take(request.network, call.nowMs, storage);
    }
    if (gate == Gate::Player && !job.callerDue) {
        call.caller = PLAYER_SESSIONS.requireUser(storage, request.token, call.nowMs);
    }
    if (gate == Gate::SocialUser) call.caller = SOCIAL_SESSIONS.requireUser(storage, request.token, call.nowMs);

    if (request.method == "GET" || request.method == "DELETE") return;
    call.input = bodyOf(request, job.route);
}

Json Service::bodyOf(const Request& request, const Route& route) {
    if (request.body.empty()) {
        require(route.effect != Effect::Writes || route.bodyOptional, Status::BadRequest,
                "the request must carry a JSON object");
        return Json::object();
    }
    Json body = parseJson(request.body);
    require(body.is_object(), Status::BadRequest, "the body must be a JSON object");
    return body;
}

Json Service::admittedInputOf(const Job& job) {
    if (job.admittedInput) return *job.admittedInput;
    const Request& request = job.call.request;
    if (request.method == "GET" || request.method == "DELETE") return Target::parse(request.target).parameters;
    return bodyOf(request, job.route);
}

AddressLimit* Service::addressLimitOf(Gate gate) {
    if (isLogin(gate)) return &mFailedLogins;
    if (gate == Gate::AppSignUp) return &mNewAccounts;
    if (gate == Gate::SocialSignUp) return &mNewSocialUsers;
    return nullptr;
}

void Service::requireSignature(const Request& request) const {
    require(std::ranges::count(mKeys.apiKeys, request.apiKey) > 0, Status::Forbidden, "unknown API key");
    require(
        isSignatureOf(request.signature, mKeys.secret, request.method + '\n' + request.target + '\n' + request.body),
        Status::Forbidden, "wrong signature");
}

bool Service::attempt(Job& job, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Refusal& refusal) {
        job.response = Response::of(refusal);
    } catch (const Json::exception&) {
        job.response = Response::of(Refusal(Status::BadRequest, "a value is of the wrong kind"));
    } catch (const DamagedRecord&) {
        // Logged as it was met. Only this job fails, not the others of its batch.
        job.response = Response::of(Refusal(Status::InternalError, "the server failed"));
    }
    return false;
}

void Service::settleLogin(Job& job, Storage& storage) {
    if (!isLogin(job.route.gate) || !std::exchange(job.addressCounted, false)) return;
    if (job.response.status == Status::Unauthorized) return;
    // What fails here leaves the answer as it is: the count only errs towards the limit.
    faultOf([&] { mFailedLogins.giveBack(job.call.request.network, job.call.nowMs, storage); });
}

void Service::prepare(Job& job, Storage& storage) {
    if (!admitsAhead(job, storage)) {
        settleLogin(job, storage);
        return finish(job);
    }
    if (job.route.compute) return mComputers.add(std::move(job));
    mWriter.add(std::move(job));
}

void Service::compute(Job& job) {
    // A login that fails here keeps its place among the failed logins: wrong, or failed by the server, where the count
    // errs only towards the limit.
    if (auto fault = faultOf([&] { attempt(job, [&] { job.route.compute(job.call); }); })) job.response = *fault;
    if (job.response.status != Status::Ok) return finish(job);
    // Its run again takes the input as it was computed.
    if (job.admittedInput) job.admittedInput = job.call.input;
    mWriter.add(std::move(job));
}

bool Service::admitsAhead(Job& job, Storage& storage) {
    const auto step = [&] {
        job.callerDue = job.route.gate == Gate::Player && !job.route.prepare && !job.route.compute && storage.shared();
        admit(job, storage);
        if (job.route.prepare) job.route.prepare(job.call, storage);
        job.admitted = true;
        // What a preparation made of the input cannot be read again from the request.
        const Storage::Reruns reruns = storage.reruns();
        if (reruns == Storage::Reruns::Often ||
            (reruns == Storage::Reruns::Seldom && (job.route.prepare || job.route.compute)))
            job.admittedInput = job.call.input;
    };
    if (auto fault = faultOf([&] { attempt(job, step); })) job.response = *fault;
    return job.response.status == Status::Ok;
}

void Service::read(Job& job, Storage& storage) {
    const auto execute = [&] {
        const auto handle = [&] {
            admit(job, storage);
            job.response = toResponse(job.call, job.route.handle(job.call, storage));
        };
        const std::vector<RecordKey> together = readTogether(job, storage);
        if (together.empty()) return handle();
        // Nothing is read for a request that does not come from the game.
        requireSignature(job.call.request);
        job.signatureChecked = true;
        storage.shared()->readTogether(together, handle);
    };
    if (auto fault = faultOf([&] { attempt(job, execute); })) job.response = *fault;
    settleLogin(job, storage);
    finish(job);
}

std::vector<RecordKey> Service::readTogether(const Job& job, Storage& storage) {
    if (!storage.shared() || job.route.gate != Gate::Player || !job.route.readsOn) return {};
    auto named = job.route.readsOn(job.call);
    if (!named) return {};
    return {PLAYER_SESSIONS.keyOf(job.call.request.token), std::move(*named)};
}

void Service::write(Jobs& jobs, Storage& storage) {
    // Where the batch reads ahead, on a shared database, the writes that an idle writer took itself are admitted first,
    // as an admitter would: their players' sessions are then read with the batch's records, where each would take a
    // round trip of its own.
    if (storage.shared() && std::ranges::any_of(jobs, [](const Job& job) { return !job.admitted; })) {
        Jobs admitted;
        for (Job& job : jobs) {
            if (job.admitted || admitsAhead(job, storage)) {
                admitted.push_back(std::move(job));
            } else {
                settleLogin(job, storage);
                finish(job);
            }
        }
        jobs.clear();
        if (admitted.empty()) return;
        return write(admitted, storage);
    }
    for (Jobs next = commit(jobs, storage); !next.empty(); next = commit(jobs, storage)) jobs = std::move(next);
}

Service::Jobs Service::commit(Jobs& jobs, Storage& storage) {
    // Where servers share a database, a clash with another one's transaction runs the whole batch again: each job
    // starts afresh, with none of the answer, refusal or notices of its earlier run.
    bool ranBefore = false;
    // Writes whose records another server held as they were read ahead: the next batch takes them first. Writes that
    // have been left so often that they now wait for their records go alone, so that no other write waits with them.
    Jobs deferred;
    const bool waits = mustWait(jobs);
    if (waits && !std::ranges::all_of(jobs, [](const Job& job) { return job.deferrals == MAX_DEFERRALS; })) {
        Jobs waiting;
        for (Job& job : jobs) (job.deferrals == MAX_DEFERRALS ? waiting : deferred).push_back(std::move(job));
        jobs = std::move(waiting);
    }
    const auto executeEach = [&] {
        const bool again = std::exchange(ranBefore, true);
        readAhead(jobs, storage, deferred, again, waits ? HeldRecords::Awaited : HeldRecords::Passed);
        for (Job& job : jobs) {
            if (again && job.admitted) job.call.input = admittedInputOf(job);
            job.call.notices.clear();
            job.call.answerText.clear();
            job.response = {};
            job.answer.reset();
            attempt(job, [&] {
                if (!job.admitted) admit(job, storage);
                if (job.callerDue && job.call.caller.empty()) {
                    job.call.caller = PLAYER_SESSIONS.requireUser(storage, job.call.request.token, job.call.nowMs);
                }
                storage.transact([&] { job.answer = job.route.handle(job.call, storage); });
            });
        }
        std::vector<Notice> notices;
        for (const Job& job : jobs) {
            if (job.response.status == Status::Ok) std::ranges::copy(job.call.notices, std::back_inserter(notices));
        }
        mPush.keep(notices, storage);
    };
    // On a shared database, the next batch is taken as this one commits, if it waits already and no other
    // writer is free for it: its reads ahead then go out behind the commit. Only writes admitted already, since
    // admission speaks to the database.
    Jobs next;
    const auto following = [&] {
        if (next.empty()) next = mWriter.takeWaiting([](const Job& job) { return job.admitted; });
        // A batch that will wait for a record reads ahead by itself, so as to lock its records in their order.
        if (mustWait(deferred) || mustWait(next)) return std::vector<RecordKey>();
        std::vector<RecordKey> ahead = knownAhead(deferred);
        std::ranges::move(knownAhead(next), std::back_inserter(ahead));
        return ahead;
    };
    const auto fault = faultOf([&] {
        if (SharedStorage* shared = storage.shared())
            shared->transactBatch(executeEach, following);
        else
            storage.transactBatch(executeEach);
    });
    // Notices leave in the order of their writes, so they are sent from here.
    for (Job& job : jobs) {
        if (fault) job.response = *fault;
        settleLogin(job, storage);
        announce(job);
    }
    // A lone write is answered from here while no other write waits. A batch is shared out among the answerers even
    // then: answering it here would hold up the writes that arrive meanwhile, and freeing its records as long again.
    if (!deferred.empty()) {
        std::ranges::move(next, std::back_inserter(deferred));
        next = std::move(deferred);
    }
    if (jobs.size() == 1 && next.empty() && mWriter.isIdle(false)) {
        answer(jobs.front());
        return next;
    }
    if (!jobs.empty()) mAnswerers.addAll(jobs);
    return next;
}

void Service::addKnownAhead(const Job& job, std::vector<RecordKey>& ahead) {
    // With the session goes the record that the request names by itself, such as a match by its path.
    if (job.callerDue) ahead.push_back(PLAYER_SESSIONS.keyOf(job.call.request.token));
    if (!job.admitted || !job.route.writesOn) return;
    if (auto key = job.route.writesOn(job.call)) ahead.push_back(std::move(*key));
}

std::vector<RecordKey> Service::knownAhead(const Jobs& jobs) {
    std::vector<RecordKey> ahead;
    for (const Job& job : jobs) addKnownAhead(job, ahead);
    return ahead;
}

bool Service::mustWait(const Jobs& jobs) {
    return std::ranges::any_of(jobs, [](const Job& job) { return job.deferrals == MAX_DEFERRALS; });
}

void Service::deferHeld(Jobs& jobs, const SharedStorage& storage, Jobs& deferred, bool again) {
    const auto held = [&](const Job& job) {
        if (job.deferrals == MAX_DEFERRALS) return false;
        std::vector<RecordKey> keys;
        addKnownAhead(job, keys);
        return std::ranges::any_of(keys, [&](const RecordKey& key) { return storage.heldElsewhere(key); });
    };
    if (std::ranges::none_of(jobs, held)) return;
    Jobs kept;
    for (Job& job : jobs) {
        if (!held(job)) {
            kept.push_back(std::move(job));
            continue;
        }
        ++job.deferrals;
        if (again && job.admitted) job.call.input = admittedInputOf(job);
        deferred.push_back(std::move(job));
    }
    jobs = std::move(kept);
}

void Service::readAhead(Jobs& jobs, Storage& storage, Jobs& deferred, bool again, HeldRecords held) {
    SharedStorage* shared = storage.shared();
    if (!shared) return;  // then each handler reads its own records, and nothing is passed over
    shared->readAhead(knownAhead(jobs), held);
    deferHeld(jobs, *shared, deferred, again);
    // Then the records that only the caller names, which need a round trip more. A caller who is nobody is refused in
    // their turn.
    std::vector<RecordKey> ahead;
    for (Job& job : jobs) {
        if (!job.callerDue) continue;
        job.call.caller = PLAYER_SESSIONS.findUser(storage, job.call.request.token, job.call.nowMs).value_or("");
        if (job.call.caller.empty() || !job.route.writesOn) continue;
        if (auto key = job.route.writesOn(job.call)) ahead.push_back(std::move(*key));
    }
    shared->readAhead(ahead, held);
    deferHeld(jobs, *shared, deferred, again);
}

void Service::announce(const Job& job) {
    if (job.response.status != Status::Ok) return;
    for (const Notice& notice : job.call.notices) mPush.send(notice);
}

void Service::answer(Job& job) {
    if (job.answer && job.response.status == Status::Ok) job.response = toResponse(job.call, *job.answer);
    if (job.call.respond) job.call.respond(std::move(job.response));
}

void Service::finish(Job& job) {
    announce(job);
    answer(job);
}

}  // namespace brackmoor::server
