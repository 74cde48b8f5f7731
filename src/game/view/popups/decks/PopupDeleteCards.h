#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks whether to recycle the cards on the recycle panel. It can be accepted only while the player is online.
class PopupDeleteCards : public PopupStandard {
public:
    void onConnectionChange() override;

protected:
    void onAccept(Event& event) override;
};

}  // namespace brackmoor
