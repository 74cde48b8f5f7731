/*
 * Serves a user's profile, app requests, posts and pictures. sendRequest stores one copy per
 * friend it reaches; describeCaller shows the caller the copies waiting, and each stays until
 * deleteRequest removes it. Reading and deleting both go through ownRequest, which finds the copy
 * and checks whose it is. Pictures need no storage: they are drawn from the id and kept in memory.
 */
#include "server/social/Graph.h"

#include <algorithm>
#include <array>

#include "server/social/Friends.h"
#include "server/social/Portrait.h"
#include "server/social/PortraitCache.h"
#include "server/social/SocialUsers.h"

namespace brackmoor::server::social {
namespace {

constexpr auto REQUESTS = "socialRequests";
constexpr auto POSTS = "socialPosts";
constexpr std::array<std::string_view, 6> ACTIONS = {"complete", "pass", "beat", "send", "receive", "unlock"};

constexpr std::size_t MAX_RECIPIENTS = 200;
constexpr std::size_t MAX_REQUEST_TEXT_BYTES = 1024;
// The game takes in what it is shown and deletes each, so the rest comes the next time it looks.
constexpr std::int64_t MAX_REQUESTS_SHOWN = 100;
constexpr double DEFAULT_PICTURE_SIZE = 64;
constexpr double MAX_PICTURE_SIZE = 256;
// A picture 256 wide takes about 7 KB, and one 64 wide 1 KB, so this keeps those of a few thousand players.
constexpr std::size_t PICTURE_CACHE_BYTES = std::size_t{16} << 20;

Json viewOf(const Json& request) {
    return {{"id", request.at("_id")},
            {"from", request.at("from")},
            {"message", request.at("message")},
            {"data", request.at("data")}};
}

Json ownRequest(const Call& call, Storage& storage) {
    const std::string& id = call.arguments[0];
    // A bare number gets the caller's id added: "17" asked for by "u5" becomes "17_u5", the key
    // that sendRequest wrote. An id with an underscore is used as it stands.
    auto request = storage.read(REQUESTS, id.find('_') == std::string::npos ? id + '_' + call.caller : id);
    // A missing copy and someone else's get the same refusal, so the answer does not tell which it
    // was.
    require(request && request->at("recipient") == call.caller, Status::NotFound, "no such request");
    return std::move(*request);
}

bool isAction(std::string_view edge) {
    const auto colon = edge.find(':');
    // The action is all that follows the first colon: "game:beat" passes, while "beat" and
    // "a:b:beat" do not.
    return colon != std::string_view::npos && std::ranges::count(ACTIONS, edge.substr(colon + 1)) > 0;
}

}  // namespace

Json describeCaller(Call& call, Storage& storage) {
    Json answer = {{"id", call.caller}};
    if (textAt(call.input, "fields") != "apprequests") {
        answer["first_name"] = userWithId(storage, call.caller).at("name");
        return answer;
    }
    const Query waiting = {.conditions = {{"recipient", call.caller}}, .limit = MAX_REQUESTS_SHOWN};
    for (const Json& request : storage.search(REQUESTS, waiting)) {
        // Indexing creates the object and its list at the first request, so with none waiting the
        // answer holds the id alone.
        answer["apprequests"]["data"].push_back(viewOf(request));
    }
    return answer;
}

Json sendRequest(Call& call, Storage& storage) {
    const auto recipients = call.input.at("to").get<std::vector<std::string>>();
    const std::string message = textAt(call.input, "message");
    const std::string data = textAt(call.input, "data");
    require(recipients.size() <= MAX_RECIPIENTS && message.size() + data.size() <= MAX_REQUEST_TEXT_BYTES,
            Status::TooLarge, "the request is too large");

    const std::string number = newId();
    const Json sender = {{"id", call.caller}, {"name", userWithId(storage, call.caller).at("name")}};
    std::vector<std::string> reached;
    for (const std::string& recipient : recipients) {
        // A recipient listed twice would give two copies the same _id, so repeats are skipped.
        // Those who are not friends are passed over too, without failing the request for the rest.
        if (std::ranges::count(reached, recipient) > 0 || !areFriends(storage, call.caller, recipient)) continue;
        storage.insert(REQUESTS, {{"_id", std::string(number).append(1, '_').append(recipient)},
                                  {"recipient", recipient},
                                  {"from", sender},
                                  {"message", message},
                                  {"data", data}});
        reached.push_back(recipient);
    }
    // Nothing has been stored when this refuses, since every insert also adds to the list.
    require(!reached.empty(), Status::Forbidden, "requests go to friends only");
    return {{"request", number}, {"to", reached}};
}

Json readRequest(Call& call, Storage& storage) {
    return viewOf(ownRequest(call, storage));
}

Json deleteRequest(Call& call, Storage& storage) {
    storage.remove(REQUESTS, textAt(ownRequest(call, storage), "_id"));
    return {{"success", true}};
}

Json publish(Call& call, Storage& storage) {
    const std::string& edge = call.arguments[0];
    if (edge != "feed") {
        require(isAction(edge), Status::NotFound, "no such action");
        require(userWithId(storage, call.caller).at("mayPublish") == true, Status::Forbidden,
                "the user has not allowed posting");
    }
    const Json post = storage.insert(
        POSTS,
        {{"_id", newId()}, {"uid", call.caller}, {"kind", edge}, {"timeMs", call.nowMs}, {"content", call.input}});
    return {{"id", post.at("_id")}};
}

Json drawPicture(Call& call, Storage&) {
    // Built at the first call and shared by all later ones, whoever asks.
    static PortraitCache drawn(PICTURE_CACHE_BYTES);
    const double size = toNumber(valueAt(call.input, "width")).value_or(DEFAULT_PICTURE_SIZE);
    // Checked as a double, before the cast: a huge number or a NaN fails here, where converting it
    // to int would be undefined.
    require(size >= 1 && size <= MAX_PICTURE_SIZE, Status::BadRequest, "a picture is 1 to 256 pixels wide");

    const std::string& id = call.arguments[0];
    const int width = static_cast<int>(size);
    // The key holds the width cut to a whole number, so 64.2 and 64.9 share one picture.
    if (auto picture = drawn.find(id, width)) return Json::binary(std::move(*picture));
    std::vector<std::uint8_t> picture = drawPortrait(id, width);
    // This has to come before the move below, which gives the bytes away.
    drawn.keep(id, width, picture);
    return Json::binary(std::move(picture));
}

}  // namespace brackmoor::server::social
