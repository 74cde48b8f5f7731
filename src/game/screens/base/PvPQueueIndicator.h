#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class TouchEvent;

/// The sign that shows, on every screen, that the player is waiting for an opponent. A tap offers to stop waiting.
/// It is placed by its centre, and starts at its resting place near the bottom right corner.
class PvPQueueIndicator : public Component {
public:
    /// Appears under the message line, swells once and glides to its resting place.
    void announce();

protected:
    void init() override;

private:
    void onTouch(TouchEvent& event);
};

}  // namespace brackmoor
