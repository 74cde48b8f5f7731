/*
 * Builds the JSON for each step of an online match; sending it is left to the caller. Creating,
 * joining and playing a round write a whole MatchRecord, while the other steps on a match name its
 * id and just the fields they change. A ranked match goes from ready through usersAccepting to
 * active, and a friend match begins at waitingFBOpponent instead. Chat messages have a layout of
 * their own.
 */
#include "game/model/pvp/MatchWrites.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Date.h"

namespace brackmoor::MatchWrites {
namespace {

using Json = nlohmann::json;

// One below 0, so that isNewRoundFor takes turn 0 as the next round for a reader who stands at -1.
constexpr int BEFORE_FIRST_ROUND = -1;

// The id stays empty, so toJson leaves "_id" out of a new match. A creator without a rating counts
// as 0.
MatchRecord newMatch(const MatchPlayer& creator, int eloOffset, const Date& now) {
    return {.u1 = creator,
            .status = MatchRecord::STATUS_READY,
            .elo = creator.elo.value_or(0),
            .eloOffset = eloOffset,
            .matchType = MatchRecord::TYPE_RANKED,
            .currentTimeMS = now.getTime(),
            .currentDate = now.toString()};
}

Json action(const std::string& matchId, const std::string& uid, const char* name) {
    return {{"_id", matchId}, {"ua", uid}, {"a", name}};
}

}  // namespace

Json createRandom(const MatchPlayer& creator, int eloOffset, const Date& now) {
    return newMatch(creator, eloOffset, now).toJson();
}

Json createForFriend(MatchPlayer creator, const MatchPlayer& invited, int eloOffset, const Date& now) {
    // `creator` is a copy, so the flag doesn't reach the caller's player.
    creator.isFBFriend = true;
    MatchRecord match = newMatch(creator, eloOffset, now);
    match.u2 = {.uid = invited.uid, .nick = invited.nick, .extId = invited.extId, .isFBFriend = true};
    // canBeJoinedBy asks for the ready status, so this one keeps strangers from joining a friend's
    // match.
    match.status = MatchRecord::STATUS_WAITING_FB_OPPONENT;
    match.action = MatchRecord::ACTION_FB_INVITE;
    match.matchType = MatchRecord::TYPE_FRIEND;
    return match.toJson();
}

Json join(const MatchRecord& match, const MatchPlayer& joiner) {
    // The record is built anew without a match type, so a reader of this write gets false from
    // isFriendMatch. The rating window and the time are carried over from the record that was
    // read.
    const MatchRecord joined{.id = match.id,
                             .u1 = match.u1,
                             .u2 = joiner,
                             .status = MatchRecord::STATUS_USERS_ACCEPTING,
                             .action = MatchRecord::ACTION_INVITE,
                             .writerUid = joiner.uid,
                             .elo = match.elo,
                             .eloOffset = match.eloOffset,
                             .currentTimeMS = match.currentTimeMS,
                             .currentDate = match.currentDate};
    return joined.toJson();
}

Json round(const MatchRecord& match, const std::string& uid, int turnId, const TurnRecord& turn, const Date& now) {
    // Sends both players and the rating window along with the turn, under the current time. `uid`
    // and `turnId` must be the mover's own, because isNewRoundFor on the other device goes by
    // them.
    const MatchRecord played{.id = match.id,
                             .u1 = match.u1,
                             .u2 = match.u2,
                             .status = MatchRecord::STATUS_ACTIVE,
                             .action = MatchRecord::ACTION_UPDATE_ROUND,
                             .writerUid = uid,
                             .elo = match.elo,
                             .eloOffset = match.eloOffset,
                             .turnId = turnId,
                             .currentTimeMS = now.getTime(),
                             .currentDate = now.toString(),
                             .battleData = turn};
    return played.toJson();
}

// Anything more would undo a join that has been written since the record was read.
Json widen(const std::string& matchId, int eloOffset) {
    return {{"_id", matchId}, {"eloOffset", eloOffset}};
}

Json accept(const MatchRecord& match, const std::string& uid) {
    // The uid must belong to the match, since getPlayer answers `u2` for anyone who isn't `u1`. If
    // that place is empty, a player with just the uid is written.
    MatchPlayer player = match.getPlayer(uid).value_or(MatchPlayer{.uid = uid});
    player.accepted = true;
    // Only the accepting player's half is sent, so two devices that accept at about the same time
    // don't undo each other.
    return {{"_id", match.id},
            {match.isFirstMover(uid) ? "u1" : "u2", player.toJson()},
            {"a", MatchRecord::ACTION_USER_READY}};
}

Json start(const MatchRecord& match, const std::string& uid) {
    Json json = action(match.id, uid, MatchRecord::ACTION_MATCH_STARTING);
    // Adds these keys to the three that action() has set. The time is the one already in the
    // record, not the moment of starting.
    json.update({{"status", MatchRecord::STATUS_ACTIVE},
                 {"turnId", BEFORE_FIRST_ROUND},
                 {"currentTimeMS", match.currentTimeMS},
                 {"currentDate", match.currentDate}});
    return json;
}

Json surrender(const std::string& matchId, const std::string& uid) {
    // The status is left alone; the other device notices through isSurrenderedTo, which looks at
    // the action and at who wrote it.
    return action(matchId, uid, MatchRecord::ACTION_SURRENDER);
}

Json finish(const std::string& matchId, const std::string& uid) {
    Json json = action(matchId, uid, MatchRecord::ACTION_FINISHED);
    json["status"] = MatchRecord::STATUS_FINISHED;
    return json;
}

Json dead(const std::string& matchId) {
    // Unlike surrender and finish, this write names no writer.
    return {{"_id", matchId}, {"status", MatchRecord::STATUS_DEAD}, {"a", MatchRecord::ACTION_SET_DEAD}};
}

Json chat(const std::string& matchId, const MatchPlayer& sender, const MatchPlayer& receiver,
          const std::string& message, const Date& now) {
    // A message is not a match record: the match stands under "matchId" instead of "_id". Device
    // fields that are not set are written as empty text, so their keys are present in every
    // message.
    return {{"uid", sender.uid},
            {"nick", sender.nick},
            {"os", sender.os.value_or("")},
            {"platform", sender.platform.value_or("")},
            {"v", sender.version.value_or("")},
            {"matchId", matchId},
            {"currentTimeMS", now.getTime()},
            {"currentDate", now.toString()},
            {"msg", message},
            {"a", "send_message"},
            {"destUid", receiver.uid},
            {"destNick", receiver.nick}};
}

}  // namespace brackmoor::MatchWrites
