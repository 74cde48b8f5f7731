#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class BoostDef;
class KDButton;
class KDImage;
class KDTextfield;

/// The icon of a boost with the player's stock of it, placed by its centre. A tap selects the boost for the next battle
/// or runs it, according to the item's kind; a player who owns none is given one. In battle a boost runs only
/// while the player is free to move.
class BoostItem : public Component {
public:
    /// `boostType` is `BoostsMng::PRE_BOOST` or `BoostsMng::BOOST`.
    BoostItem(DefRef<BoostDef> boostDef, int boostType);
    void dispose() override;

    DefRef<BoostDef> getBoostDef() const { return mBoostDef; }

    /// The boost has run. Does nothing once the item is disposed: a boost outlives the screens that show it.
    void onExecuted();

    void updateAmount();
    void setEnabled(bool enabled);

private:
    void createAmountBox();
    void onTriggered();
    void setSelected(bool selected);

    DefRef<BoostDef> mBoostDef;
    int mBoostType;
    bool mIsSelected = false;
    Ref<KDButton> mButton;
    Ref<Component> mAmountBox;
    Ref<KDTextfield> mAmountTextfield;
    Ref<KDImage> mSelectedImage;
};

}  // namespace brackmoor
