#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class BoostDef;
class KDMenuButton;

/// The keep-playing button that is offered after a defeat, with the boost that would undo its cause.
/// It is placed by its centre.
class PostBoostButton : public Component {
public:
    enum Defeat { OUT_OF_LIFES, OUT_OF_TURNS, OUT_OF_LIFES_AND_TURNS };

    /// A tap hands the boost on offer to `onChosen`.
    PostBoostButton(Defeat defeat, const Callback<DefRef<BoostDef>>& onChosen);

    DefRef<BoostDef> getBoostDef() const { return mBoostDef; }

    /// A disabled button is hidden.
    void setEnabled(bool enabled);

private:
    DefRef<BoostDef> mBoostDef;
    Ref<KDMenuButton> mButton;
};

}  // namespace brackmoor
