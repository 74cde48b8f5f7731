#include "server/backend/Accounts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <set>

#include "server/backend/Matches.h"
#include "server/base/Crypto.h"
#include "server/service/Sessions.h"
#include "server/social/Friends.h"
#include "server/storage/Collections.h"

namespace brackmoor::server::accounts {
namespace {

constexpr std::array PUBLIC_KEYS = {"playerName",    "currentLevelSku", "currentPortraitSku", "elo",
                                    "matchesPlayed", "matchesWon",      "matchesLost"};

/// The id on the social network that a player shows in their profile, for pictures and to be told apart among friends.
constexpr auto SHOWN_SOCIAL_ID = "extId";

/// The social user whose token has proved the link to the account.
constexpr auto SOCIAL_ID = "credentials.fb_uid";

/// Nobody reads another player's social id, so a search may only name it exactly: a range or an order on it would
/// spell out every player's id a question at a time.
void requireExactSocialIds(const Query& query) {
    for (const Condition& condition : query.conditions) {
        require(condition.field != SOCIAL_ID || condition.test != Condition::Test::Greater, Status::Forbidden,
                "a social id is only searched for as it is");
    }
    require(!query.sort || query.sort->field != SOCIAL_ID, Status::Forbidden, "accounts cannot be sorted by social id");
}

// The game writes an empty one for a player without a social login, which is nothing to ask about.
bool showsSocialId(const Json& account) {
    return !textAt(account.at("profile"), SHOWN_SOCIAL_ID).empty();
}

/// What another player sees of an account.
Json publicView(const Json& account, bool withSocialId) {
    const Json& profile = account.at("profile");
    Json shown = Json::object();
    for (const char* key : PUBLIC_KEYS) {
        if (profile.contains(key)) shown[key] = profile.at(key);
    }
    if (withSocialId && showsSocialId(account)) shown[SHOWN_SOCIAL_ID] = profile.at(SHOWN_SOCIAL_ID);
    return {{"_id", account.at("_id")}, {"profile", std::move(shown)}};
}

/// Counts the writes of the profile, so that a write built on an older profile is told from one built on the latest.
/// It is kept with the account, in the one row that every server locks to write it. Accounts from before it have none,
/// which reads as 0.
constexpr auto REVISION = "revision";

std::int64_t revisionOf(const Json& account) {
    const Json& revision = valueAt(account, REVISION);
    return revision.is_number_integer() ? revision.get<std::int64_t>() : 0;
}

/// The ids of the latest writes of the profile that named one, each with the revision that it made, oldest first. They
/// are kept with the account, in the same row, so that a write sent again after its answer was lost is known for one
/// that has been applied, whichever server it reaches. Beside the latest of them all, the latest of each of the latest
/// logins is kept, however often the player's other devices have written since: a device whose answer was lost finds
/// its own write there when it next hears of the account. Each is kept with a tag of its login, which nobody is shown.
constexpr auto WRITES = "writes";
constexpr std::size_t WRITES_KEPT = 16;
constexpr std::size_t LOGINS_KEPT = 16;
constexpr std::size_t LONGEST_WRITE_ID = 64;
constexpr auto WRITES_PARAMETER = "write";
constexpr auto WRITE_LOGIN = "login";
constexpr std::size_t LOGIN_TAG_LENGTH = 16;

Json ownView(const Json& account) {
    Json view = {{"_id", account.at("_id")}, {"profile", account.at("profile")}, {REVISION, revisionOf(account)}};
    if (const Json& writes = valueAt(account, WRITES); writes.is_array()) {
        Json& shown = view[WRITES] = Json::array();
        for (const Json& write : writes) {
            shown.push_back(write.is_object() ? Json{{"id", valueAt(write, "id")}, {REVISION, valueAt(write, REVISION)}}
                                              : write);
        }
    }
    return view;
}

Json ownAccount(const Call& call, Storage& storage) {
    return existing(storage, call.caller, Status::Unauthorized);
}

Json saveOwnAccount(Storage& storage, const Json& account) {
    storage.update(COLLECTION, account);
    return ownView(account);
}

/// The revision that a write of the profile was built on, from `?revision=N` in its address, which the signature
/// covers; none where the game sends none, as older ones do.
std::optional<std::int64_t> baseRevision(const Call& call) {
    const Json parameters = Target::parse(call.request.target).parameters;
    const Json& given = valueAt(parameters, REVISION);
    if (given.is_null()) return std::nullopt;
    const std::string& text = given.get_ref<const std::string&>();
    std::int64_t revision = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), revision);
    require(error == std::errc() && end == text.data() + text.size() && revision >= 0, Status::BadRequest,
            "revision must be a whole number from 0 on");
    return revision;
}

