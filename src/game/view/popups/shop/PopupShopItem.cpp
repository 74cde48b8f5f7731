/*
 * Lays out a shop tile's item as title, picture, heading and contents, and runs the tile's own
 * purchase operations once the popup has closed. `createUI` fixes the order, while the subclasses
 * supply the contents and the state of the accept button. They all read `mShopItem`, so
 * `setupPopup` must come before `createUI`. A gifted pack takes another path on accept, through
 * the shop screen.
 */
#include "game/view/popups/shop/PopupShopItem.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/rules/PackDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/shop/KDShopBoost.h"
#include "game/view/shop/KDShopGift.h"
#include "game/view/shop/KDShopPack.h"
#include "game/view/shop/ShopItemSlotInfo.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/Strings.h"

namespace brackmoor {

PopupShopItem::PopupShopItem(const char* key) : PopupItemSheet(key) {}

void PopupShopItem::setupPopup(const Ref<KDShopItem>& item) {
    mShopItem = item;
    setResourcesToLoad();
}

// A popup that had to wait its turn may find its tile gone from the grid, and the pictures with it.
void PopupShopItem::setResourcesToLoad() {
    if (!mShopItem) return;
    // Both sizes are queued, because `createItemImage` falls back on the smaller picture when the
    // large one has no texture.
    for (const auto& name : {mShopItem->getDef()->getBGXLImageName(), mShopItem->getDef()->getBGImageName()}) {
        InstanceMng::getCurrentScreen()->addResourceToLoad("packs/" + name, Screen::TYPE_TEXTURE_PNG);
    }
    PopupItemSheet::setResourcesToLoad();
}

void PopupShopItem::createUI() {
    PopupItemSheet::createUI();
    // The title's lower edge is where the picture begins. The contents take theirs from the
    // heading, so a tall picture does not push them down.
    createItemImage(createTitle());
    createContents(addHeading("TID_SHOP_PACK_CONTAIN"));
    KDShopItem::dressButton(*mAcceptButton, KDShopItem::BUY_BUTTON_STD_NAME);
    mAcceptButton->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    // Comes after the standard dressing, which the gold look of a pack then replaces.
    refreshAcceptButtonState();
}

double PopupShopItem::createTitle() {
    const auto def = mShopItem->getDef();
    const auto title = make<KDTextfield>(mBox->getWidth(), mBox->getHeight() * 0.15, toUpperCase(def->getName()), WHITE,
                                         KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    title->setFontName(KDShopItem::getTitleFontName(def));
    return addCentred(title, 0);
}

void PopupShopItem::createItemImage(double top) {
    const auto def = mShopItem->getDef();
    const bool hasLarge = Root::assets()->hasTexture(def->getBGXLImageName());
    const auto image = make<KDImage>(hasLarge ? def->getBGXLImageName() : def->getBGImageName());
    image->setScale(0.7);
    addCentred(image, top);
}

void PopupShopItem::onAccept(Event& event) {
    event.stopImmediatePropagation();
    // The tile is used only when the closing is over. The popup's own reference keeps it alive
    // until then, even if it has left the grid.
    closePopup({this, [this] { mShopItem->performOnBoughtOperations(); }});
}

void PopupShopItem::onConnectionChange() {
    enableAcceptButton(ServerConnection::isOnline());
}

// Packs

void PopupShopPack::createContents(double top) {
    const auto list = make<ScrollContainer>();
    list->setLayout({.kind = ItemLayout::Kind::Vertical, .hAlign = HAlign::Center});
    list->setHorizontalScrollEnabled(false);
    list->setSize(mBox->getWidth() * 0.9, mBox->getHeight() / 2.65);
    // Relies on the tile's definition being a `PackDef`, so this popup must be set up with a pack.
    ShopItemSlotInfo::fillPackInfoContainer(*mShopItem->getDef().as<PackDef>(), *list, /*compact=*/false);
    addCentred(list, top + 10);
}

// A gift shows its amount, so three read "x3", and needs the connection; a pack priced in gold
// shows its cost and must be affordable. Any other pack matches neither branch and keeps the
// standard look from `createUI`.
void PopupShopPack::refreshAcceptButtonState() {
    if (const auto gift = as<KDShopPackGift>(mShopItem)) {
        mAcceptButton->setText("x" + std::to_string(gift->getAmount()));
        enableAcceptButton(ServerConnection::isOnline());
    } else if (const auto pack = as<KDShopPack>(mShopItem); pack && pack->costsGold()) {
        KDShopItem::dressButton(*mAcceptButton, KDShopItem::BUY_BUTTON_GOLD_NAME);
        // Read after the dressing, so that the disabled state takes on the gold look as well and a
        // pack beyond the player's means keeps it.
        mAcceptButton->setDisabledState(mAcceptButton->getUpState());
        mAcceptButton->setText(std::to_string(pack->getGoldCost()));
        mAcceptButton->setFontName(KDResourceMng::FONT_STD_GOLD);
        enableAcceptButton(pack->isAffordable());
    }
}

void PopupShopPack::onAccept(Event& event) {
    if (!is<KDShopPackGift>(*mShopItem)) return PopupShopItem::onAccept(event);
    // No closing callback is set for a gift: the shop screen receives both the tile and this
    // popup, and carries on from there.
    KDShopScreen::current()->beginGiftPurchase(mShopItem, this);
}

// Boosts

void PopupShopBoost::createContents(double top) {
    addDescription(mShopItem->getDef()->getDesc(), top);
}

void PopupShopBoost::refreshAcceptButtonState() {
    // Relies on the tile being a `KDShopBoost`, which itself decides whether it can be bought.
    enableAcceptButton(as<KDShopBoost>(mShopItem)->isBoostPurchaseable());
}

}  // namespace brackmoor
