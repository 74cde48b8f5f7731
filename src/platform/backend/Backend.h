#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/EventDispatcher.h"

namespace brackmoor {

class BackendChannel;
class PushListener;
enum class AnswerShape;

struct BackendConfig {
    std::string apiKey;
    std::string secret;
    std::string address;  ///< the `api_address` setting: "http://host:port", with no slash at the end
    std::string version = "v1";
    bool push = true;
    int idleTimeoutMs = 10'000;  ///< the patience of every request of the app, unless it has one of its own
};

/// The client of the backend service. docs/server.md says what a player may do with each collection.
///
/// - Every request is answered exactly once, on a later frame, failures included, and keeps the callback's owner alive
///   until then. The callback may be left out. Nothing is retried, and no failure throws. An answer that is not of the
///   shape its request needs (a record, a list, an account...) is a failure too, which is traced. A request that is
///   not answered within its patience once sent, however slowly its answer comes, fails.
/// - Requests are carried out after all the writes asked for before them, and as the player who was logged in when they
///   were asked for. Writes that are pending when the game exits get two seconds to finish.
/// - Every run starts logged out. When the server says that the login has lapsed, `isLoggedIn` turns false, and where
///   that login had read its own account, LOGIN_LAPSED follows.
class Backend : public EventDispatcher {
public:
    using Json = nlohmann::json;

    /// Whether it worked, and the result, which is null after a failure and wherever nothing was found.
    using Answer = Callback<bool, const Json&>;
    /// Whether it worked.
    using Outcome = Callback<bool>;

    /// How a write of the own profile ended.
    enum class ProfileWrite {
        Landed,
        /// Refused, since a write of this login that had gone unanswered had landed before it: the stored profile is
        /// that one, and the game's is newer.
        Superseded,
        /// Refused, since the profile was written elsewhere after the one that the write was built on. `getProfile` is
        /// the account's now, and `getProfileBefore` the one that the write was built on; or, where the account does
        /// not continue the one last heard of (`continuesHistory`), as a server put back to an earlier copy holds, that
        /// one too.
        Stale,
        /// Refused as a stale one is, with an account that cannot be taken in: nothing of it was taken in, and a write
        /// sent again is refused with the account once more.
        StaleUnread,
        Failed,
    };

    /// Events. One of the first two follows each login, if push is on; the first follows again each registration
    /// afresh, and each poll that tells of notices dropped, after which the game starts afresh as after a login.
    static constexpr std::string_view PUSH_REGISTERED = "pushRegistered";
    static constexpr std::string_view PUSH_FAILED = "pushFailed";
    /// The data is the notice's payload, a `Json` object with "type" and "matchId".
    static constexpr std::string_view PUSH_NOTICE = "pushNotice";
    /// A login that had read its own account was refused by the server as unknown or lapsed, as one issued after the
    /// copy of the data that a server was put back to is; nothing is logged in any more.
    static constexpr std::string_view LOGIN_LAPSED = "loginLapsed";

    /// Makes the client that `get` answers, in place of an earlier one and of its login and listeners.
    static Ref<Backend> start(BackendConfig config);
    /// Disposes the client that `get` answers, if any. Afterwards `isStarted` is false.
    static void stop();
    /// Throws before `start`.
    static Backend& get();
    static bool isStarted();

    explicit Backend(BackendConfig config);
    ~Backend() override;
    void dispose() override;

    /// What a reachability monitor should watch.
    std::string getPingAddress() const;

    // Logging in. Unknown credentials fail, create nothing, and leave an earlier login as it was.

    bool isLoggedIn() const { return !mToken.empty(); }
    void logInWithDevice(const std::string& deviceId, const Outcome& onDone = {});
    /// Works only once the social id has been linked to an account.
    void logInWithSocialId(const std::string& socialId, const std::string& accessToken, const Outcome& onDone = {});
    /// Fails when another account has that social id.
    void linkSocialId(const std::string& socialId, const std::string& accessToken, const Outcome& onDone = {});
    void logOut(const Outcome& onDone = {});

