/*
 * Builds a shop tile and carries the steps that its subclasses share when an item is taken. A tap
 * on the button goes through onButtonTriggered to the subclass's performOnBoughtOperations. A pack
 * is granted through openPack, which tells the shop screen that a grant is owed and opens the
 * unfolding popup; onPackUnfolded then grants the cards and settles it. A tile without visuals
 * skips the whole layout, so its images and button stay null, and code on the grant path has to
 * allow for that.
 */
#include "game/view/shop/KDShopItem.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/RaritiesDefMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/CardDef.h"
#include "game/model/rules/PackDef.h"
#include "game/model/shop/PackRoll.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/shop/KDShopScreen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/shop/ShopInfoCard.h"
#include "game/view/shop/ShopItemSlotInfo.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

// The order matters: the title and the button are measured against mBG, createItemBG shifts
// whatever was made before it, and the rarity lines need the heights of the title and the button.
void KDShopItem::init() {
    if (mWithoutVisuals) return;
    mBG = addNew<KDImage>(BG_IMG_NAME);
    createTitle();
    createBuyButton();
    createItemBG();
    if (mDef.as<PackDef>()) createRarityImagesContainer();
}

void KDShopItem::dispose() {
    disposeAll(mBG, mTitleBG, mBuyButton, mItemBG);
    Component::dispose();
}

// Packs and cards share one scale of fonts: a pack of index 2 gets the same font as a card whose
// rarity has index 2. A card without a rarity, or any other item, falls back to index 0.
std::string KDShopItem::getTitleFontName(DefRef<Def> def) {
    int index = 0;
    if (const auto pack = def.as<PackDef>()) index = pack->getIndex();
    if (const auto card = def.as<CardDef>(); card && card->getRarityDef()) index = card->getRarityDef()->getIndex();
    return RaritiesDefMng::getFontNameByIndex(index);
}

void KDShopItem::dressButton(KDButton& button, const std::string& textureName) {
    const auto texture = Root::assets()->getTexture(textureName);
    button.setUpState(texture);
    button.setDownState(texture);
    button.setOverState(texture);
}

