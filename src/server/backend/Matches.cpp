#include "server/backend/Matches.h"

#include <algorithm>
#include <array>
#include <limits>

#include "server/backend/Accounts.h"
#include "server/service/AddressLimit.h"

namespace brackmoor::server::matches {
namespace {

constexpr auto COLLECTION = "matches";

constexpr auto READY = "ready";
constexpr auto WAITING_FOR_FRIEND = "waitingFBOpponent";
constexpr auto ACCEPTING = "usersAccepting";
constexpr auto ACTIVE = "active";
constexpr auto FINISHED = "finished";
constexpr auto DEAD = "dead";

constexpr auto SURRENDER = "surrender";
constexpr auto ACCEPTED = "OK";

/// Well above what the game's chat box takes; it bounds what a stranger can make the server hold for someone.
constexpr std::size_t MAX_CHAT_BYTES = 1024;
/// A line a second for a whole minute, which no player types: it bounds how many notices one player can send.
constexpr int CHAT_LINES_A_MINUTE = 60;

/// Counted for each player, on the database where servers share it.
AddressLimit& chatLines() {
    static AddressLimit limit("chat", CHAT_LINES_A_MINUTE, "too many chat lines this minute: wait a little");
    return limit;
}

constexpr auto RATING = "elo";
constexpr auto SOCIAL_ID = "extId";

bool isMember(const Json& match, const std::string& player) {
    return textAt(match, "u1.uid") == player || textAt(match, "u2.uid") == player;
}

const char* otherSlot(const Json& match, const std::string& player) {
    return textAt(match, "u1.uid") == player ? "u2" : "u1";
}

std::string opponentOf(const Json& match, const std::string& player) {
    return textAt(match, std::string(otherSlot(match, player)) + ".uid");
}

/// The rating in a player's profile as the game reads it there: a whole number, and 0 when there is none.
int ratingOf(const Json& account) {
    constexpr double LOWEST = std::numeric_limits<int>::min();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(toNumber(valueAt(account, "profile.elo")).value_or(0), LOWEST, HIGHEST));
}

/// A player who writes themselves into a match brings the rating of their profile, not one of their own choosing.
void rateFromProfile(Json& slot, const Call& call, Storage& storage) {
    slot[RATING] = ratingOf(accounts::existing(storage, call.caller, Status::Unauthorized));
}

void notify(Call& call, const Json& match, const char* type, Json payload = Json::object()) {
    payload["type"] = type;
    payload["matchId"] = match.at("_id");
    call.notices.push_back({opponentOf(match, call.caller), std::move(payload)});
}

void requireOwnAction(const Call& call) {
    require(call.input.value("ua", Json(call.caller)) == call.caller, Status::Forbidden, "ua must be the caller");
}

/// One write to a match. `result` starts as the write asks; the step's rule then checks it and puts right what the
/// writer has no say in.
struct Write {
    Call& call;
    Storage& storage;
    const Json& stored;
    Json result;

    bool isByCreator() const { return textAt(stored, "u1.uid") == call.caller; }
    const char* ownSlot() const { return isByCreator() ? "u1" : "u2"; }

    void requireStatus(std::initializer_list<std::string_view> statuses) const {
        require(std::ranges::count(statuses, textAt(stored, "status")) > 0, Status::Conflict,
                "the match's status does not allow that");
    }

    void requireNoSurrender() const {
        require(textAt(stored, "a") != SURRENDER, Status::Conflict, "the match was surrendered");
    }

