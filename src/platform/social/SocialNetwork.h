#pragma once

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Callback.h"

namespace brackmoor {

/// The client of the social network, which runs beside the backend at the `api_address` setting. It needs a runtime,
/// and a stage for its dialogs, which it draws over the game by itself.
///
/// Every call is answered exactly once, on a later frame, and keeps the callback's owner alive until then.
/// The app ids, the namespace and the object ids are the `social_...` lines of settings.conf.
///
/// A link that opens the game for some requests (`Runtime::INVOKE`) reads
/// "fb<app id>://authorize#expires_in=0&access_token=<token>&target_url=<escaped address with &request_ids=a,b>".
class SocialNetwork : public Object {
public:
    using Json = nlohmann::json;
    using Parameters = std::map<std::string, std::string>;
    using Answer = Callback<const Json&>;

    /// Success, cancelled by the user, and an error text that is empty unless it was neither.
    using PermissionAnswer = Callback<bool, bool, const std::string&>;

    enum class Method { Get, Post, Delete };

    /// The one session object.
    static Ref<SocialNetwork> get();

    /// Ends in "/". Followed by "<id>/picture?width=W&height=W" it is the address of a user's picture, which needs no
    /// session; "sample" does for an id.
    static std::string getGraphPrefix();

    /// Picks up the session of an earlier run, so one may be open at once.
    /// With `frictionless`, a request whose recipients are given is sent without asking the user.
    void start(const std::string& appId, bool frictionless);

    /// A session closes by itself when the network says that its token has lapsed.
    bool isSessionOpen() const { return !mToken.empty(); }
    /// Empty without a session. Never trace it.
    const std::string& getAccessToken() const { return mToken; }

    /// Lets the user sign in or register. Without `allowUi` it is an error unless a session is open already.
    void openSession(bool allowUi, const PermissionAnswer& onAnswer);
    /// Asks the user's leave to post, every time that it is called. Posts of actions fail until it has been given.
    void requestPublishPermission(const PermissionAnswer& onAnswer);
    void closeSessionAndClearToken();

    /// Uses the session's token, unless the parameters hold an "access_token". Any failure answers {"error": text}.
    ///
    ///     GET    /me                      {id, first_name}
    ///     GET    /me  fields=apprequests  {id, apprequests: {data: [request]}}, the latter only when there are any
    ///     GET    /me/friends              {data: [{id, first_name, installed}]}
    ///     GET    /<request id>            {id: "<number>_<recipient>", from: {id, name}, data}
    ///     DELETE /<request id>            the number alone does for an id, in both
    ///     POST   /me/<namespace>:<action> complete, pass, beat, send, receive or unlock
    void requestGraph(const std::string& path, const Parameters& parameters, Method method,
                      const Answer& onAnswer = {});

    /// Answers an object, which has no "params" when the user cancelled or something failed.
    ///
    /// "apprequests" sends `message` and `data` to the ids in `to`, joined by commas. Without `to` the user chooses
    /// among the friends not in `exclude_ids`, `max_recipients` at most, and can make new friends there.
    /// It answers {"params": "request=1&to%5B0%5D=id&to%5B1%5D=id"}.
    ///
    /// "feed" shows `name`, `caption` and `description`, and posts them with the other parameters if the user agrees.
    void showDialog(const std::string& method, const Parameters& parameters, const Answer& onAnswer = {});

private:
    void setToken(std::string token);

    std::string mAppId;
    std::string mToken;
    bool mFrictionless = false;
};

}  // namespace brackmoor
