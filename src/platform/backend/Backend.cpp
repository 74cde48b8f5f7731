#include "platform/backend/Backend.h"

#include <algorithm>
#include <array>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "platform/backend/AnswerShape.h"
#include "platform/backend/BackendChannel.h"
#include "platform/backend/PushListener.h"
#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

/// What the server answers a write of the profile that was built on an older revision than the stored one.
constexpr int STATUS_STALE = 409;

Ref<Backend>& instance() {
    static Immortal<Ref<Backend>> backend;
    return *backend;
}

Backend::Answer withoutResult(const Backend::Outcome& onDone) {
    return [onDone = onDone.retained()](bool success, const Json&) { onDone(success); };
}

void failNextFrame(const Backend::Answer& onAnswer) {
    Timers::nextFrame([onAnswer = onAnswer.retained()] { onAnswer(false, Json()); });
}

std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int64_t revisionIn(const Json& account) {
    const auto revision = account.find("revision");
    return revision != account.end() && revision->is_number_integer() ? revision->get<std::int64_t>() : -1;
}

Json socialCredentials(const std::string& socialId, const std::string& accessToken) {
    return {{"fb_uid", socialId}, {"fb_access_token", accessToken}};
}

Json describeSearch(const Json& query, const std::string& sort, int limit, int skip) {
    Json search = {{"query", query}};
    if (!sort.empty()) search["sort"] = sort;
    if (limit > 0) search["limit"] = limit;
    if (skip > 0) search["skip"] = skip;
    return search;
}

}  // namespace

Ref<Backend> Backend::start(BackendConfig config) {
    disposeAll(instance());
    Http::setDefaultIdleTimeout(config.idleTimeoutMs);
    return instance() = make<Backend>(std::move(config));
}

void Backend::stop() {
    disposeAll(instance());
}

Backend& Backend::get() {
    if (!isStarted()) fail("[Backend::get] The backend has not been started");
    return *instance();
}

bool Backend::isStarted() {
    return static_cast<bool>(instance());
}

Backend::Backend(BackendConfig config)
    : mConfig(std::move(config)),
      mChannel(make<BackendChannel>(mConfig)),
      mProfile(std::make_unique<Json>(Json::object())),
      mProfileBefore(std::make_unique<Json>(Json::object())),
      mHeardBefore(std::make_unique<Json>()),
      mWritesListed(std::make_unique<Json>(Json::array())) {}

Backend::~Backend() = default;

void Backend::dispose() {
    setLogin("");
    EventDispatcher::dispose();
}

std::string Backend::getPingAddress() const {
    return fmt::format("{}/{}/ping", mConfig.address, mConfig.version);
}

void Backend::logInWithDevice(const std::string& deviceId, const Outcome& onDone) {
    logIn({{"open_udid", deviceId}}, onDone);
}

void Backend::logInWithSocialId(const std::string& socialId, const std::string& accessToken, const Outcome& onDone) {
    logIn(socialCredentials(socialId, accessToken), onDone);
}

void Backend::linkSocialId(const std::string& socialId, const std::string& accessToken, const Outcome& onDone) {
    request(Kind::Write, AnswerShape::Anything, "POST", "me/link", socialCredentials(socialId, accessToken),
            withoutResult(onDone));
}

void Backend::logOut(const Outcome& onDone) {
    const auto onAnswer = [this, token = mToken, onDone = onDone.retained()](bool success, const Json&) {
        if (success) endLogin(token, false);
        onDone(success);
    };
    request(Kind::Write, AnswerShape::Anything, "POST", "logout", {}, {this, onAnswer});
}

void Backend::createAccount(const Json& account, const Outcome& onDone) {
    request(Kind::Write, AnswerShape::Anything, "POST", "accounts", account, withoutResult(onDone));
}

void Backend::fetchOwnAccount(const Answer& onAnswer) {
    requestOwnAccount(Kind::Read, "GET", "me", {}, onAnswer);
}

void Backend::mergeProfile(const Json& keys, const Outcome& onDone) {
    writeProfile(false, keys, [onDone = onDone.retained()](ProfileWrite end) { onDone(end == ProfileWrite::Landed); });
}

void Backend::replaceProfile(const Json& profile, const Outcome& onDone) {
    writeProfile(true, profile,
                 [onDone = onDone.retained()](ProfileWrite end) { onDone(end == ProfileWrite::Landed); });
}