    /// Drops all that the write asked for but these keys.
    void keepOnly(std::initializer_list<const char*> keys) {
        result = stored;
        for (const char* key : keys) {
            if (call.input.contains(key)) result[key] = call.input.at(key);
        }
    }
};

void widen(Write& write) {
    write.requireStatus({READY});
    write.keepOnly({"eloOffset"});
}

// The joiner writes the whole record as they read it, but owns only their slot: the rest stays the creator's.
void join(Write& write) {
    const Call& call = write.call;
    require(textAt(call.input, "u2.uid") == call.caller && !write.isByCreator(), Status::Forbidden,
            "a match is joined as u2, by another player");
    write.requireStatus({READY});
    write.keepOnly({"a", "ua", "u2"});
    Json& joiner = write.result["u2"];
    joiner.erase("status");
    rateFromProfile(joiner, call, write.storage);
    write.result["status"] = ACCEPTING;
    notify(write.call, write.result, "newMatch");
}

void accept(Write& write) {
    write.requireStatus({ACCEPTING, WAITING_FOR_FRIEND});
    write.requireNoSurrender();
    const char* slot = write.ownSlot();
    require(write.call.input.contains(slot) && write.call.input.at(slot).is_object(), Status::Forbidden,
            "a player accepts in their own slot");
    write.keepOnly({"a", slot});
    // The rating stays the one that the slot was made with.
    Json& accepted = write.result[slot];
    accepted.erase(RATING);
    if (const Json& rating = valueAt(write.stored.at(slot), RATING); !rating.is_null()) accepted[RATING] = rating;

    // Whoever invites a friend neither queues nor polls: this notice is all that brings them to the table.
    const bool friendAgreed = textAt(write.stored, "status") == WAITING_FOR_FRIEND &&
                              textAt(write.stored, "u2.status") != ACCEPTED &&
                              textAt(write.result, "u2.status") == ACCEPTED;
    notify(write.call, write.result, friendAgreed ? "newMatch" : "userReady");
}

void start(Write& write) {
    require(write.isByCreator(), Status::Forbidden, "only u1 starts the match");
    write.requireStatus({ACCEPTING, WAITING_FOR_FRIEND});
    write.requireNoSurrender();
    write.result["status"] = ACTIVE;
}

void playRound(Write& write) {
    write.requireStatus({ACTIVE});
    write.requireNoSurrender();
    notify(write.call, write.result, "newRoundAvailable");
}

// u2 can be in the battle a moment before u1 has written the start, so these two do not insist on it.
void surrender(Write& write) {
    write.requireStatus({ACTIVE, ACCEPTING, WAITING_FOR_FRIEND});
    write.requireNoSurrender();
    write.keepOnly({"a", "ua"});
    notify(write.call, write.result, "finishedMatch",
           {{"opponentElo", toNumber(valueAt(write.stored.at(write.ownSlot()), "elo")).value_or(0)}});
}

void finish(Write& write) {
    write.requireStatus({ACTIVE, ACCEPTING, WAITING_FOR_FRIEND});
    write.keepOnly({"a", "ua"});
    write.result["status"] = FINISHED;
}

void abandon(Write& write) {
    write.keepOnly({"a"});
    write.result["status"] = DEAD;
}

struct Step {
    std::string_view action;
    void (*rule)(Write&);
};

constexpr std::array<Step, 8> STEPS = {{
    {"", widen},
    {"invite", join},
    {"user_ready", accept},
    {"MATCH STARTING", start},
    {"update_round", playRound},
    {SURRENDER, surrender},
    {"finished", finish},
    {"SETMATCHDEAD", abandon},
}};

void requireSamePlayer(const Call& call, const Json& stored, const char* slot) {
    require(!call.input.contains(slot) || valueAt(call.input.at(slot), "uid") == valueAt(valueAt(stored, slot), "uid"),
            Status::Forbidden, "a match keeps its players");
}

Json applyStep(Call& call, Storage& storage, const Json& stored, Json asked) {
    const auto step = std::ranges::find(STEPS, textAt(call.input, "a"), &Step::action);
    require(step != STEPS.end(), Status::BadRequest, "unknown action");
    requireOwnAction(call);
    requireSamePlayer(call, stored, "u1");
    if (step->rule != join) {
        requireMember(stored, call.caller);
        requireSamePlayer(call, stored, "u2");
    }

    for (const char* key : {"_id", "u1", "u2", "status"}) asked[key] = valueAt(stored, key);
    Write write{call, storage, stored, std::move(asked)};
    step->rule(write);
    return std::move(write.result);
}

}  // namespace

