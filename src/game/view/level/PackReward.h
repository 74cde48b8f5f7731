#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class PackDef;
class TouchEvent;

/// A pack among a level's rewards. A tap leaves the results for the pack's opening.
class PackReward : public Component {
public:
    explicit PackReward(DefRef<PackDef> pack);

private:
    void onTouch(TouchEvent& event);

    DefRef<PackDef> mDef;
};

}  // namespace brackmoor
