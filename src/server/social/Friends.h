#pragma once

#include <string>

#include "server/service/Call.h"

/// Two users are friends once each has named the other.
namespace brackmoor::server::social {

void recordNaming(Storage& storage, const std::string& user, const std::string& named);
bool areFriends(Storage& storage, const std::string& one, const std::string& other);

/// {name} names a user, and answers {friends}: whether that user has named the caller too.
Json nameFriend(Call& call, Storage& storage);

/// Answers {data: [{id, first_name, installed}]}.
Json listFriends(Call& call, Storage& storage);

}  // namespace brackmoor::server::social
