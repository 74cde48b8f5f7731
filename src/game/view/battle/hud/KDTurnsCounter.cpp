/*
 * Draws a titled panel with one amount and switches that amount between a calm gold state and a
 * red, throbbing one. The style passed to the protected constructor sets the title, the threshold
 * and the size of the throb, so the time counter reuses everything and merely shifts the text
 * field.
 */
#include "game/view/battle/hud/KDTurnsCounter.h"

#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr double TITLE_SHARE = 0.4;
constexpr double TEXT_WIDTH_SHARE = 0.9;
constexpr double THROB_SECONDS = 1;

}  // namespace

KDTurnsCounter::KDTurnsCounter()
    : KDTurnsCounter({.titleId = "TID_GEN_LEVEL_TURNS", .alertBelow = 4, .alertScale = 1.8}) {}

KDTurnsCounter::KDTurnsCounter(const Style& style) : mStyle(style) {
    setTouchable(false);
    const auto panel = addNew<KDImage>("turns_value_panel");
    const double textWidth = panel->getWidth() * TEXT_WIDTH_SHARE;

    const auto title = addNew<KDTextfield>(textWidth, panel->getHeight() * TITLE_SHARE,
                                           toUpperCase(TextManager::getText(style.titleId)), WHITE,
                                           KDResourceMng::FONT_STD_SMALL_SIZE);
    title->setX(centred(panel->getWidth(), textWidth));

    // The amount takes the height the title leaves, 60 of a panel 100 high, and is pivoted at its
    // centre so that the throb grows evenly to all sides.
    mAmountTextfield = addNew<KDTextfield>(textWidth, panel->getHeight() - title->getHeight());
    mAmountTextfield->setFontName(KDResourceMng::FONT_STD_NUM_GOLD);
    mAmountTextfield->alignPivot();
    mAmountTextfield->setPosition(panel->getWidth() / 2, title->getHeight() + mAmountTextfield->getHeight() / 2);
}

void KDTurnsCounter::dispose() {
    Tweens::killTweensOf(mAmountTextfield);
    Component::dispose();
}

void KDTurnsCounter::updateCounterAmount(const std::string& amount) {
    // The threshold itself is still calm: with alertBelow 4, "4" stays gold and "3" turns red.
    // Text that is no number counts as 0 and so as low.
    const bool isLow = amount != NO_AMOUNT && parseInteger(amount).value_or(0) < mStyle.alertBelow;
    mAmountTextfield->setText(amount);
    mAmountTextfield->setFontName(isLow ? KDResourceMng::FONT_STD_RED : KDResourceMng::FONT_STD_NUM_GOLD);

    if (!isLow) {
        Tweens::killTweensOf(mAmountTextfield);
        mAmountTextfield->setScale(1);
    } else if (!Tweens::isTweening(mAmountTextfield)) {
        Tweens::to(mAmountTextfield, THROB_SECONDS,
                   {{Prop::SCALE_X, mStyle.alertScale, 1}, {Prop::SCALE_Y, mStyle.alertScale, 1}},
                   {.repeat = TweenOptions::ENDLESS, .yoyo = true});
    }
}

// Left-aligned, so that the digits do not dance as the seconds go by.
TimeLeftCounter::TimeLeftCounter() : KDTurnsCounter({.titleId = "TID_GEN_TIME", .alertBelow = 11, .alertScale = 1.5}) {
    const double width = getWidth();
    mAmountTextfield->setWidth(width * 0.7);
    mAmountTextfield->setHAlign(HAlign::Left);
    // The pivot set by the base constructor belongs to the old width and must be taken again. In a
    // counter 100 wide the field then spans 19 to 89.
    mAmountTextfield->alignPivot();
    mAmountTextfield->setX(width * 0.54);
}

}  // namespace brackmoor
