#pragma once

#include <optional>

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class PlayerPortrait;
struct MatchRecord;

/// Offers a match for a limited time. Declining it, or letting the time run out, calls it off for both players.
class PopupOpponentFound : public PopupStandard {
public:
    /// With a friend's social id the popup shows their picture above the text.
    void setup(const std::string& matchId, const std::string& text, const std::string& friendExtId = "");

protected:
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
    void removeFromStage() override;

private:
    void showFriend(const std::string& extId);
    void countDown();
    void closeAndThen(void (PopupOpponentFound::*step)());

    void readMatch();
    void onMatchRead(const std::optional<MatchRecord>& match);
    void cancelMatch();

    std::string mMatchId;
    Ref<PlayerPortrait> mOpponentPortrait;
};

}  // namespace brackmoor
