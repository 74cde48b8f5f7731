#pragma once

#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/shop/PopupItemSheet.h"

namespace brackmoor {

class BoostDef;
class BoostItem;

/// Shows a battle boost large, and gives one on accept. It neither selects nor runs it.
class PopupBuyBoost : public PopupItemSheet {
public:
    explicit PopupBuyBoost(const char* key = KDPopupMng::BUY_BOOST_POPUP_NAME) : PopupItemSheet(key) {}

    /// `item` is the icon, if any, that shows the player's stock of the boost.
    void setupPopup(DefRef<BoostDef> boost, const Ref<BoostItem>& item = {});

protected:
    void setResourcesToLoad() override;
    void createUI() override;
    void onAccept(Event& event) override;
    void removeFromStage() override;
    /// The grant, once the popup has closed.
    virtual void performOpsOnSuccesfulPurchase();

    DefRef<BoostDef> mBoostDef;

private:
    Weak<BoostItem> mBoostItem;
};

/// Gives the boost that revives a lost battle, in place of the popup that stepped aside for it.
class PopupBuyPostBoost : public PopupBuyBoost {
public:
    PopupBuyPostBoost() : PopupBuyBoost(KDPopupMng::BUY_POST_BOOST_POPUP_NAME) {}

protected:
    void onAccept(Event& event) override;
    void performOpsOnSuccesfulPurchase() override;
};

}  // namespace brackmoor
