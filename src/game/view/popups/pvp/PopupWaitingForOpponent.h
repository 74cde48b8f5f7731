#pragma once

#include <optional>

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

struct MatchRecord;

/// Holds a player who has accepted a match until the opponent has too, and then starts it. It has no buttons: only its
/// deadline, or the opponent's refusal, calls the match off.
class PopupWaitingForOpponent : public PopupStandard {
public:
    PopupWaitingForOpponent() : PopupStandard(/*closeButtonActive=*/false) {}

    /// The match still stands, and the owner is in it.
    static bool canAccept(const std::optional<MatchRecord>& match);
    /// Writes the owner's acceptance and opens this popup.
    static void accept(const MatchRecord& match);

    void setup(const std::string& matchId, const std::string& text, bool ownerStartsFirst);

protected:
    void createUI() override;
    void removeFromStage() override;

private:
    void countDown();
    void stopWaiting();
    void checkIfBothPlayersACK();
    void checkAgainLater();
    void onMatchInfoACK(const std::optional<MatchRecord>& match);
    void startMatch(const MatchRecord& match);
    void cancelMatch();

    std::string mMatchId;
    bool mOwnerStartsFirst = false;
    bool mRequestTimer = false;
};

}  // namespace brackmoor