std::string Backend::newWriteId() {
    std::array<unsigned char, 12> bytes{};
    std::array<char, 2 * bytes.size() + 1> hex{};
    if (sodium_init() < 0) fail("The system has no source of random numbers");
    randombytes_buf(bytes.data(), bytes.size());
    return sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
}

void Backend::writeProfile(bool whole, const Json& body, const Callback<ProfileWrite>& onDone, std::string writeId) {
    if (writeId.empty()) writeId = newWriteId();
    // The refusal is made sense of first, and the answer then says how the write ended.
    const auto refusal = std::make_shared<ProfileWrite>(ProfileWrite::Failed);
    // A write that had landed before its answer was lost, and is answered now as done, may have been written over
    // elsewhere since.
    const auto onAccount = [this, token = mToken, refusal, onDone = onDone.retained()](bool success,
                                                                                       const Json& account) {
        if (!success || !isThisLogins(token, account)) {
            if (success) trace(fmt::format("Backend: {} answered for another login", textOf(account, "_id")));
            return onDone(success ? ProfileWrite::Failed : *refusal);
        }
        const auto own = findOwnWriteIn(account);
        if (!own || own->second == revisionIn(account)) {
            setOwnAccount(account);
            mUnanswered.clear();
            return onDone(ProfileWrite::Landed);
        }
        onDone(takeInWrittenElsewhere(*own->first, account) ? ProfileWrite::Stale : ProfileWrite::Failed);
    };
    const auto onRefused = [this, token = mToken, refusal](int status, const Json& answer) {
        if (status != STATUS_STALE || token != mToken || !answer.is_object()) return;
        const auto account = answer.find("account");
        if (account == answer.end() || !fits(AnswerShape::Account, *account) || !isThisLogins(token, *account)) return;
        // Where the server lists no write of this login, a profile that one of them would have made is its.
        const auto own = findOwnWriteIn(*account);
        const bool isOwn =
            own ? own->second == revisionIn(*account) : std::ranges::any_of(mUnanswered, [&](const Unanswered& write) {
                return *write.made == account->at("profile");
            });
        // One that comes damaged is kept no more than another device's would be: the next account written elsewhere
        // would be measured against it.
        if (isOwn && (!mStaleAccountCheck || mStaleAccountCheck(*mProfile, account->at("profile")))) {
            setOwnAccount(*account);
            mUnanswered.clear();
            *refusal = ProfileWrite::Superseded;
        } else {
            *refusal = takeInWrittenElsewhere(own ? *own->first : *mProfile, *account) ? ProfileWrite::Stale
                                                                                       : ProfileWrite::StaleUnread;
        }
    };
    // The writes of this login before it are part of what it was built on: the revision is the one known as it leaves,
    // unless an account written elsewhere was taken in while it waited.
    const auto leaving = [this, token = mToken, whole, body, writeId, builtOn = mRevision,
                          takenIn = mAccountsTakenIn]() -> std::string {
        if (token != mToken) return "";
        Json made = whole ? body : *mProfile;
        if (!whole) made.update(body);
        mUnanswered.push_back({writeId, std::make_shared<const Json>(std::move(made))});
        const auto revision = takenIn == mAccountsTakenIn ? mRevision : builtOn;
        return revision ? fmt::format("?revision={}&write={}", *revision, writeId) : "?write=" + writeId;
    };
    request(Kind::Write, AnswerShape::Account, whole ? "PUT" : "PATCH", "me/profile", body, {this, onAccount},
            onRefused, leaving);
}

// An account that does not continue the one last heard of is a server put back to an earlier copy of its data: as far
// as the history tells, nothing in it was written elsewhere, and the game is told that it was built on the account as
// it is, so that it keeps its own and writes it again on top. Either way the game is told what had been heard, so that
// it can find what another device laid on a copy by what that one wrote with it, however far the writes on the copy
// have counted past the revision heard of. Neither is taken in where the game finds it cannot be: what
// it holds would become what the server is known to hold, which the next account written elsewhere is measured
// against.
bool Backend::takeInWrittenElsewhere(const Json& before, const Json& account) {
    if (mStaleAccountCheck && !mStaleAccountCheck(before, account.at("profile"))) {
        trace("Backend: the account written elsewhere cannot be taken in");
        return false;
    }
    const auto writes = account.find("writes");
    const bool isPutBack =
        !continuesHistory(mRevision, *mWritesListed, revisionIn(account), writes != account.end() ? *writes : Json());
    if (isPutBack) trace("Backend: the account is not a later one than that last heard of");
    *mHeardBefore = {{"revision", mRevision ? Json(*mRevision) : Json()},
                     {"writes", *mWritesListed},
                     {"profile", before},
                     {"putBack", isPutBack}};
    *mProfileBefore = isPutBack ? account.at("profile") : before;
    setOwnAccount(account);
    mUnanswered.clear();
    ++mAccountsTakenIn;
    return true;
}

