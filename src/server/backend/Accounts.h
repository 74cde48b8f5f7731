#pragma once

#include "server/service/Call.h"

/// Players' accounts: {_id, credentials, profile}. Credentials never leave the server, and of another player's profile
/// only the public keys do.
namespace brackmoor::server::accounts {

inline constexpr auto COLLECTION = "accounts";

/// By {open_udid}, or by {fb_uid, fb_access_token}. Unknown credentials fail and create nothing.
Json logIn(Call& call, Storage& storage);
Json logOut(Call& call, Storage& storage);

/// From {credentials: {open_udid}, profile}. Does not log in.
Json create(Call& call, Storage& storage);

/// Lets the caller's account be reached with {fb_uid, fb_access_token} as well.
Json link(Call& call, Storage& storage);

Json fetchOwn(Call& call, Storage& storage);
Json fetch(Call& call, Storage& storage);
Json search(Call& call, Storage& storage);
Json mergeProfile(Call& call, Storage& storage);
Json replaceProfile(Call& call, Storage& storage);

}  // namespace brackmoor::server::accounts
