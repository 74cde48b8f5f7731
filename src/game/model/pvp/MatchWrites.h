#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/model/pvp/MatchRecord.h"

namespace brackmoor {
class Date;
}

/// What each step in the life of a match writes to the backend. `match` is the record as last read, `uid` the writer
/// and `now` the server's time.
namespace brackmoor::MatchWrites {

// These create a record.
nlohmann::json createRandom(const MatchPlayer& creator, int eloOffset, const Date& now);
/// Of the friend it takes the account id, the name and the social id.
nlohmann::json createForFriend(MatchPlayer creator, const MatchPlayer& invited, int eloOffset, const Date& now);

// These replace the record: every field that they leave out is lost.
nlohmann::json join(const MatchRecord& match, const MatchPlayer& joiner);
nlohmann::json round(const MatchRecord& match, const std::string& uid, int turnId, const TurnRecord& turn,
                     const Date& now);

// These are merged into it.
nlohmann::json widen(const std::string& matchId, int eloOffset);
nlohmann::json accept(const MatchRecord& match, const std::string& uid);
nlohmann::json start(const MatchRecord& match, const std::string& uid);
nlohmann::json surrender(const std::string& matchId, const std::string& uid);
nlohmann::json finish(const std::string& matchId, const std::string& uid);
nlohmann::json dead(const std::string& matchId);

inline constexpr const char* CHATS_COLLECTION = "chats";

/// A record of its own: the backend passes its text on in a push notice, and the addressee reads it again only where
/// that notice may have been lost.
nlohmann::json chat(const std::string& matchId, const MatchPlayer& sender, const MatchPlayer& receiver,
                    const std::string& message, const Date& now);

}  // namespace brackmoor::MatchWrites
