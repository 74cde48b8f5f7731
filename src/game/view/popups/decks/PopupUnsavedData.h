#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

/// Asks whether to give up what is on the deck builder's open panel. Accepting closes the panel, or leaves the screen
/// if that is what the player asked for.
class PopupUnsavedData : public PopupStandard {
protected:
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
};

}  // namespace brackmoor