// Each write that the server lists made a revision of its own, so that one history lists one write at each.
bool Backend::continuesHistory(std::optional<std::int64_t> revision, const Json& listed, std::int64_t accountRevision,
                               const Json& accountListed) {
    if (!revision) return true;
    if (accountRevision < *revision) return false;
    const auto idsByRevision = [](const Json& writes) {
        std::map<std::int64_t, std::string> ids;
        for (const Json& write : writes.is_array() ? writes : Json::array()) {
            const auto made = write.is_object() ? write.find("revision") : write.end();
            if (made == write.end() || !made->is_number_integer()) continue;
            if (std::string id = textOf(write, "id"); !id.empty()) ids[made->get<std::int64_t>()] = std::move(id);
        }
        return ids;
    };
    const auto heard = idsByRevision(listed);
    return std::ranges::none_of(idsByRevision(accountListed), [&](const auto& write) {
        const auto same = heard.find(write.first);
        return same != heard.end() && same->second != write.second;
    });
}

std::optional<std::pair<std::shared_ptr<const Json>, std::int64_t>> Backend::findOwnWriteIn(const Json& account) const {
    const auto writes = account.find("writes");
    if (writes == account.end() || !writes->is_array()) return std::nullopt;
    for (auto listed = writes->rbegin(); listed != writes->rend(); ++listed) {
        const auto revision = listed->is_object() ? listed->find("revision") : listed->end();
        if (revision == listed->end() || !revision->is_number_integer()) continue;
        const std::string id = textOf(*listed, "id");
        const auto own = std::ranges::find(mUnanswered, id, &Unanswered::writeId);
        if (!id.empty() && own != mUnanswered.end()) return std::pair(own->made, revision->get<std::int64_t>());
    }
    return std::nullopt;
}

void Backend::fetchAccount(const std::string& id, const Answer& onAnswer) {
    if (id.empty()) return failNextFrame(onAnswer);
    request(Kind::Read, AnswerShape::Found, "GET", "accounts/" + percentEncode(id), {}, onAnswer);
}

void Backend::searchAccounts(const Json& query, const std::string& sort, int limit, int skip, const Answer& onAnswer) {
    request(Kind::Read, AnswerShape::List, "POST", "accounts/search", describeSearch(query, sort, limit, skip),
            onAnswer);
}

void Backend::runScript(const std::string& name, const Callback<bool, const std::string&>& onReply) {
    request(Kind::Read, AnswerShape::Reply, "POST", "scripts/" + percentEncode(name), {},
            [onReply = onReply.retained()](bool success, const Json& reply) {
                onReply(success, success ? reply.dump() : "");
            });
}

void Backend::createRecord(const std::string& collection, const Json& record, const Answer& onAnswer) {
    request(Kind::Write, AnswerShape::Stored, "POST", "data/" + percentEncode(collection), record, onAnswer);
}

void Backend::readRecord(const std::string& collection, const std::string& id, const Answer& onAnswer) {
    requestOnRecord(Kind::Read, AnswerShape::Found, "GET", collection, id, {}, onAnswer);
}

void Backend::mergeRecord(const std::string& collection, const Json& record, const Answer& onAnswer) {
    requestOnRecord(Kind::Write, AnswerShape::Stored, "PATCH", collection, textOf(record, "_id"), record, onAnswer);
}

void Backend::replaceRecord(const std::string& collection, const Json& record, const Answer& onAnswer) {
    requestOnRecord(Kind::Write, AnswerShape::Stored, "PUT", collection, textOf(record, "_id"), record, onAnswer);
}

void Backend::deleteRecord(const std::string& collection, const std::string& id, const Answer& onAnswer) {
    requestOnRecord(Kind::Write, AnswerShape::Found, "DELETE", collection, id, {}, onAnswer);
}

void Backend::searchRecords(const std::string& collection, const Json& query, const std::string& sort, int limit,
                            int skip, const Answer& onAnswer) {
    request(Kind::Read, AnswerShape::List, "POST", fmt::format("data/{}/search", percentEncode(collection)),
            describeSearch(query, sort, limit, skip), onAnswer);
}

