#pragma once

#include <string>

#include "server/service/Call.h"

/// The social network's users: {_id, name, login, passwordHash, installed, mayPublish}.
namespace brackmoor::server::social {

inline constexpr auto USERS = "socialUsers";

/// Like every id of the network, a text of digits.
std::string newId();

/// Names are told apart regardless of case. Refuses one that nobody has.
Json userNamed(Storage& storage, const std::string& name);
Json userWithId(Storage& storage, const std::string& id);

/// {name, password} makes a user, who is not signed in and does not use the app yet: checked, hashed, then stored.
void checkNewUser(Call& call, Storage& storage);
void hashNewPassword(Call& call);
Json registerUser(Call& call, Storage& storage);

/// {name, password} signs in to the app and answers {access_token}: the user found, the password checked, then the
/// session opened.
void findLogin(Call& call, Storage& storage);
void checkPassword(Call& call);
Json logIn(Call& call, Storage& storage);
Json logOut(Call& call, Storage& storage);

/// Lets the app post in the caller's name.
Json grantPublishing(Call& call, Storage& storage);

}  // namespace brackmoor::server::social
