#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;
class TouchEvent;

/// What promoting a unit costs, in crates, and the button that does it. Only for a unit that its player may promote;
/// whether the points suffice is the block's business.
class PromoteCostBlock : public Component {
public:
    PromoteCostBlock(int costPoints, const Ref<KDCard>& card);

private:
    void createPromoteButton();
    void onPromote();
    void onButtonTouch(TouchEvent& event);

    Weak<KDCard> mParentCard;
    bool mIsPromoting = false;
};

}  // namespace brackmoor
