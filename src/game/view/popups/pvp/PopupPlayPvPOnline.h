#pragma once

#include "game/view/popups/pvp/PopupPlayPvPOffline.h"

namespace brackmoor {

/// The set-up of an online match. The owner chooses a deck, and OK joins the queue, challenges a friend or takes up a
/// friend's challenge.
class PopupPlayPvPOnline : public PopupPlayPvPOffline {
public:
    /// Set for the player who was challenged: the match exists already.
    void goToSyncPlayersOnAccept(bool goToMatch) { mGoToMatchOnAccept = goToMatch; }

protected:
    const char* getCatalogKey() const override;
    bool hasSecondPlayer() const override { return false; }
    void onAcceptPerformActions() override;
    void onClose(Event& event) override;

private:
    bool mGoToMatchOnAccept = false;
};

}  // namespace brackmoor
