/*
 * Lays out a reward as an amount of gold above a paged list of cards and perhaps a pack, then
 * presents it in a fixed sequence. The constructor builds the empty panel, setRewardDef fills the
 * list, and performHypeTransition starts the show. From there callbacks lead from the gold icon's
 * pulse to the first item's pulse and on to onHypeOver, which finally lets the list take touches.
 * The reward may be null: the list then stays empty and the gold counts to 0.
 */
#include "game/view/level/RewardsPanel.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/RewardDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/NumberText.h"
#include "game/utils/SpecialFX.h"
#include "game/view/cards/InfoCard.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "game/view/level/PackReward.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr double PULSE_SECONDS = 1;
constexpr double GOLD_COUNT_SECONDS = 1;
constexpr double ARROWS_DELAY_SECONDS = 1;

// Shares of the panel's height.
constexpr double GOLD_CENTRE = 0.25;
constexpr double LIST_CENTRE = 0.65;

}  // namespace

RewardsPanel::RewardsPanel() : mBG(addNew<KDImage>(BG_REWARDS_PANEL_IMG_NAME)) {
    const auto title = addNew<KDTextfield>(mBG->getWidth() * 0.7, mBG->getHeight() * 0.12,
                                           TextManager::getText("TID_GEN_LEVEL_REWARDS"));
    title->setFontName(KDResourceMng::FONT_STD_GOLD);
    title->setX(centred(mBG->getWidth(), title->getWidth()));
    createGold();
    createList();
}

void RewardsPanel::dispose() {
    // The call that creates the arrows may still be waiting and would add children to a disposed
    // panel. The gold icon's pulse and the arrows' fade belong to the children, so these are
    // cleared one by one.
    Tweens::killDelayedCallsOf(*this);
    for (const auto& child : getChildren()) Tweens::killTweensOf(child);
    Component::dispose();
}

// Icon and number stand on either side of the panel's middle, with a gap of 5 each. With the
// middle at 200 and an icon 60 wide, the icon starts at 135 and the number at 205.
void RewardsPanel::createGold() {
    constexpr double GAP = 5;
    const double middle = mBG->getWidth() / 2;
    mGoldIcon = addNew<KDImage>("gold_icon");
    mGoldIcon->setPosition(middle - GAP - mGoldIcon->getWidth(),
                           mBG->getHeight() * GOLD_CENTRE - mGoldIcon->getHeight() / 2);

    mGoldTextfield =
        addNew<KDTextfield>(middle * 0.7, mGoldIcon->getHeight(), "0", WHITE, KDResourceMng::FONT_STD_TITLE_SIZE * 1.5);
    mGoldTextfield->setHAlign(HAlign::Left);
    mGoldTextfield->setPosition(middle + GAP, mGoldIcon->getY());
}

void RewardsPanel::createList() {
    mScrollableContainer = addNew<ScrollContainer>();
    mScrollableContainer->setLayout({.kind = ItemLayout::Kind::TiledColumns,
                                     .hAlign = HAlign::Center,
                                     .vAlign = VAlign::Center,
                                     .paging = ItemLayout::Paging::Horizontal});
    mScrollableContainer->setSnapToPages(true);
    mScrollableContainer->setVerticalScrollEnabled(false);
    // Keeps the player from scrolling while the first item is being shown off; onHypeOver lifts
    // this.
    mScrollableContainer->setTouchable(false);
    mScrollableContainer->setWidth(mBG->getWidth() * 0.8);
    // A tenth on the left and a width of eight tenths leave the list centred.
    mScrollableContainer->setX(mBG->getWidth() * 0.1);
}

void RewardsPanel::setRewardDef(DefRef<RewardDef> reward) {
    mRewardDef = reward;
    if (!reward) return;
    addCards();
    // After the cards, so the pack is the last page, and the first item to be shown off only if
    // there are no cards.
    addPack();

    const auto& items = mScrollableContainer->getItems();
    if (items.empty()) return;
    // The last item sets the height for the whole list, with a quarter to spare. An item 200 high
    // gives 250; on a panel 600 high the list's centre lies at 390 and its top at 265.
    const double height = items.back()->getHeight() * 1.25;
    mScrollableContainer->setHeight(height);
    mScrollableContainer->setY(mBG->getHeight() * LIST_CENTRE - height / 2);
    // A single item has nowhere to scroll to, so it gets neither scrolling nor arrows.
    mScrollableContainer->setHorizontalScrollEnabled(items.size() > 1);
    if (items.size() > 1) delayedCall(ARROWS_DELAY_SECONDS, this, &RewardsPanel::createArrows);
}

void RewardsPanel::addCards() {
    for (const auto& entry : mRewardDef->getCardsArr()) {
        // Each entry is one text that holds a card's sku and its number of copies.
        const auto [sku, amount] = splitPair(entry);
        const auto tile = make<InfoCard>(InstanceMng::getCardsMng()->createCard(sku), readInteger(amount));
        tile->setParentContainer(mScrollableContainer);
        mScrollableContainer->addItem(tile);
    }
}

void RewardsPanel::addPack() {
    const auto pack = InstanceMng::getPacksDefMng()->getDefBySku(mRewardDef->getPackSku());
    // A reward without a pack adds nothing, and neither does a pack whose cards are not fixed
    // beforehand.
    if (pack && pack->areCardsPredefined()) mScrollableContainer->addItem(make<PackReward>(pack));
}

void RewardsPanel::createArrows() {
    // Side -1 is the left edge of the list and 1 the right. With a panel 500 wide and a list of
    // 400, the arrows stand at 50 and 450. The picture is used as it is on the left and mirrored
    // on the right by the negative scale.
    for (const double side : {-1, 1}) {
        const auto arrow = addNew<KDImage>("reward_arrow");
        arrow->alignPivot();
        arrow->setScaleX(-side);
        arrow->setPosition((mBG->getWidth() + side * mScrollableContainer->getWidth()) / 2,
                           mBG->getHeight() * LIST_CENTRE);
        // The arrows lie over the list's edges and would otherwise catch touches meant for it.
        arrow->setTouchable(false);
        SpecialFX::tweenToAlpha(arrow, ALPHA_HIDDEN);
    }
}

void RewardsPanel::performHypeTransition() {
    SpecialFX::createYoYoZoomTransition(mGoldIcon, 1.25, PULSE_SECONDS, SpecialFX::THERE_AND_BACK,
                                        {this, &RewardsPanel::pulseFirstItem});
    // The count starts together with the icon's pulse; only the first item waits for that pulse to
    // end.
    SpecialFX::createTextfieldAmountTransition(mGoldTextfield, mRewardDef ? mRewardDef->getGold() : 0,
                                               GOLD_COUNT_SECONDS);
}

void RewardsPanel::pulseFirstItem() {
    // Without items the sequence ends here and the list stays closed to touches, having nothing to
    // scroll or tap.
    if (mScrollableContainer->getNumItems() == 0) return;
    SpecialFX::createYoYoZoomTransition(mScrollableContainer->getItems().front(), 1.15, PULSE_SECONDS,
                                        SpecialFX::THERE_AND_BACK, {this, &RewardsPanel::onHypeOver});
}

void RewardsPanel::onHypeOver() {
    // An item is certain to exist, as only pulseFirstItem leads here. Its pivot returns to the
    // corner before the list is validated, and touches are allowed last.
    mScrollableContainer->getItems().front()->setPivot(0, 0);
    mScrollableContainer->validate();
    mScrollableContainer->setTouchable(true);
}

bool RewardsPanel::isAtRest() const {
    return !mScrollableContainer->isScrolling();
}

}  // namespace brackmoor
