#pragma once

#include "server/service/Call.h"

/// What the app reads from and writes to the social network for a user.
///
/// An app request has a number, and one copy for each recipient: {id: "<number>_<recipient>", from: {id, name}, data}.
/// The number alone also names the caller's copy. Nobody reaches another's.
namespace brackmoor::server::social {

/// Answers {id, first_name}; or, for fields=apprequests, {id} and the waiting requests if there are any.
Json describeCaller(Call& call, Storage& storage);

/// Sends {message, data} to those of {to: [ids]} who are friends, and answers {request, to}.
Json sendRequest(Call& call, Storage& storage);
Json readRequest(Call& call, Storage& storage);
Json deleteRequest(Call& call, Storage& storage);

/// A post to "feed", which the user has seen and confirmed, or of a "<namespace>:<action>", which needs their leave.
Json publish(Call& call, Storage& storage);

Json drawPicture(Call& call, Storage& storage);

}  // namespace brackmoor::server::social