    /// From {"credentials": {"open_udid": device id}, "profile": {...}}. Does NOT log in.
    /// Fails when the device has an account already.
    void createAccount(const Json& account, const Outcome& onDone = {});

    // The own account. Each successful login forgets it, `fetchOwnAccount` sets it, and the answer to each profile
    // update refreshes it, all before the callback runs. An answer that names another account than the one this login
    // has is a failure and changes nothing.

    void fetchOwnAccount(const Answer& onAnswer = {});
    bool hasOwnAccount() const { return !mAccountId.empty(); }
    /// Empty while the own account is not known.
    const std::string& getAccountId() const { return mAccountId; }
    /// An empty object while the own account is not known. It may be changed in place and given to `replaceProfile`.
    /// A number in it may be a text, if it was last written as one.
    Json& getProfile() { return *mProfile; }

    /// Sets the given top-level keys and keeps the others.
    void mergeProfile(const Json& keys, const Outcome& onDone = {});
    void replaceProfile(const Json& profile, const Outcome& onDone = {});
    /// Either of the two, `whole` for a replace. Each write names the revision of the account that it was built on,
    /// together with the writes of this login before it that landed (none while no answer has told one), so that the
    /// server applies it only on top of that one, and an id of its own, which the server lists with the revision that
    /// the write made: an answer that lists a write of this login that went unanswered tells that it landed, and that
    /// what the account holds beyond it is all that was written elsewhere.
    /// `writeId` is one from `newWriteId`, which the game may keep with what the write carries; a new one where empty.
    void writeProfile(bool whole, const Json& body, const Callback<ProfileWrite>& onDone, std::string writeId = {});
    /// Tells one write of the profile from every other, whichever device made it.
    static std::string newWriteId();
    /// Whether an account at `accountRevision` that lists `accountListed` writes is the one heard of at `revision` that
    /// listed `listed`, or one written on top of it. It is not where it is older, nor where the two list different
    /// writes at one revision: a server put back to an earlier copy of its data counts on from the copy's revision, so
    /// that enough writes since pass the one heard of. Where no revision was heard of, any account continues it; where
    /// either lists no writes, as a server from before such lists does, the revision alone tells.
    static bool continuesHistory(std::optional<std::int64_t> revision, const Json& listed, std::int64_t accountRevision,
                                 const Json& accountListed);
    /// Of the own account, once an answer has told it.
    std::optional<std::int64_t> getRevision() const { return mRevision; }
    /// The own account's latest writes, as the server lists them: [{"id", "revision"}], oldest first.
    const Json& getWritesListed() const { return *mWritesListed; }
    /// After a stale write: the profile that it was built on.
    const Json& getProfileBefore() const { return *mProfileBefore; }
    /// After a stale write: what had been heard before its account was taken in, as {"revision", "writes", "profile",
    /// "putBack"}, the profile being the one that the write was built on, and `putBack` whether the account does not
    /// continue it (`continuesHistory`). Null before any.
    const Json& getHeardBefore() const { return *mHeardBefore; }
    /// Whether the account that refused a write as stale can be taken in, given the profile that the write was built
    /// on: one that cannot is a bad answer, and the write fails. Any account can, unless the game says otherwise.
    using StaleAccountCheck = std::function<bool(const Json& before, const Json& now)>;
    void setStaleAccountCheck(StaleAccountCheck check) { mStaleAccountCheck = std::move(check); }

    // Other players: {"_id", "profile"}, where the profile holds no more than playerName, extId, currentLevelSku,
    // currentPortraitSku, elo and the three match counts.

    void fetchAccount(const std::string& id, const Answer& onAnswer);

    /// A query is null or {} for everything, {"field": value}, {"field": {"$gt": value}}, {"field": {"$in": [...]}} or
    /// {"$and": [queries]}; several fields must all match. `sort` reads "{field:1}" or "{'field':-1}"; without one the
    /// order is that of creation. The server answers at most `limit` records, 100 when it is 0, and refuses a limit
    /// above 1000; `skip` passes over as many of the first, which is how a search pages through more. The result is a
    /// list that is not empty, or null.
    ///
    /// Accounts are searched by credentials.fb_uid, profile.playerName, profile.elo and profile.matchesPlayed.
    void searchAccounts(const Json& query, const std::string& sort, int limit, int skip, const Answer& onAnswer);

