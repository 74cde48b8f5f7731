#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDCard;
class KDImage;
class KDTextfield;
class ScrollContainer;
class TouchEvent;

/// A card on show outside a battle, standing on a plate that carries its count. Among a level's rewards a tap zooms it.
class InfoCard : public Component {
public:
    static constexpr const char* REWARD_SOCKET_IMG_NAME = "amount_socket";
    static constexpr const char* GOLD_COST_SOCKET_EXTENSION_NAME = "recycle_cost_tab";

    /// The tile owns the card. Without the plate the count is kept but not shown.
    InfoCard(Ref<KDCard> card, int amount, bool socketVisible = true);

    /// Also frees the card's textures.
    void dispose() override;

    const Ref<KDCard>& getParentCard() const { return mCard; }
    int getCardValue() const;

    int getAmount() const { return mAmount; }
    void setAmount(int amount);
    void addAmount(int change) { setAmount(mAmount + change); }

    /// The tab under the plate that says what one copy fetches when it is recycled.
    void setShowRecycleCost(bool show);

    /// The list that holds the tile, as its holder reports it.
    Ref<ScrollContainer> getParentContainer() const { return mParentContainer; }
    void setParentContainer(const Ref<ScrollContainer>& list) { mParentContainer = list; }

protected:
    void init() override;
    virtual void onTouch(TouchEvent& event);

    /// Whether a copy of the card may be dragged off the tile: only while the deck builder edits or recycles.
    virtual bool isMovable() const;

    Ref<KDCard> mCard;
    Ref<KDImage> mRewardSocket;
    int mAmount;

private:
    void createPlate();
    void createRecycleTab();
    void zoomAsReward();
    bool isShownAsUnowned() const;

    bool mSocketVisible;
    Ref<KDTextfield> mAmountTextfield;
    Ref<Component> mRecycleCostSocketExtension;
    Weak<ScrollContainer> mParentContainer;
};

}  // namespace brackmoor
