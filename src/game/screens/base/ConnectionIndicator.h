#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;

/// The icon in the bottom right corner that says the backend has gone, or is there.
class ConnectionIndicator : public Component {
public:
    ConnectionIndicator();

    void dispose() override;

    /// The icon stays until the connection is back.
    void showLost(bool pulse);
    bool isLostShown() const;

    /// The icon fades away by itself.
    void showGained();

    /// How far in from the stage's right edge the icons reach, at the height of their pulse, so that what sits in
    /// the same corner can keep clear of them.
    static double getReach();

private:
    void hideIcons();

    Ref<KDImage> mConnectionGained;
    Ref<KDImage> mConnectionLost;
};

}  // namespace brackmoor