void admitNew(Call& call, Storage& storage) {
    Json& match = call.input;
    require(textAt(match, "u1.uid") == call.caller, Status::Forbidden, "a match is created as u1");
    requireOwnAction(call);
    const Json creator = accounts::existing(storage, call.caller, Status::Unauthorized);
    // The match's own rating is its creator's, which is what the others' games measure their window from.
    match[RATING] = ratingOf(creator);
    match["u1"][RATING] = match[RATING];
    if (textAt(match, "status") == READY) {
        return require(!match.contains("u2"), Status::Forbidden, "a ready match has no second player yet");
    }

    require(textAt(match, "status") == WAITING_FOR_FRIEND, Status::Forbidden, "a match starts out waiting");
    const std::string invited = requireText(match, "u2.uid");
    require(invited != call.caller, Status::BadRequest, "u2 must be another player");
    // The invited player's game tells them that a friend has challenged them, so it must be true.
    require(accounts::areFriends(storage, creator, accounts::existing(storage, invited, Status::BadRequest)),
            Status::Forbidden, "a friend match is between friends");
    match["u2"].erase("status");
    match["u2"].erase(RATING);
    notify(call, match, "newFBMatch");
}

Json merge(Call& call, Storage& storage, const Json& stored) {
    Json asked = stored;
    asked.update(call.input);
    return applyStep(call, storage, stored, std::move(asked));
}

Json replace(Call& call, Storage& storage, const Json& stored) {
    // What was asked for is the input itself, taken rather than copied since it is most of a round's work: the rules
    // look only at these keys of it, which stay behind.
    Json asked = std::move(call.input);
    call.input = Json::object();
    for (const char* key : {"a", "ua", "eloOffset"}) {
        if (const auto found = asked.find(key); found != asked.end()) call.input[key] = *found;
    }
    // The slots that were asked for are the stored ones in what is written, so they are moved, not copied.
    for (const char* key : {"u1", "u2"}) {
        if (const auto found = asked.find(key); found != asked.end()) call.input[key] = std::move(*found);
    }
    return applyStep(call, storage, stored, std::move(asked));
}

void requireMember(const Json& match, const std::string& player) {
    require(isMember(match, player), Status::Forbidden, "the match is not yours");
}

void requireMemberIn(std::string_view storedMatch, const std::string& player) {
    require(textIn(storedMatch, "u1.uid") == player || textIn(storedMatch, "u2.uid") == player, Status::Forbidden,
            "the match is not yours");
}

bool haveMet(Storage& storage, const std::string& player, const std::string& other) {
    return storage.findFirst(COLLECTION, {{"u1.uid", player}, {"u2.uid", other}}) ||
           storage.findFirst(COLLECTION, {{"u1.uid", other}, {"u2.uid", player}});
}

std::vector<Json> search(Storage& storage, const Query& query, const std::string& caller) {
    // A friend's invitation is told by a notice alone; a game that may have missed it looks for those made to it.
    if (query.demands("status", WAITING_FOR_FRIEND)) {
        Query invitations = query;
        invitations.conditions.push_back({"u2.uid", caller});
        return storage.search(COLLECTION, invitations);
    }
    if (query.demands("status", READY)) {
        std::vector<Json> waiting = storage.search(COLLECTION, query);
        for (Json& match : waiting) {
            if (match.contains("u1") && match["u1"].is_object()) match["u1"].erase(SOCIAL_ID);
        }
        return waiting;
    }

    require(query.demands("status", ACTIVE), Status::Forbidden,
            "only ready and active matches, and the invitations to the caller, can be searched");
    std::vector<Json> running = storage.search(COLLECTION, query);
    for (Json& match : running) match = Json{{"_id", match.at("_id")}};
    return running;
}

void admitChat(Call& call, Storage& storage) {
    const auto match = storage.read(COLLECTION, textAt(call.input, "matchId"));
    require(match && isMember(*match, call.caller), Status::Forbidden, "the match is not yours");
    require(requireText(call.input, "destUid") == opponentOf(*match, call.caller), Status::Forbidden,
            "a chat line goes to the opponent");
    // Both have accepted before either game shows the chat, and a player who never took up a challenge hears nothing.
    require(textAt(*match, std::string(otherSlot(*match, call.caller)) + ".status") == ACCEPTED, Status::Forbidden,
            "a chat line goes to an opponent who has accepted the match");
    const std::string line = textAt(call.input, "msg");
    require(line.size() <= MAX_CHAT_BYTES, Status::TooLarge, "the chat line is too long");
    chatLines().take(call.caller, call.nowMs, storage);
    // The line's id lets a game that reads its lines again, having perhaps missed some notices, tell which it has.
    notify(call, *match, "newChatMessage", {{"msg", line}, {"chatId", call.input.at("_id")}});
}

}  // namespace brackmoor::server::matches
