/*
 * Fills in the creation steps that the base class's init runs, and takes one of two forms by
 * mIsInGameObjective. A tile builds its picture first, then places the done mark and label by the
 * picture's size. A popup line makes neither picture nor box and leaves its label to the base
 * class. Both amount setters lead to refreshProgress, which derives the checked state from the two
 * amounts and, on a tile, writes the count.
 */
#include "game/view/components/ticks/KDObjectiveTick.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/TargetMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {
namespace {

constexpr double ICON_SCALE = 0.85;
constexpr double LABEL_TOP = 5;
// The main tile's sign starts at about 0.65 of its height, so its text, however many lines, stays above that.
constexpr double MAIN_LABEL_SHARE = 0.6;
// A counted tile's verb has the band above the sign.
constexpr double VERB_LABEL_SHARE = 0.25;
constexpr Rgb COLOR_MET = 0x00FF00;
constexpr Rgb COLOR_OPEN = 0xFF0000;

}  // namespace

KDObjectiveTick::KDObjectiveTick(std::string label, bool interactive, bool checked, bool isInfo, bool isInGameObjective,
                                 int kind, std::string sku)
    : KDTick(std::move(label), interactive, checked, isInfo),
      mIsInGameObjective(isInGameObjective),
      mObjType(kind),
      mObjSku(std::move(sku)) {}

bool KDObjectiveTick::isMainObjective() const {
    return mObjType == TargetMng::MAIN_SUBOBJECTIVE;
}

std::string KDObjectiveTick::getIconName() const {
    if (isMainObjective()) {
        return InstanceMng::getTargetMng()->isSurvivalMode() ? "objective_survive" : "objective_defeat";
    }
    // The sku completes the texture name, so each sku used in a tile needs a picture under both
    // its prefix and its own name.
    return (TargetMng::isKillObjective(mObjType) ? "objective_kill_" : "objective_play_") + mObjSku;
}

void KDObjectiveTick::createBG() {
    if (!mIsInGameObjective) return;
    mBG = addNew<KDImage>(getIconName());
    mBG->setScale(ICON_SCALE);
}

void KDObjectiveTick::createTickImage(bool) {
    // A main objective's tile gets no done mark, which is why setChecked tests mTickImage before
    // using it.
    if (!mIsInGameObjective || isMainObjective()) return;
    mTickImage = addNew<KDImage>("objective_completed");
    mTickImage->setPosition(centred(mBG->getWidth(), mTickImage->getWidth()),
                            centred(mBG->getHeight(), mTickImage->getHeight()));
    mTickImage->setVisible(false);
}

void KDObjectiveTick::createLabel(const std::string& text) {
    if (!mIsInGameObjective) return KDTick::createLabel(text);

    // The verb is used just for counted tiles; a main objective shows the text it was given, in a
    // taller field.
    const char* verb = TargetMng::isKillObjective(mObjType) ? "TID_GAMEMODE_BF_KILL" : "TID_GAMEMODE_BF_PLAY";
    mLabelTextfield = addNew<KDTextfield>(
        mBG->getWidth() * 0.9, mBG->getHeight() * (isMainObjective() ? MAIN_LABEL_SHARE : VERB_LABEL_SHARE),
        isMainObjective() ? text : TextManager::getText(verb), WHITE, KDResourceMng::FONT_STD_SMALL_SIZE);
    mLabelTextfield->setPosition(centred(mBG->getWidth(), mLabelTextfield->getWidth()), LABEL_TOP);
}

void KDObjectiveTick::setChecked(bool checked) {
    if (!mIsInGameObjective) return KDTick::setChecked(checked);
    if (mTickImage) mTickImage->setVisible(checked);
}

void KDObjectiveTick::setAmountRequested(int amount) {
    mAmountRequested = amount;
    refreshProgress();
}

void KDObjectiveTick::setCurrentAmount(int amount) {
    // An unchanged amount skips the refresh, so this can be called often at little cost.
    if (std::exchange(mCurrentAmount, amount) != amount) refreshProgress();
}

void KDObjectiveTick::refreshProgress() {
    // Reaching the target is enough: 4 of 5 is open and red, 5 of 5 or 6 of 5 is met and green.
    // Falling below it again takes the mark away.
    const bool met = mCurrentAmount >= mAmountRequested;
    setChecked(met);
    if (!mIsInGameObjective) return;

    // The count is made at the first refresh, as init does not create it. A tile must have been
    // through init by then, because its size and place come from mBG.
    if (!mAmountTextfield) {
        mAmountTextfield =
            addNew<KDTextfield>(mBG->getWidth(), mBG->getHeight() / 4, "", WHITE, KDResourceMng::FONT_STD_DEFAULT_SIZE);
        mAmountTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
        mAmountTextfield->setY(mBG->getHeight() - mAmountTextfield->getHeight() * 1.15);
    }
    mAmountTextfield->setText(fmt::format(" ({}/{})", mCurrentAmount, mAmountRequested));
    mAmountTextfield->setColor(met ? COLOR_MET : COLOR_OPEN);
}

}  // namespace brackmoor
