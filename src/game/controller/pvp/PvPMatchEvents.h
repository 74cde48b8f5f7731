#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace brackmoor {

/// The life of an online match outside its battle: the backend's push notices, the offer of an opponent, and what the
/// start and each ending book in the owner's profile.
///
/// A ranked match is booked as a loss when it starts, so that quitting the game gains nothing. Every other ending
/// corrects that booking.
class PvPMatchEvents {
public:
    PvPMatchEvents() = delete;

    /// Notices may come late, twice or never: one that is not about the current match is dropped.
    static void onRemoteNotification(const nlohmann::json& notice);
    /// The backend listens for notices afresh, and those sent meanwhile may be lost. A friend's invitation and the
    /// opponent's chat are told by nothing else, so they are looked for.
    static void onPushRegistered();

    // The offer

    /// What is left of the time to accept, when the offer has had to wait behind another popup.
    static inline int smTimeLeftAcceptOpponentFound = 0;

    /// Makes it the current match and, a second later, offers it if it still stands.
    static void onOpponentFoundNotifReceived(const std::string& matchId);
    /// Stops asking the player to close the popup that was in the way. The offer's popup calls this when it is built.
    static void stopAcceptanceCountdown();

    // Start and end (PvPMatchEventsResults.cpp)

    static void startPvPBattle(int opponentElo, const std::string& opponentName, bool againstFriend = false);
    /// `message` goes to the message line with the result.
    static void onPvPMatchWon(int opponentElo, const std::string& message, bool againstFriend = false);
    static void onPvPMatchDraw();
    static void onPvPMatchDesyncrhonized();
    /// The opponent has surrendered. Does nothing unless an online battle is still running.
    static void onMatchFinished(int opponentElo);
};

}  // namespace brackmoor
