#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks before signing the player out of the social network. The settings wait in the background.
class PopupLogoutFromFB : public PopupStandard {
public:
    /// Tells the player why nobody can sign in or out just now.
    static void refuseForLackOfConnection();

protected:
    void onAccept(Event& event) override;

private:
    void signOut();
};

}  // namespace brackmoor
