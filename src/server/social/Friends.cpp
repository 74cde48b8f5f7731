/*
 * Stores each naming as a one-way record and works out friendship from two of them whenever it is
 * asked, so there is no separate friendship record to keep in step.
 */
#include "server/social/Friends.h"

#include "server/social/SocialUsers.h"

namespace brackmoor::server::social {
namespace {

constexpr auto NAMINGS = "socialNamings";
// Each one listed costs two lookups, and the list is answered in one piece.
constexpr std::int64_t MAX_FRIENDS_LISTED = 1000;

bool hasNamed(Storage& storage, const std::string& user, const std::string& named) {
    return storage.findFirst(NAMINGS, {{"uid", user}, {"named", named}}).has_value();
}

}  // namespace

void recordNaming(Storage& storage, const std::string& user, const std::string& named) {
    require(user != named, Status::BadRequest, "nobody is their own friend");
    // Looking first keeps one record for a pair, so naming someone twice changes nothing and does
    // not list them twice.
    if (!hasNamed(storage, user, named)) storage.insert(NAMINGS, {{"uid", user}, {"named", named}});
}

bool areFriends(Storage& storage, const std::string& one, const std::string& other) {
    return hasNamed(storage, one, other) && hasNamed(storage, other, one);
}

Json nameFriend(Call& call, Storage& storage) {
    const std::string named = textAt(userNamed(storage, requireText(call.input, "name")), "_id");
    recordNaming(storage, call.caller, named);
    // If Ann names Bob first, she is told false; when Bob then names her, he is told true.
    return {{"friends", hasNamed(storage, named, call.caller)}};
}

Json listFriends(Call& call, Storage& storage) {
    Json friends = Json::array();
    // The limit counts the caller's namings before the check for one in return, so fewer friends
    // than that may be listed.
    for (const Json& naming : storage.search(NAMINGS, {{{"uid", call.caller}}, {}, MAX_FRIENDS_LISTED})) {
        const std::string id = textAt(naming, "named");
        if (!hasNamed(storage, id, call.caller)) continue;
        const Json user = userWithId(storage, id);
        friends.push_back({{"id", id}, {"first_name", user.at("name")}, {"installed", user.at("installed")}});
    }
    return {{"data", std::move(friends)}};
}

}  // namespace brackmoor::server::social
