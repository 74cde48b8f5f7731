#pragma once

#include "game/model/board/ability/AbilityTarget.h"
#include "game/view/cards/blocks/AbilityInfoBlock.h"

namespace brackmoor {

class AbilitiesPanel;
class TouchEvent;

/// One level of an order in the chooser: its icon, its cost in lit marks and its description. A tap plays it, unless it
/// cannot be played now; that is settled when the block is made.
class ActionAbilityInfoBlock : public AbilityInfoBlock {
public:
    /// The panel knows the order and what it was dropped on.
    ActionAbilityInfoBlock(DefRef<AbilityDef> level, const Ref<AbilitiesPanel>& panel);

    /// How the online turn record names what a level hits. `droppedOn` stands in when it hits nothing.
    static std::string getTargetCode(const AbilityTargets& targets, const AbilityTarget& droppedOn);

protected:
    void init() override;

private:
    /// Answers the marks' height.
    double createCostMarks(Sprite& plate) const;
    bool isPlayable() const;
    AbilityTarget getDropTarget() const;
    void onTouch(TouchEvent& event);

    Weak<AbilitiesPanel> mPanel;
    int mUpgradeCost;
};

}  // namespace brackmoor
