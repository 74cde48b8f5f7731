#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/model/pvp/TurnRecord.h"

namespace brackmoor {

/// One of the two players of a match. A friend who is only invited has no rating and no device yet.
struct MatchPlayer {
    std::string uid{};
    std::string nick{};
    std::optional<int> elo{};
    std::optional<std::string> os{};
    std::optional<std::string> platform{};
    std::optional<std::string> version{};
    std::optional<std::string> extId{};  // the id on the social network
    bool isFBFriend = false;
    bool accepted = false;

    /// The player on this device.
    static MatchPlayer onThisDevice(std::string uid, std::string nick, int elo, std::optional<std::string> extId);

    static MatchPlayer fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    bool operator==(const MatchPlayer&) const = default;
};

/// An online match as the backend keeps it. The two devices never talk to each other: both write this record, by the
/// steps in MatchWrites, and read it back.
struct MatchRecord {
    static constexpr const char* COLLECTION = "matches";

    static constexpr const char* STATUS_READY = "ready";
    static constexpr const char* STATUS_WAITING_FB_OPPONENT = "waitingFBOpponent";
    static constexpr const char* STATUS_USERS_ACCEPTING = "usersAccepting";
    static constexpr const char* STATUS_ACTIVE = "active";
    static constexpr const char* STATUS_FINISHED = "finished";
    static constexpr const char* STATUS_DEAD = "dead";

    static constexpr const char* ACTION_FB_INVITE = "FBinvite";
    static constexpr const char* ACTION_INVITE = "invite";
    static constexpr const char* ACTION_USER_READY = "user_ready";
    static constexpr const char* ACTION_MATCH_STARTING = "MATCH STARTING";
    static constexpr const char* ACTION_UPDATE_ROUND = "update_round";
    static constexpr const char* ACTION_SURRENDER = "surrender";
    static constexpr const char* ACTION_FINISHED = "finished";
    static constexpr const char* ACTION_SET_DEAD = "SETMATCHDEAD";

    static constexpr const char* TYPE_RANKED = "RANKED";
    static constexpr const char* TYPE_FRIEND = "FB";

    // A text that the record leaves out is empty.
    std::string id{};
    std::optional<MatchPlayer> u1{};  // made the record, and moves first
    std::optional<MatchPlayer> u2{};
    std::string status{};
    std::string action{};     // the last one written
    std::string writerUid{};  // by whom
    int elo = 0;
    int eloOffset = 0;
    std::string matchType{};  // lost with the first write that replaces the record
    std::optional<int> turnId{};
    std::int64_t currentTimeMS = 0;
    std::string currentDate{};
    std::optional<TurnRecord> battleData{};

    /// Never throws: a peer wrote it, and what is malformed counts as left out.
    static MatchRecord fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    bool isFriendMatch() const { return matchType == TYPE_FRIEND; }
    /// It has two players, and has neither begun nor been called off.
    bool isBeingSetUp() const { return status == STATUS_USERS_ACCEPTING || status == STATUS_WAITING_FB_OPPONENT; }
    bool isFirstMover(std::string_view uid) const { return u1 && u1->uid == uid; }
    bool hasPlayer(std::string_view uid) const { return isFirstMover(uid) || (u2 && u2->uid == uid); }
    const std::optional<MatchPlayer>& getPlayer(std::string_view uid) const { return isFirstMover(uid) ? u1 : u2; }
    const std::optional<MatchPlayer>& getOpponentOf(std::string_view uid) const { return isFirstMover(uid) ? u2 : u1; }

    /// It is ready, somebody else's, and the rating lies within its window.
    bool canBeJoinedBy(std::string_view uid, int rating) const;
    /// It holds the round that follows the reader's own. The reader's turn id then becomes `turnId` + 1.
    bool isNewRoundFor(std::string_view uid, int readerTurnId) const;
    bool isSurrenderedTo(std::string_view uid) const { return action == ACTION_SURRENDER && writerUid != uid; }

    bool operator==(const MatchRecord&) const = default;
};

}  // namespace brackmoor
