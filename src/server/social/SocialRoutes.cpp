/*
 * Lists the social network's routes, each with its method, path, gate, effect and handler.
 * Registering and signing in have gates of their own and also name the steps that prepare their
 * handlers. Of the others, the picture route is Open and the rest ask for a SocialUser.
 */
#include "server/social/SocialRoutes.h"

#include "server/social/Friends.h"
#include "server/social/Graph.h"
#include "server/social/SocialUsers.h"

namespace brackmoor::server {

std::vector<Route> socialRoutes() {
    using namespace social;
    using enum Effect;
    using enum Gate;
    // The handler is written ahead of the steps it depends on: logIn needs the call.caller that
    // findLogin sets, and checkPassword needs the passwordHash that findLogin puts into the input.
    return {
        {"POST", "/social/register", SocialSignUp, Writes, registerUser, checkNewUser, nullptr, nullptr,
         hashNewPassword},
        {"POST", "/social/login", SocialLogin, Writes, logIn, findLogin, nullptr, nullptr, checkPassword},
        withOptionalBody({"POST", "/social/logout", SocialUser, Writes, logOut}),
        withOptionalBody({"POST", "/social/permissions", SocialUser, Writes, grantPublishing}),

        {"GET", "/graph/me", SocialUser, Reads, describeCaller},
        {"GET", "/graph/me/friends", SocialUser, Reads, listFriends},
        {"POST", "/graph/me/friends", SocialUser, Writes, nameFriend},
        {"POST", "/graph/me/apprequests", SocialUser, Writes, sendRequest},
        // A post may be empty, and the game then sends no body.
        withOptionalBody({"POST", "/graph/me/*", SocialUser, Writes, publish}),
        {"GET", "/graph/*/picture", Open, Draws, drawPicture},
        {"GET", "/graph/*", SocialUser, Reads, readRequest},
        {"DELETE", "/graph/*", SocialUser, Writes, deleteRequest},
    };
}

}  // namespace brackmoor::server
