#include "server/backend/Accounts.h"

#include <array>

#include "server/base/Crypto.h"
#include "server/service/Sessions.h"

namespace brackmoor::server::accounts {
namespace {

constexpr std::array PUBLIC_KEYS = {"playerName", "extId",         "currentLevelSku", "currentPortraitSku",
                                    "elo",        "matchesPlayed", "matchesWon",      "matchesLost"};

constexpr auto SOCIAL_ID = "credentials.fb_uid";

constexpr std::array<std::string_view, 4> SEARCHABLE = {SOCIAL_ID, "profile.playerName", "profile.elo",
                                                        "profile.matchesPlayed"};

/// Nobody reads another player's social id, so a search may only name it exactly: a range or an order on it would
/// spell out every player's id a question at a time.
void requireExactSocialIds(const Query& query) {
    for (const Condition& condition : query.conditions) {
        require(condition.field != SOCIAL_ID || condition.test != Condition::Test::Greater, Status::Forbidden,
                "a social id is only searched for as it is");
    }
    require(!query.sort || query.sort->field != SOCIAL_ID, Status::Forbidden, "accounts cannot be sorted by social id");
}

Json viewOf(const Json& account, const std::string& viewer) {
    const Json& profile = account.at("profile");
    if (account.at("_id") == viewer) return {{"_id", viewer}, {"profile", profile}};

    Json shown = Json::object();
    for (const char* key : PUBLIC_KEYS) {
        if (profile.contains(key)) shown[key] = profile.at(key);
    }
    return {{"_id", account.at("_id")}, {"profile", std::move(shown)}};
}

Json ownAccount(const Call& call, Storage& storage) {
    auto account = storage.read(COLLECTION, call.caller);
    require(account.has_value(), Status::Unauthorized, "the account is gone");
    return std::move(*account);
}

Json saveOwnAccount(const Call& call, Storage& storage, const Json& account) {
    storage.update(COLLECTION, account);
    return viewOf(account, call.caller);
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
    const Json account = storage.insert(COLLECTION, {{"credentials", credentials}, {"profile", profile}});
    return viewOf(account, textAt(account, "_id"));
}

Json link(Call& call, Storage& storage) {
    Json account = ownAccount(call, storage);
    account["credentials"]["fb_uid"] = provenSocialId(call, storage, Status::Forbidden);
    return saveOwnAccount(call, storage, account);
}

Json fetchOwn(Call& call, Storage& storage) {
    return viewOf(ownAccount(call, storage), call.caller);
}

Json fetch(Call& call, Storage& storage) {
    const auto account = storage.read(COLLECTION, call.arguments[0]);
    return account ? viewOf(*account, call.caller) : Json();
}

Json search(Call& call, Storage& storage) {
    const Query query = Query::parse(call.input, SEARCHABLE);
    requireExactSocialIds(query);
    Json found;
    for (const Json& account : storage.search(COLLECTION, query)) {
        found.push_back(viewOf(account, call.caller));
    }
    return found;
}

Json mergeProfile(Call& call, Storage& storage) {
    Json account = ownAccount(call, storage);
    account["profile"].update(call.input);
    return saveOwnAccount(call, storage, account);
}

Json replaceProfile(Call& call, Storage& storage) {
    Json account = ownAccount(call, storage);
    account["profile"] = call.input;
    return saveOwnAccount(call, storage, account);
}

}  // namespace brackmoor::server::accounts