/// The id that a write of the profile gives itself, from `?write=ID` in its address; none where the game sends none, as
/// older ones do.
std::optional<std::string> writeIdOf(const Call& call) {
    const Json parameters = Target::parse(call.request.target).parameters;
    const Json& given = valueAt(parameters, WRITES_PARAMETER);
    if (given.is_null()) return std::nullopt;
    const std::string& id = given.get_ref<const std::string&>();
    const auto isAllowed = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-';
    };
    require(!id.empty() && id.size() <= LONGEST_WRITE_ID && std::ranges::all_of(id, isAllowed), Status::BadRequest,
            "write must be an id of letters, digits and dashes");
    return id;
}

bool isApplied(const Json& account, const std::string& writeId) {
    const Json& writes = valueAt(account, WRITES);
    return writes.is_array() &&
           std::ranges::any_of(writes, [&](const Json& write) { return textAt(write, "id") == writeId; });
}

void rememberWrite(Json& account, const std::string& writeId, const std::string& token) {
    Json& writes = account[WRITES];
    if (!writes.is_array()) writes = Json::array();
    writes.push_back(
        {{"id", writeId}, {REVISION, account.at(REVISION)}, {WRITE_LOGIN, digest(token).substr(0, LOGIN_TAG_LENGTH)}});
    Json kept = Json::array();
    std::set<std::string> logins;
    for (std::size_t newer = 0; newer < writes.size(); ++newer) {
        const Json& write = writes[writes.size() - 1 - newer];
        const bool isLoginsLatest =
            logins.size() < LOGINS_KEPT && write.is_object() && logins.insert(textAt(write, WRITE_LOGIN)).second;
        if (newer < WRITES_KEPT || isLoginsLatest) kept.insert(kept.begin(), write);
    }
    writes = std::move(kept);
}

/// Applies `change` to the profile only on top of the revision that the write says it was built on, and counts the
/// revision up. A stale write is refused with the account as it is, into which the game merges its own and writes
/// again; a write that names no revision is taken as it comes. A write sent again that has been applied already is
/// done: it is answered with the account as it is, whose list of writes tells the revision that it made.
Json writeProfile(Call& call, Storage& storage, void (*change)(Json& profile, const Json& input)) {
    Json account = ownAccount(call, storage);
    const auto writeId = writeIdOf(call);
    if (writeId && isApplied(account, *writeId)) return ownView(account);
    const std::int64_t revision = revisionOf(account);
    if (const auto base = baseRevision(call); base && *base != revision) {
        throw Refusal(Status::Conflict, "the profile has changed since that revision", {{"account", ownView(account)}});
    }
    change(account["profile"], call.input);
    account[REVISION] = revision + 1;
    if (writeId) rememberWrite(account, *writeId, call.request.token);
    return saveOwnAccount(storage, account);
}

/// The social id in the call, once the social network agrees that the token beside it is that user's.
std::string provenSocialId(const Call& call, Storage& storage, Status otherwise) {
    std::string socialId = requireText(call.input, "fb_uid");
    const std::string token = requireText(call.input, "fb_access_token");
    require(SOCIAL_SESSIONS.findUser(storage, token, call.nowMs) == socialId, otherwise,
            "the social token is not that user's");
    return socialId;
}

}  // namespace

