#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;

/// The soft shadow under a card that is lifted or moving. The card and its tweens move it.
class KDCardShadow : public Component {
public:
    explicit KDCardShadow(const Ref<KDCard>& card);

    /// Right beneath the card.
    void setOnDefaultPos();
    double getDefaultXPos() const;
    double getDefaultYPos() const;

    /// How far left of and below a lifted card its shadow falls.
    double getOffsetToMoveX() const { return getWidth() / 5; }
    double getOffsetToMoveY() const { return getHeight() / 5; }

    /// Takes the card's skew and scale, and raises the two of them above the rest of the battle.
    void onShadowTweeningUpdate();

private:
    Weak<KDCard> mParentCard;
};

}  // namespace brackmoor
