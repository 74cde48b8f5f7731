#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks whether the player wants to stop waiting for an opponent.
class PopupConfirmLeavePvPQueue : public PopupStandard {
protected:
    void onAccept(Event& event) override;
    void removeFromStage() override;
};

}  // namespace brackmoor
