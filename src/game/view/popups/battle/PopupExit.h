#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks whether to leave the battle. Accepting surrenders, once the popup has gone.
class PopupExit : public PopupStandard {
protected:
    void onAccept(Event& event) override;
};

}  // namespace brackmoor
