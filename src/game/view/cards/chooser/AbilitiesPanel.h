#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDAction;
class KDTextfield;
class KDUnit;
class UserBattleInfo;

/// The panel in which the player chooses the level of an order that has been dropped on a unit or a player. The board
/// is locked while it is open. One panel serves all the orders of a battle.
class AbilitiesPanel : public Component {
public:
    /// Builds the panel and slides it in; the caller adds it to the screen. `target` is a `KDUnit` or a
    /// `UserBattleInfo`.
    void setupPanel(const Ref<KDAction>& order, const Ref<Object>& target);

    /// Closes without playing the order, and unlocks the board.
    void forceClose();

    /// Takes the panel off the screen and leaves the lock to the caller.
    void cleanAndClose();

    /// These answer none while the panel is closed.
    Ref<KDAction> getParentCard() const { return mParentCard; }
    Ref<KDUnit> getSelectedCard() const { return mSelectedCard; }
    Ref<UserBattleInfo> getSelectedUserInfo() const { return mSelectedUserInfo; }

    void dispose() override;

private:
    void createBackground();
    void highlightTarget() const;
    void onSlidIn();
    void createAbilityBlocks();
    void showCancelButton();

    Weak<KDAction> mParentCard;
    Weak<KDUnit> mSelectedCard;
    Weak<UserBattleInfo> mSelectedUserInfo;
    Ref<KDTextfield> mTitleTextfield;
};

}  // namespace brackmoor
