#pragma once

#include <string>
#include <vector>

#include "server/service/Call.h"

/// The life of a match record, and the notices that its steps send to the other player.
///
///     ready ---join---> usersAccepting ---start---> active ---finish---> finished
///                       waitingFBOpponent --start--^           any status ---> dead
///
/// The players write from what they last read, so each step is checked against the stored record: a step that comes
/// too late is refused and changes nothing.
namespace brackmoor::server::matches {

/// A friend match is only made between friends. A player's slot carries the rating in their profile, whatever the
/// game sends.
void admitNew(Call& call, Storage& storage);
Json merge(Call& call, Storage& storage, const Json& stored);
Json replace(Call& call, Storage& storage, const Json& stored);

void requireMember(const Json& match, const std::string& player);
/// The same, for a match as it was stored.
void requireMemberIn(std::string_view storedMatch, const std::string& player);

/// Whether the two players have ever been the two of one match.
bool haveMet(Storage& storage, const std::string& player, const std::string& other);

/// What anyone may see: waiting matches without their creators' social ids, and of running matches the ids, to count
/// them. Of the matches that wait for a friend, the caller sees those that they are invited to, whole.
std::vector<Json> search(Storage& storage, const Query& query, const std::string& caller);

/// Refuses a chat line that is not from one member of its match to the other, who has accepted the match.
void admitChat(Call& call, Storage& storage);

}  // namespace brackmoor::server::matches
