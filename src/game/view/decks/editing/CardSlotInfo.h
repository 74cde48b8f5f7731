#pragma once

#include <string>

#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class CardDef;
class DeckCardsPanel;
class KDCard;
class KDImage;
class KDTextfield;
class TouchEvent;

/// One row of a panel's list: a card and its number of copies. A swipe to the left gives one copy back to the
/// collection, and a tap zooms the card.
class CardSlotInfo : public Component {
public:
    static constexpr const char* PROMOTION_COST_IMG_NAME_PREFIX = "db_promote_cost_";

    CardSlotInfo(const std::string& sku, const Ref<DeckCardsPanel>& panel);
    void dispose() override;

    DefRef<CardDef> getCardDef() const { return mCardDef; }
    int getCardAmount() const { return mCardAmount; }
    void setCardAmount(int amount);

    /// Waits that long, then takes as long again to appear. Until then it takes no touches.
    void fadeIn(double seconds);

    /// Gives back the copy that was swiped away and is still fading, if there is one.
    void finishRemoval();

protected:
    void init() override;

private:
    void createPlates(double x);
    void createTexts(double iconWidth);
    void createBadges(double x);

    void onTouch(TouchEvent& event);
    void push(double distance);
    void letGo(bool mayRemove);
    void loadZoom();
    void zoom();

    DefRef<CardDef> mCardDef;
    Weak<DeckCardsPanel> mCardPanelParent;
    int mCardAmount = 0;
    bool mIsMoving = false;
    bool mScrollBlocked = false;
    bool mIsLeaving = false;
    Ref<KDImage> mRarityBG;
    Ref<KDTextfield> mAmountTextfield;
    Ref<KDCard> mTempCard;
};

}  // namespace brackmoor
