/*
 * Keeps one token, in memory and in a file, and admits graph requests and dialogs according to it;
 * an empty token means that no session is open. start() loads it, and from then on it changes
 * through setToken(), after a sign-in, a logout or a refusal by the network. Calls that can be
 * decided at once answer through answerNextFrame(), the others when the network or the user has
 * replied.
 */
#include "platform/social/SocialNetwork.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/Immortal.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "platform/social/SocialClient.h"
#include "platform/social/dialogs/ConsentDialog.h"
#include "platform/social/dialogs/FriendChooser.h"
#include "platform/social/dialogs/SignInDialog.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

std::filesystem::path tokenFile() {
    return Runtime::get().getStorageFolder() / "social-token";
}

// The answer is moved into the timer's callback, so it outlives this call, and the caller's method
// has returned before its callback runs.
void answerNextFrame(const SocialNetwork::Answer& onAnswer, Json answer) {
    Timers::nextFrame([onAnswer = onAnswer.retained(), answer = std::move(answer)] { onAnswer(answer); });
}

Json failure(const char* reason) {
    return {{"error", reason}};
}

/// A dialog that was cancelled answers an empty object.
SocialNetwork::Answer asPermission(const SocialNetwork::PermissionAnswer& onAnswer) {
    // {"success": true} becomes (true, false, ""), {} becomes (false, true, ""), and {"error":
    // "x"} becomes (false, false, "x").
    return [onAnswer = onAnswer.retained()](const Json& answer) {
        onAnswer(!answer.empty() && !answer.contains("error"), answer.empty(), answer.value("error", ""));
    };
}

/// Ids and tokens can come from a link, and must not be able to reach another address or to add a header.
bool isPlain(std::string_view text, std::string_view punctuation) {
    // The character is unsigned because std::isalnum is undefined for negative values. An empty
    // text passes, which lets a request without a token through.
    return std::ranges::all_of(text, [&](unsigned char c) {
        return std::isalnum(c) || punctuation.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

const char* nameOf(SocialNetwork::Method method) {
    using enum SocialNetwork::Method;
    return method == Get ? "GET" : method == Post ? "POST" : "DELETE";
}

}  // namespace

Ref<SocialNetwork> SocialNetwork::get() {
    static Immortal<Ref<SocialNetwork>> network;
    if (!*network) *network = make<SocialNetwork>();
    return *network;
}

std::string SocialNetwork::getGraphPrefix() {
    return SocialClient::getAddress() + "/graph/";
}

void SocialNetwork::start(const std::string& appId, bool frictionless) {
    mAppId = appId;
    mFrictionless = frictionless;
    // Without the file the token is empty and the session closed. Trimming drops a line break at
    // the end of the file, which isPlain() would refuse in a token.
    mToken = std::filesystem::exists(tokenFile()) ? std::string(trim(readFile(tokenFile()))) : "";
}

void SocialNetwork::openSession(bool allowUi, const PermissionAnswer& onAnswer) {
    const Answer answer = asPermission(onAnswer);
    // This comes before the other checks, so an open session succeeds even without an app id or
    // leave to show a dialog.
    if (isSessionOpen()) return answerNextFrame(answer, {{"success", true}});
    if (mAppId.empty()) return answerNextFrame(answer, failure("The app has no id on the social network"));
    if (!allowUi) return answerNextFrame(answer, failure("The user has to sign in"));

    const auto onSignedIn = [this, answer](const Json& result) {
        // The token is stored before the caller hears of it, so isSessionOpen() is already true in
        // the callback. A cancelled dialog answers {} and changes nothing here.
        if (result.contains("access_token")) setToken(result.at("access_token"));
        answer(result);
    };
    make<SignInDialog>(Answer(this, onSignedIn))->show();
}

void SocialNetwork::requestPublishPermission(const PermissionAnswer& onAnswer) {
    if (!isSessionOpen()) return answerNextFrame(asPermission(onAnswer), failure("No session is open"));
    ConsentDialog::forPublishing(SocialClient(mToken), asPermission(onAnswer))->show();
}

void SocialNetwork::closeSessionAndClearToken() {
    // The logout has to be made with the token, so it goes out before the token is cleared. Its
    // outcome is not awaited: the session is closed here in any case.
    if (isSessionOpen()) SocialClient(mToken).call("POST", "/social/logout", {}, {});
    setToken("");
}

void SocialNetwork::requestGraph(const std::string& path, const Parameters& parameters, Method method,
                                 const Answer& onAnswer) {
    Json sent = parameters;
    // A token among the parameters takes precedence over the session's. It is then erased, so that
    // it travels in the header alone and not in the address or the body.
    const std::string token = sent.value("access_token", mToken);
    sent.erase("access_token");
    // The path is appended to "/graph", hence the leading slash. "/me/friends" passes, while a
    // path with a dot, "?" or "%" is refused.
    if (!path.starts_with('/') || !isPlain(path, "/:_-") || !isPlain(token, "")) {
        return answerNextFrame(onAnswer, failure("Malformed graph request"));
    }

    const auto onResponse = [this, token, onAnswer = onAnswer.retained()](int status, const Json& answer) {
        // Only a refusal of the current token closes the session. If the caller gave another
        // token, or the user has signed in anew since the request left, the session stays.
        if (status == SocialClient::UNAUTHORIZED && token == mToken) setToken("");
        onAnswer(answer);
    };
    SocialClient(token).call(nameOf(method), "/graph" + path, sent, {this, onResponse});
}

void SocialNetwork::showDialog(const std::string& method, const Parameters& parameters, const Answer& onAnswer) {
    if (!isSessionOpen()) return answerNextFrame(onAnswer, failure("No session is open"));
    const SocialClient client(mToken);
    const Json given = parameters;

    if (method == "feed") return ConsentDialog::forFeed(client, given, onAnswer)->show();
    if (method != "apprequests") return answerNextFrame(onAnswer, failure("No such dialog"));
    // The chooser also opens when recipients are given but the app is not frictionless; it then
    // shows those in "to" ticked.
    if (!mFrictionless || !given.contains("to")) return make<FriendChooser>(client, given, onAnswer)->show();
    client.sendRequest(split(parameters.at("to"), ','), given.value("message", ""), given.value("data", ""), onAnswer);
}

void SocialNetwork::setToken(std::string token) {
    // Clearing the session writes an empty file, which start() reads as no session.
    mToken = std::move(token);
    // A full disk costs the next run its session, and this run nothing.
    guarded([&] { writeFile(tokenFile(), mToken); });
}

}  // namespace brackmoor