void Backend::request(Kind kind, AnswerShape shape, std::string method, std::string path, const Json& body,
                      const Answer& onAnswer, OnRefused onRefused, Suffix suffix) {
    // A login carries no token, so that its refusal is not taken for the end of the login before it.
    const std::string token = path == "login" ? "" : mToken;
    const auto onResponse = [this, token, shape, what = method + ' ' + path, onAnswer = onAnswer.retained(),
                             onRefused = std::move(onRefused)](const HttpResponse& response) {
        const Json result = Json::parse(response.body, nullptr, /*allow_exceptions=*/false);
        const bool isReadable = !result.is_discarded() && fits(shape, result);
        if (response.isSuccess() && isReadable) return onAnswer(true, result);

        if (response.isSuccess()) {
            trace(fmt::format("Backend: {} failed: the answer is not {}", what, describe(shape)));
        } else {
            trace(fmt::format("Backend: {} failed ({}): {}{}", what, response.status, response.error,
                              textOf(result, "error")));
        }
        if (response.status == BackendChannel::STATUS_NOT_LOGGED_IN) endLogin(token, true);
        if (onRefused && response.status != 0 && !result.is_discarded()) onRefused(response.status, result);
        onAnswer(false, Json());
    };
    std::string text = body.is_null() ? "" : body.dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto compose = [this, method = std::move(method), path = std::move(path), text = std::move(text), token,
                          suffix = std::move(suffix)] {
        return mChannel->compose(method, suffix ? path + suffix() : path, text, token);
    };
    mChannel->enqueue(compose, kind == Kind::Write, {this, onResponse});
}

void Backend::requestOnRecord(Kind kind, AnswerShape shape, std::string method, const std::string& collection,
                              const std::string& id, const Json& body, const Answer& onAnswer) {
    if (id.empty()) return failNextFrame(onAnswer);
    request(kind, shape, std::move(method), fmt::format("data/{}/{}", percentEncode(collection), percentEncode(id)),
            body, onAnswer);
}

void Backend::requestOwnAccount(Kind kind, std::string method, std::string path, const Json& body,
                                const Answer& onAnswer) {
    const auto onAccount = [this, token = mToken, onAnswer = onAnswer.retained()](bool success, const Json& account) {
        if (!success || !isThisLogins(token, account)) {
            if (success) trace(fmt::format("Backend: {} answered for another login", textOf(account, "_id")));
            return onAnswer(false, Json());
        }
        setOwnAccount(account);
        ++mAccountsTakenIn;
        onAnswer(true, account);
    };
    request(kind, AnswerShape::Account, std::move(method), std::move(path), body, {this, onAccount});
}

void Backend::logIn(const Json& credentials, const Outcome& onDone) {
    const auto onAnswer = [this, onDone = onDone.retained()](bool, const Json& answer) {
        const std::string token = textOf(answer, "token");
        if (!token.empty()) setLogin(token);
        onDone(!token.empty());
    };
    request(Kind::Write, AnswerShape::Login, "POST", "login", credentials, {this, onAnswer});
}

// The answer to an earlier login's request must not pass for this login's account, and once a login knows its account,
// an answer that names another is no answer about it.
bool Backend::isThisLogins(const std::string& token, const Json& account) const {
    return token == mToken && (mAccountId.empty() || textOf(account, "_id") == mAccountId);
}

// A server from before revisions tells none, and is then sent none; a revision that is told but cannot be read makes
// the answer no account at all.
void Backend::setOwnAccount(const Json& account) {
    mAccountId = textOf(account, "_id");
    *mProfile = account.at("profile");
    const auto writes = account.find("writes");
    *mWritesListed = writes != account.end() && writes->is_array() ? *writes : Json::array();
    const auto revision = account.find("revision");
    mRevision = revision != account.end() && revision->is_number_integer() && *revision >= 0
                    ? std::optional(revision->get<std::int64_t>())
                    : std::nullopt;
}

void Backend::setLogin(std::string token) {
    mToken = std::move(token);
    mAccountId.clear();
    *mProfile = Json::object();
    *mWritesListed = Json::array();
    mRevision.reset();
    mUnanswered.clear();
    disposeAll(mPush);
    if (isLoggedIn() && mConfig.push) mPush = make<PushListener>(this, mToken);
}

void Backend::endLogin(const std::string& token, bool lapsed) {
    if (token != mToken) return;
    const bool hadAccount = hasOwnAccount();
    setLogin("");
    if (lapsed && hadAccount) dispatchEventWith(LOGIN_LAPSED);
}

}  // namespace brackmoor
