/*
 * Draws one card of a deck panel and turns touches on it into a removed copy or a zoomed card. A
 * drag goes through push, which moves the row, to letGo, which slides it back or fades it out;
 * finishRemoval then takes the copy from the panel and tells the browser. A tap without a drag
 * loads the large images and shows the card once they have arrived. mIsLeaving marks a removal
 * under way: it shuts out touches and makes finishRemoval act once, whether the fade or the panel
 * calls it.
 */
#include "game/view/decks/editing/CardSlotInfo.h"

#include <algorithm>
#include <ranges>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/controller/battle/SubCategoriesMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/rules/FactionDef.h"
#include "game/model/rules/RarityDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/decks/editing/DeckCardsPanel.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

constexpr std::size_t LONGEST_NAME = 16;
constexpr Rgb COUNT_COLOR = 0xF1E2A7;
constexpr Rgb ATTACHMENT_ABILITY_TINT = 0x00FF00;
constexpr double FOREIGN_ABILITY_ALPHA = 0.35;

// Shares of the plate's height: the name and the count stand on the first line, all else on the second.
constexpr double FIRST_LINE = 0.12;
constexpr double SECOND_LINE = 0.52;

// Shares of the row's width that a swipe must cover to hold the list still, and to take a copy.
constexpr double SWIPE_TO_HOLD_LIST = 0.1;
constexpr double SWIPE_TO_REMOVE = 0.5;

constexpr double SLIDE_BACK_SECONDS = 0.2;
constexpr double FADE_SECONDS = 0.3;

// A name of 16 characters stays whole; one of 17 is cut to its first 15 and three dots.
std::string abbreviate(const std::string& name) {
    return characterCount(name) > LONGEST_NAME ? firstCharacters(name, LONGEST_NAME - 1) + "..." : name;
}

const char* getCategoryIconName(const CardDef& card) {
    if (card.getCategoryIndex() == CategoriesDefMng::CATEGORY_ATTACHMENTS) return "item_icon";
    if (card.getCategoryIndex() == CategoriesDefMng::CATEGORY_ACTIONS) return "order_icon";

    // Only the first subcategory counts. Whatever is neither infantry nor armored gets the air
    // icon, and so does a card whose subcategory has no definition.
    const auto& arms = card.getSubCategorySku();
    const auto arm = InstanceMng::getSubCategoriesDefMng()->getDefBySku(arms.empty() ? "" : arms.front());
    if (arm && arm->getIndex() == SubCategoriesMng::SUBCATEGORY_INFANTRY) return "unit_infantry_icon";
    if (arm && arm->getIndex() == SubCategoriesMng::SUBCATEGORY_ARMORED) return "unit_tank_icon";
    return "unit_air_icon";
}

}  // namespace

CardSlotInfo::CardSlotInfo(const std::string& sku, const Ref<DeckCardsPanel>& panel)
    : mCardDef(InstanceMng::getCardsDefMng()->getDefBySku(sku)), mCardPanelParent(panel) {}

// The icon is made first because plates and texts are placed by its width, but added after them so
// that it is drawn on top.
void CardSlotInfo::init() {
    const auto icon = make<KDImage>(getCategoryIconName(*mCardDef));
    createPlates(icon->getWidth() / 2);
    createTexts(icon->getWidth());
    icon->setY(centred(mRarityBG->getHeight(), icon->getHeight()));
    addChild(icon);
    createBadges(icon->getWidth());

    setName(mCardDef->getSku());
    setUseHandCursor(true);
    addEventListener(TouchEvent::TOUCH, this, &CardSlotInfo::onTouch);
}

// Clearing the flag turns a finishRemoval that still arrives into a no-op, so a disposed row takes
// nothing from the panel.
void CardSlotInfo::dispose() {
    mIsLeaving = false;
    disposeAll(mRarityBG, mAmountTextfield, mTempCard);
    Component::dispose();
}

