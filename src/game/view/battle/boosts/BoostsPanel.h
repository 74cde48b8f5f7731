#pragma once

#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class BoostItem;
class LevelDef;
class Popup;

/// The row of a level's pre-battle boosts in the play-level popup. Its middle lies half an item to the right of the
/// panel's origin, and its top at it.
class BoostsPanel : public Component {
public:
    /// The popup's width sizes the row.
    BoostsPanel(DefRef<LevelDef> level, const Ref<Popup>& parentPopup);

    void refresh(DefRef<LevelDef> level);
    void setEnabled(bool enabled);

private:
    Weak<Popup> mParentPopup;
    std::vector<Ref<BoostItem>> mItems;
};

}  // namespace brackmoor
