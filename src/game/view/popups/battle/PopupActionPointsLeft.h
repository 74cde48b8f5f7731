#pragma once

#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class BattleEngine;

/// Asks whether to attack although action points are left. Accepting ends the moves, once the popup has gone.
class PopupActionPointsLeft : public PopupStandard {
public:
    void setBattleEngine(const Ref<BattleEngine>& engine) { mBattleEngine = engine; }

protected:
    void onAccept(Event& event) override;

private:
    Weak<BattleEngine> mBattleEngine;
};

}  // namespace brackmoor