// Texture numbers start at 1 and have two digits, so index 0 gives rarity_01_slot. A card without
// a faction has only the rarity plate.
void CardSlotInfo::createPlates(double x) {
    mRarityBG = addNew<KDImage>(fmt::format("rarity_{:02}_slot", mCardDef->getRarityDef()->getIndex() + 1));
    mRarityBG->setX(x);
    if (const auto faction = mCardDef->getFactionDef()) {
        const auto plate = addNew<KDImage>(fmt::format("faction_{:02}_slot", faction->getIndex() + 1));
        plate->setPosition(mRarityBG->getBounds().right() - plate->getWidth() - 5,
                           centred(mRarityBG->getHeight(), plate->getHeight()));
    }
}

void CardSlotInfo::createTexts(double iconWidth) {
    const double width = mRarityBG->getWidth();
    const double height = mRarityBG->getHeight();
    const auto name = addNew<KDTextfield>(width * 0.75, height * 0.4, abbreviate(mCardDef->getName()), WHITE,
                                          KDResourceMng::FONT_STD_SMALL_SIZE);
    name->setHAlign(HAlign::Left);
    name->setPosition(iconWidth, height * FIRST_LINE);

    // Both figures are right-aligned and end just inside the plate: with a plate 300 wide and an
    // icon 40 wide, the box runs from 16 to 310 and the plate from 20 to 320.
    const auto addFigures = [&](double line, double lineHeight, Rgb color) {
        auto field =
            addNew<KDTextfield>(width * 0.98, height * lineHeight, "", color, KDResourceMng::FONT_STD_SEMI_SMALL_SIZE);
        field->setHAlign(HAlign::Right);
        field->setPosition(iconWidth / 2.5, height * line);
        return field;
    };
    mAmountTextfield = addFigures(FIRST_LINE, 0.4, COUNT_COLOR);
    if (mCardDef->getCategoryIndex() == CategoriesDefMng::CATEGORY_ACTIONS) return;

    const auto stats = addFigures(SECOND_LINE, 0.35, WHITE);
    stats->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    stats->setText(fmt::format("{}/{}", mCardDef->getDamage(), mCardDef->getDefense()));
}

void CardSlotInfo::createBadges(double x) {
    // Each badge moves x on by its own width, so the badges stand side by side in the order of the
    // calls. A tall one is lifted to stay on the plate: on a plate 50 high the second line is at
    // 26, but a badge of 30 goes to 20.
    const auto addBadge = [&](const std::string& textureName) {
        auto badge = addNew<KDImage>(textureName);
        badge->setPosition(x,
                           std::min(mRarityBG->getHeight() * SECOND_LINE, mRarityBG->getHeight() - badge->getHeight()));
        x += badge->getWidth();
        return badge;
    };
    if (mCardDef.as<UnitDef>() && mCardDef->getUpgradeCost() > 0) {
        addBadge(PROMOTION_COST_IMG_NAME_PREFIX + std::to_string(mCardDef->getUpgradeCost()));
    }

    const auto& abilities = mCardDef->getAbilities();
    for (const auto& sku : std::views::reverse(abilities)) {
        const auto ability = InstanceMng::getAbilitiesDefMng()->getDefBySku(sku);
        if (!ability || ability->getBGImageName().empty()) continue;
        const auto icon = addBadge(ability->getBGImageName());
        const auto& faction = ability->getFactionSku();
        if (!faction.empty() && faction != mCardDef->getFactionSku()) icon->setAlpha(FOREIGN_ABILITY_ALPHA);
        if (mCardDef->getCategoryIndex() == CategoriesDefMng::CATEGORY_ATTACHMENTS) {
            icon->setColor(ATTACHMENT_ABILITY_TINT);
        }
    }
}

void CardSlotInfo::setCardAmount(int amount) {
    mCardAmount = amount;
    mAmountTextfield->setText(fmt::format("x{}", amount));
}