Json existing(Storage& storage, const std::string& id, Status status) {
    auto account = storage.read(COLLECTION, id);
    require(account.has_value(), status, "no such account");
    return std::move(*account);
}

bool areFriends(Storage& storage, const Json& account, const Json& other) {
    const std::string one = textAt(account, SOCIAL_ID);
    const std::string another = textAt(other, SOCIAL_ID);
    return !one.empty() && !another.empty() && social::areFriends(storage, one, another);
}

Json logIn(Call& call, Storage& storage) {
    const Condition credential =
        call.input.contains("fb_uid")
            ? Condition{"credentials.fb_uid", provenSocialId(call, storage, Status::Unauthorized)}
            : Condition{"credentials.open_udid", digest(requireText(call.input, "open_udid"))};
    const auto account = storage.findFirst(COLLECTION, {credential});
    require(account.has_value(), Status::Unauthorized, "unknown credentials");
    return {{"token", PLAYER_SESSIONS.open(storage, textAt(*account, "_id"), call.nowMs)}};
}

Json logOut(Call& call, Storage& storage) {
    PLAYER_SESSIONS.close(storage, call.request.token);
    return {};
}

Json create(Call& call, Storage& storage) {
    const Json credentials = {{"open_udid", digest(requireText(call.input, "credentials.open_udid"))}};
    const Json& profile = valueAt(call.input, "profile");
    require(profile.is_object(), Status::BadRequest, "profile must be an object");
    return ownView(storage.insert(COLLECTION, {{"credentials", credentials}, {"profile", profile}}));
}

Json link(Call& call, Storage& storage) {
    Json account = ownAccount(call, storage);
    account["credentials"]["fb_uid"] = provenSocialId(call, storage, Status::Forbidden);
    return saveOwnAccount(storage, account);
}

Json fetchOwn(Call& call, Storage& storage) {
    return ownView(ownAccount(call, storage));
}

// The opponent's game reads the account by id for the picture in the battle.
Json fetch(Call& call, Storage& storage) {
    const auto account = storage.read(COLLECTION, call.arguments[0]);
    if (!account) return {};
    const std::string& id = call.arguments[0];
    if (id == call.caller) return ownView(*account);
    return publicView(*account, showsSocialId(*account) && (matches::haveMet(storage, call.caller, id) ||
                                                            areFriends(storage, ownAccount(call, storage), *account)));
}

std::optional<RecordKey> named(const Call& call) {
    return RecordKey{COLLECTION, call.arguments[0]};
}

Json search(Call& call, Storage& storage) {
    const Query query = Query::parse(call.input, collections::searchableByPlayers(COLLECTION));
    requireExactSocialIds(query);
    std::optional<Json> caller;
    const auto isFriend = [&](const Json& account) {
        if (!caller) caller = ownAccount(call, storage);
        return areFriends(storage, *caller, account);
    };
    Json found;
    for (const Json& account : storage.search(COLLECTION, query)) {
        const bool isOwn = account.at("_id") == call.caller;
        found.push_back(isOwn ? ownView(account) : publicView(account, showsSocialId(account) && isFriend(account)));
    }
    return found;
}

std::optional<RecordKey> own(const Call& call) {
    if (call.caller.empty()) return std::nullopt;  // asked again once the session has told who it is
    return RecordKey{COLLECTION, call.caller};
}

Json mergeProfile(Call& call, Storage& storage) {
    return writeProfile(call, storage, [](Json& profile, const Json& input) { profile.update(input); });
}

Json replaceProfile(Call& call, Storage& storage) {
    return writeProfile(call, storage, [](Json& profile, const Json& input) { profile = input; });
}

}  // namespace brackmoor::server::accounts
