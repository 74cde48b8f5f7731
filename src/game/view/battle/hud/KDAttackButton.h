#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class BattleEngine;
class KDButton;
class KDImage;

/// Ends the moves of the side to move and starts its attack, asking first if that would waste action points.
class KDAttackButton : public Component {
public:
    KDAttackButton();
    void dispose() override;

    /// False, and the message line says why, in an online match without a connection.
    static bool requireConnection(const BattleEngine& engine);

    bool isEnabled() const;
    void setEnabled(bool enabled);

    /// Starts the attack, at once or after a short pause.
    void performCommonOpsBeforeAttacking(bool delayed = false);

    /// The player has agreed to attack with points left.
    void onAttackConfirmed();

    /// An attack has been confirmed and has yet to start.
    bool isAttackPending() const;

    /// Blinks once a player at this device has spent the last action point. `force` stops the blinking.
    void updateVisualHighlights(bool force = false);

private:
    void onTriggered();
    void startDelayedAttack();

    Ref<KDImage> mAlarmLayer;
    Ref<KDButton> mButton;
};

}  // namespace brackmoor
