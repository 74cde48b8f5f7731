#pragma once

#include "server/service/Call.h"

/// Players' accounts: {_id, credentials, profile}. Credentials never leave the server, and of another player's profile
/// only the public keys do. The social id in a profile (`extId`) goes to the player's friends, and on a read by id to
/// anyone who has been in a match with them, whose game shows their picture.
namespace brackmoor::server::accounts {

inline constexpr auto COLLECTION = "accounts";

/// The account, or a refusal with `status` when there is none.
Json existing(Storage& storage, const std::string& id, Status status);

/// Friends on the server's own social network, through the users that the two accounts are linked to.
bool areFriends(Storage& storage, const Json& account, const Json& other);

/// By {open_udid}, or by {fb_uid, fb_access_token}. Unknown credentials fail and create nothing.
Json logIn(Call& call, Storage& storage);
Json logOut(Call& call, Storage& storage);

/// From {credentials: {open_udid}, profile}. Does not log in.
Json create(Call& call, Storage& storage);

/// Lets the caller's account be reached with {fb_uid, fb_access_token} as well.
Json link(Call& call, Storage& storage);

Json fetchOwn(Call& call, Storage& storage);
Json fetch(Call& call, Storage& storage);
/// The account that a read by id names, which is fetched along with the caller's session.
std::optional<RecordKey> named(const Call& call);
Json search(Call& call, Storage& storage);
/// The caller's account, which the profile's writes change.
std::optional<RecordKey> own(const Call& call);
Json mergeProfile(Call& call, Storage& storage);
Json replaceProfile(Call& call, Storage& storage);

}  // namespace brackmoor::server::accounts