void CardSlotInfo::fadeIn(double seconds) {
    setAlpha(ALPHA_HIDDEN);
    setTouchable(false);
    Tweens::to(this, seconds, {{Prop::ALPHA, ALPHA_SHOWN}},
               {.delay = seconds, .onComplete = {this, [this] { setTouchable(true); }}});
}

// Swiping

void CardSlotInfo::onTouch(TouchEvent& event) {
    if (mIsLeaving) return;
    setAlpha(event.isHovering(this) ? HOVER_ALPHA : 1);
    if (const auto touch = event.getTouch(this, TouchPhase::Moved)) push(touch->getMovement(*getParent()).x);

    // A touch that has moved goes to letGo, even a vertical one that left the row in its place,
    // and so does not zoom the card.
    if (mIsMoving && event.getTouch(this, TouchPhase::Ended)) {
        letGo(/*mayRemove=*/event.isSingleTap(this));
    } else if (event.isSingleTap(this) && !Root::assets()->isLoading()) {
        loadZoom();
    }
}

// The first movement stops a slide back that is still running. The row follows the finger to the
// left only; a movement to the right is ignored, so it does not undo the swipe. In a row 300 wide
// the list stops scrolling once the row has gone 30 to the left.
void CardSlotInfo::push(double distance) {
    if (!std::exchange(mIsMoving, true)) Tweens::killTweensOf(this);
    if (distance < 0) setX(getX() + distance);

    if (mScrollBlocked || getX() > -getWidth() * SWIPE_TO_HOLD_LIST) return;
    mScrollBlocked = true;
    mCardPanelParent->getScrollableContainer()->stopScrolling();
}

// For a row 300 wide, x must be -150 or less to remove a copy; -149 slides back. A panel that has
// closed gives nothing back, as its tally is already cleared.
void CardSlotInfo::letGo(bool mayRemove) {
    mIsMoving = mScrollBlocked = false;
    if (!mayRemove || !mCardPanelParent->isOpen() || getX() > -getWidth() * SWIPE_TO_REMOVE) {
        Tweens::to(this, SLIDE_BACK_SECONDS, {{Prop::X, 0}});
        return;
    }
    mIsLeaving = true;
    setTouchable(false);
    SpecialFX::tweenToAlpha(this, ALPHA_HIDDEN, FADE_SECONDS, SpecialFX::ONCE, {this, &CardSlotInfo::finishRemoval});
}

// The row is put back in place before the panel hears of the removal, since it stays in the list
// as long as other copies remain.
void CardSlotInfo::finishRemoval() {
    if (!std::exchange(mIsLeaving, false)) return;
    Tweens::killTweensOf(this);
    setX(0);
    setTouchable(true);
    SpecialFX::tweenToAlpha(this, ALPHA_SHOWN, FADE_SECONDS, SpecialFX::ONCE);

    mCardPanelParent->removeCardInfoFromCatalog(mCardDef->getSku(), 1);
    KDDeckBuilderScreen::current()->getBrowser()->onCopiesMoved(mCardDef->getSku());
}

// Zooming

void CardSlotInfo::loadZoom() {
    const auto screen = KDDeckBuilderScreen::current();
    screen->showLoadingIcon(true, true);
    InstanceMng::getResourcesMng()->loadCardImagesByCardDef(mCardDef, /*withXL=*/true);
    screen->loadAssets({this, &CardSlotInfo::zoom});
}

void CardSlotInfo::zoom() {
    const auto screen = KDDeckBuilderScreen::current();
    // The icon goes first, so it does not stay behind when the row has left the stage.
    screen->showLoadingIcon(false, true);
    if (!isOnStage()) return;  // the panel closed meanwhile

    if (!mTempCard) {
        mTempCard = InstanceMng::getCardsMng()->createCard(mCardDef->getSku());
        mTempCard->setIsInfoCard(true);
    }
    screen->setSelectedCard(mTempCard);
    SpecialFX::zoomIn(mTempCard);
}

}  // namespace brackmoor
