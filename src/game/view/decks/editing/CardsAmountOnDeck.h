#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;

/// The counter at the foot of the deck panel: "12/30".
class CardsAmountOnDeck : public Component {
public:
    static constexpr const char* BG_NAME = "deck_total_amount";

    int getAmount() const { return mAmount; }
    void setAmount(int amount);
    void addAmount(int change) { setAmount(mAmount + change); }

protected:
    void init() override;
    virtual void updateAmountTextfield();

    Ref<KDImage> mBG;
    Ref<KDTextfield> mAmountTextfield;

private:
    int mAmount = 0;
};

/// The counter of the recycle panel: the gold that its cards are worth.
class RecycleGoldCount : public CardsAmountOnDeck {
protected:
    void init() override;
    void updateAmountTextfield() override;
};

}  // namespace brackmoor
