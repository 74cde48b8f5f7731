#pragma once

#include <vector>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;

/// A side's action points, as a number and as a row of crates to its left: lit for the points left, dimmed for those
/// spent. The row grows to the most points ever shown.
class ActionPointsCounter : public Component {
public:
    ActionPointsCounter();
    void dispose() override;

    void updateActionPointsLeft(int points);

    /// Pulses the dimmed crates, or when points are `missing` the lit ones, until `stopZoomTransition`.
    void startZoomTransition(bool missing = false);
    void stopZoomTransition();

    /// Pulses the lit crates for a moment.
    void triggerNotEnoughAPAnim();

private:
    void addCrate();
    void updateCrates();

    Ref<KDImage> mPanel;
    Ref<KDTextfield> mTextfield;
    std::vector<Ref<KDImage>> mCrates;
    int mPointsLeft = 0;
};

}  // namespace brackmoor