void KDShopItem::createTitle() {
    mTitleBG = addNew<KDImage>(ITEM_TITLE_NAME);
    const auto title = addNew<KDTextfield>(mTitleBG->getWidth() * 0.64, mTitleBG->getHeight(), mDef->getName(), WHITE,
                                           KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    title->setFontName(getTitleFontName(mDef));
    title->setHAlign(HAlign::Right);
    title->setX(mBG->getWidth() / 3);
}

void KDShopItem::createBuyButton() {
    mBuyButton = addNew<KDButton>(Root::assets()->getTexture(costsGold() ? BUY_BUTTON_GOLD_NAME : BUY_BUTTON_STD_NAME),
                                  TextManager::getText("TID_SHOP_TAKE"));
    mBuyButton->setPosition(mBG->getWidth() * 2 / 3, mBG->getHeight() - mBuyButton->getHeight() / 2);
    mBuyButton->setFont(KDResourceMng::FONT_STD, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mBuyButton->addEventListener(Event::TRIGGERED, this, &KDShopItem::onButtonTriggered);
    refreshBuyButton();
}

// A third of the picture hangs over the panel's left edge.
void KDShopItem::createItemBG() {
    constexpr double CARD_SCALE = 1.35;
    if (mDef.as<CardDef>()) {
        mItemBG = make<ShopInfoCard>(InstanceMng::getCardsMng()->createCard(mDef->getSku()), /*showCover=*/false);
        mItemBG->setScale(CARD_SCALE);
    } else {
        mItemBG = make<KDImage>(mDef->getBGXLImageName());
    }
    // Makes room on the left before the picture is added, so the picture itself is not moved. With
    // a picture 300 wide, the panel starts at 100 and the first 100 of the picture lie outside it.
    // Parts added later, such as the rarity lines, are not shifted and have to count from the
    // tile's own edge.
    for (const auto& part : getChildren()) part->setX(part->getX() + mItemBG->getWidth() / 3);
    mItemBG->setY(mBG->getHeight() - mItemBG->getHeight());
    mItemBG->addEventListener(TouchEvent::TOUCH, this, &KDShopItem::onImageTouched);
    addChild(mItemBG);
}

void KDShopItem::createRarityImagesContainer() {
    constexpr int MOST_IN_ONE_ROW = 3;
    const auto lines = addNew<ScrollContainer>();
    lines->setTouchable(false);
    ShopItemSlotInfo::fillPackInfoContainer(*mDef.as<PackDef>(), *lines, /*compact=*/true);

    // More than three items are tiled in columns, which overlap by 10 and get a taller area that
    // starts higher. With a panel 500 high, a button of 80 and a title of 100, one row gets a
    // height of 320 from y 100, and tiles get 375 from about y 71.
    const bool tiled = lines->getNumItems() > MOST_IN_ONE_ROW;
    const double titleHeight = mTitleBG->getHeight();
    lines->setLayout({.kind = tiled ? ItemLayout::Kind::TiledColumns : ItemLayout::Kind::Horizontal,
                      .horizontalGap = tiled ? -10.0 : 0.0,
                      .verticalGap = 12,
                      .hAlign = HAlign::Center,
                      .vAlign = VAlign::Center});
    lines->setSize(mBG->getWidth() * 0.67,
                   mBG->getHeight() - mBuyButton->getHeight() - titleHeight * (tiled ? 0.45 : 1));
    lines->setPosition(mBG->getWidth() * 0.44, tiled ? titleHeight / 1.4 : titleHeight);
}

void KDShopItem::unloadBGImage() {
    // A tile without visuals has no picture and nothing to free. A boost's picture matches neither
    // case below and is kept.
    if (!mItemBG) return;
    if (mDef.as<CardDef>()) disposeAll(mItemBG);
    if (mDef.as<PackDef>()) {
        Root::assets()->removeTexture(mDef->getBGXLImageName());
        Root::assets()->removeTexture(mDef->getBGImageName());
    }
}

bool KDShopItem::costsGold() const {
    const auto pack = mDef.as<PackDef>();
    return pack && pack->costsGold();
}

int KDShopItem::getGoldCost() const {
    return costsGold() ? mDef.as<PackDef>()->getGold() : 0;
}

void KDShopItem::setBuyButtonEnabled(bool enabled) {
    // There is no button on a tile without visuals, so grants can call this without checking
    // first.
    if (mBuyButton) mBuyButton->setEnabled(enabled);
}

void KDShopItem::onButtonTriggered() {
    // Disabled before the grant, so that a second tap cannot start another one while a pack is
    // still opening. The button comes back through the grant itself or through
    // refreshBuyButtonState.
    setBuyButtonEnabled(false);
    performOnBoughtOperations();
}

void KDShopItem::onImageTouched(TouchEvent& event) {
    if (event.isSingleTap(mItemBG)) onImageTouchedPerformOps();
}

void KDShopItem::onImageTouchedPerformOps() {
    if (mDef.as<PackDef>()) InstanceMng::getPopupMng()->openShopPackPopup(this);
}

void KDShopItem::openPack(double delaySeconds) {
    // Told at once, even if the popup comes later, so that the wait is covered too. It is paired
    // with onGrantSettled in onPackUnfolded; a path that skipped the second call would leave the
    // grant owed.
    if (const auto shop = KDShopScreen::current()) shop->onGrantOwed();
    const Callback<> open{InstanceMng::getPopupMng(), &KDPopupMng::openUnfoldShopPackPopup, Ref<KDShopItem>(this)};
    if (delaySeconds == 0) return open();
    delayedCall(delaySeconds, open);
}

void KDShopItem::onPackUnfolded(const std::vector<std::string>& cards) {
    // The cards go in before the grant is settled; the other way round, the shop could be left
    // with the cards still missing.
    grantCards(cards);
    if (const auto shop = KDShopScreen::current()) shop->onGrantSettled();
}

void KDShopItem::showMessage(std::string_view textId) {
    InstanceMng::getLogPanel()->setLogText(TextManager::getText(textId));
}

}  // namespace brackmoor
