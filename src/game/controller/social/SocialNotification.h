#pragma once

#include <string>
#include <string_view>

namespace brackmoor {

// What a request between friends is for. The codes travel in app requests and are stored on the backend.
inline constexpr int NOTIFICATION_TYPE_LIFE_RECEIVED = 0;
inline constexpr int NOTIFICATION_TYPE_LIFE_REQUESTED = 1;
inline constexpr int NOTIFICATION_TYPE_UNLOCK_HELP_RECEIVED = 2;
inline constexpr int NOTIFICATION_TYPE_UNLOCK_HELP_REQUESTED = 3;
inline constexpr int NOTIFICATION_TYPE_ITEM_RECEIVED = 4;
inline constexpr int NOTIFICATION_TYPE_ITEM_REQUESTED = 5;
inline constexpr int NOTIFICATION_TYPE_MESSAGE_RECEIVED = 6;
inline constexpr int NOTIFICATION_TYPE_SEND_LIFE = 7;
inline constexpr int NOTIFICATION_TYPE_INVITE = 8;
inline constexpr int NOTIFICATION_TYPE_PVP_REQUEST = 9;

/// A friend's gift or request, as the backend keeps it.
struct SocialNotification {
    std::string id;
    int type = NOTIFICATION_TYPE_LIFE_RECEIVED;
    std::string senderFBId;
    std::string senderName;
    std::string data;
    /// Shown after the row's text. Only a suggestion has one.
    std::string extra{};

    /// A row that the game itself proposes: there is no record behind it.
    static SocialNotification suggestion(int type, std::string friendId, std::string name, std::string extra = "");
    bool isStored() const;
};

/// An entry of the social network's list of friends.
struct SocialFriend {
    std::string id;
    std::string firstName;
    bool installed = false;  ///< plays the game
};

/// What an app request carries in its `data` parameter: "type=3", with an optional "&extra_data=...".
struct SocialRequestData {
    int type = NOTIFICATION_TYPE_LIFE_RECEIVED;
    std::string extraData;

    /// A type that is missing or is no number reads as 0.
    static SocialRequestData parse(std::string_view text);
    static std::string format(int type);
};

}  // namespace brackmoor