    /// Answers the reply as a text. The one script is "now": {"now":"2026-06-01T12:00:00.000+00:00 (UTC)"}.
    void runScript(const std::string& name, const Callback<bool, const std::string&>& onReply);

    // Records. Creating and updating answer the whole stored record, with its "_id". An empty id is a failure; an
    // unknown one is a success with null when reading or deleting.

    void createRecord(const std::string& collection, const Json& record, const Answer& onAnswer = {});
    void readRecord(const std::string& collection, const std::string& id, const Answer& onAnswer);
    /// `record` carries its "_id". Merging sets its top-level fields; replacing also drops all others.
    void mergeRecord(const std::string& collection, const Json& record, const Answer& onAnswer = {});
    void replaceRecord(const std::string& collection, const Json& record, const Answer& onAnswer = {});
    void deleteRecord(const std::string& collection, const std::string& id, const Answer& onAnswer = {});

    /// Like `searchAccounts`. A field that the server does not list as searchable for the collection is a failure.
    void searchRecords(const std::string& collection, const Json& query, const std::string& sort, int limit, int skip,
                       const Answer& onAnswer);

private:
    friend class PushListener;
    enum class Kind { Read, Write };

    /// What a refusal's answer said, for a request that makes sense of it.
    using OnRefused = std::function<void(int status, const Json& answer)>;
    /// What a request adds to its path as it leaves.
    using Suffix = std::function<std::string()>;

    /// An answer that is not of `shape` is a failure.
    void request(Kind kind, AnswerShape shape, std::string method, std::string path, const Json& body,
                 const Answer& onAnswer, OnRefused onRefused = {}, Suffix suffix = {});
    void requestOnRecord(Kind kind, AnswerShape shape, std::string method, const std::string& collection,
                         const std::string& id, const Json& body, const Answer& onAnswer);
    void requestOwnAccount(Kind kind, std::string method, std::string path, const Json& body, const Answer& onAnswer);
    void logIn(const Json& credentials, const Outcome& onDone);
    void setLogin(std::string token);
    void setOwnAccount(const Json& account);
    /// Takes in an account that was written elsewhere after `before`, unless the game finds it cannot.
    bool takeInWrittenElsewhere(const Json& before, const Json& account);
    /// Whether an answer about the own account is about this login's.
    bool isThisLogins(const std::string& token, const Json& account) const;
    /// `lapsed` where the server refused the token.
    void endLogin(const std::string& token, bool lapsed);

    BackendConfig mConfig;
    Ref<BackendChannel> mChannel;
    Ref<PushListener> mPush;
    std::string mToken;
    std::string mAccountId;
    std::unique_ptr<Json> mProfile;
    std::unique_ptr<Json> mProfileBefore;
    std::unique_ptr<Json> mHeardBefore;
    std::unique_ptr<Json> mWritesListed;
    StaleAccountCheck mStaleAccountCheck;
    std::optional<std::int64_t> mRevision;  ///< of the own account, once an answer has told it
    /// Counts the times that the account was taken in as written elsewhere. A write that waited meanwhile was built on
    /// the account before, and names that one's revision.
    int mAccountsTakenIn = 0;
    /// A write of the profile that has left since the last answer about it: its id, and what it would make of it.
    struct Unanswered {
        std::string writeId;
        std::shared_ptr<const Json> made;
    };
    /// Of the writes that `account` lists as applied, the last that has gone unanswered, with the revision it made.
    std::optional<std::pair<std::shared_ptr<const Json>, std::int64_t>> findOwnWriteIn(const Json& account) const;

    /// Oldest first.
    std::vector<Unanswered> mUnanswered;
};

}  // namespace brackmoor
