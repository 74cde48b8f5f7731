/*
 * Lays three stars out in a row, centred on a common line, and lights them one after another. The
 * lighting runs through delayed calls bound to the single stars, so dispose cancels them star by
 * star before the base class takes the row down.
 */
#include "game/view/level/StarRow.h"

#include "game/controller/battle/ScoreMng.h"
#include "game/view/components/Look.h"
#include "game/view/components/ticks/KDPopupStar.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

StarRow::StarRow(DefRef<LevelDef> level, double outerScale, double middleScale) : mLevelDef(level) {
    constexpr double GAP = 10;
    for (const double scale : {outerScale, middleScale, outerScale}) mStars.push_back(addNew<KDPopupStar>(scale));

    const double height = getHeight();
    double x = 0;
    for (const auto& star : mStars) {
        star->setPosition(x, centred(height, star->getHeight()));
        x += star->getWidth() + GAP;
    }
    setTouchable(false);
}

void StarRow::dispose() {
    for (const auto& star : std::exchange(mStars, {})) Tweens::killDelayedCallsOf(*star);
    Component::dispose();
}

void StarRow::lightUp(int score, double interval) {
    const auto thresholds = ScoreMng::getStarThresholds(mLevelDef);
    int earned = 0;
    for (std::size_t star = 0; star < mStars.size(); ++star) {
        // Only earned stars advance the delay: with an interval of 0.5 and two thresholds reached,
        // they light after 0.5 and 1 second.
        if (score >= thresholds[star]) delayedCall(++earned * interval, mStars[star], &KDPopupStar::turnOnStar);
    }
}

}  // namespace brackmoor
