#pragma once

#include "game/model/popups/KDPopupMng.h"
#include "game/view/popups/shop/PopupItemSheet.h"

namespace brackmoor {

class KDShopItem;

/// The details of a shop tile's item. Accepting runs the tile's grant once the popup has closed.
class PopupShopItem : public PopupItemSheet {
public:
    void setupPopup(const Ref<KDShopItem>& item);
    void onConnectionChange() override;

protected:
    explicit PopupShopItem(const char* key);

    void setResourcesToLoad() override;
    void createUI() override;
    void onAccept(Event& event) override;
    /// What goes under the heading.
    virtual void createContents(double top) = 0;
    virtual void refreshAcceptButtonState() = 0;

    Ref<KDShopItem> mShopItem;

private:
    double createTitle();
    void createItemImage(double top);
};

/// A pack from the shelf, on offer or gifted, with the list of what it holds.
class PopupShopPack : public PopupShopItem {
public:
    PopupShopPack() : PopupShopItem(KDPopupMng::SHOP_PACK_POPUP_NAME) {}

protected:
    void createContents(double top) override;
    void refreshAcceptButtonState() override;
    /// For a gift the popup stays until the backend has confirmed.
    void onAccept(Event& event) override;
};

/// A shop boost, with what it does.
class PopupShopBoost : public PopupShopItem {
public:
    PopupShopBoost() : PopupShopItem(KDPopupMng::SHOP_BOOST_POPUP_NAME) {}

protected:
    void createContents(double top) override;
    void refreshAcceptButtonState() override;
};

}  // namespace brackmoor
