/*
 * Builds the part of the results popup that does not depend on who won, and animates the score in
 * it. createResults lays out the heading, the bar, the counters and the score text, and has to run
 * before showScore, which fills them. During the count the bar drives the number through
 * showCount, while delayed calls fill the counters one by one. removeFromStage drops the widgets
 * and the bar's resource folder.
 */
#include "game/view/popups/level/PopupLevelFinished.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "game/view/components/indicators/KDProgressBar.h"
#include "game/view/level/PunctuationItem.h"
#include "platform/core/Strings.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

namespace {

constexpr const char* SCORE_BAR_FOLDER = "popups/level_progress_bar";
constexpr double COUNT_SECONDS = 3;
constexpr double COUNTER_INTERVAL_SECONDS = 1;

}  // namespace

void PopupLevelFinished::queueResources(Screen& screen) {
    PopupLevel::queueResources(screen);
    Screen::addResourcesFolderByName(SCORE_BAR_FOLDER);
}

void PopupLevelFinished::createResults(std::string_view topImageName, std::string_view outcomeTextId) {
    createHeading(topImageName, outcomeTextId);
    // The bar is built from the last star threshold. back() needs a list that isn't empty. The
    // counters hang from the bar's lower edge, so the bar has to be placed before they are made.
    mScoreBar = addNew<KDProgressBar>(ScoreMng::getStarThresholds(mLevelDef).back(), "progress_mc_", false);
    centreAt(*mScoreBar, mBox->getHeight() * 0.67);
    createCounters(mScoreBar->getBounds().bottom());
    createScoreText();
}

void PopupLevelFinished::createHeading(std::string_view topImageName, std::string_view outcomeTextId) {
    const Rectangle heading = addTopImage(topImageName)->getBounds();
    // The outcome takes 55% of the image's height and the level title below it 40%. With an image
    // 200 high that is 110 and 80, which leaves 10 free.
    const auto outcome =
        addNew<KDTextfield>(mBox->getWidth(), heading.height * 0.55, toUpperCase(TextManager::getText(outcomeTextId)));
    outcome->setFontName(KDResourceMng::FONT_STD_GOLD);
    outcome->setY(heading.y);

    const auto level = addNew<KDTextfield>(mBox->getWidth(), heading.height * 0.4, getLevelTitle(), WHITE,
                                           KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    level->setY(outcome->getBounds().bottom());
}

void PopupLevelFinished::createCounters(double top) {
    constexpr double GAP = 10;
    const auto row = addNew<Component>();
    for (const char* icon : {"turn_icon", "combat_icon", "life_icon_popup"}) {
        const auto counter = make<PunctuationItem>(icon);
        // The row's width grows with each child, so it gives the next free place. With counters 60
        // wide they land at 0, 70 and 140. The order of the icons must match the points in
        // showScore, which pairs them by index.
        if (!mCounters.empty()) counter->setX(row->getWidth() + GAP);
        row->addChild(counter);
        mCounters.push_back(counter);
    }
    row->setTouchable(false);
    centreAt(*row, top);
}

void PopupLevelFinished::createScoreText() {
    const double width = mBox->getWidth() / 3;
    const int labelSize = KDResourceMng::FONT_STD_SUBTITLE_SIZE;
    const auto label =
        addNew<KDTextfield>(width, labelSize - 5, TextManager::getText("TID_GEN_LEVEL_SCORE") + ": ", WHITE, labelSize);
    centreAt(*label, mBox->getHeight() * 0.462);

    mScoreTextfield = addNew<KDTextfield>(width, KDResourceMng::FONT_STD_TITLE_SIZE, "", SCORE_COLOR);
    centreAt(*mScoreTextfield, label->getBounds().bottom() + 6);
}

// Returns the final score at once, while the display is still counting towards it.
int PopupLevelFinished::showScore(bool won) {
    const auto scores = InstanceMng::getScoreMng();
    const int finalScore = scores->calculateFinalScore(won);
    showCount(0);
    // The bar passes its interim values to showCount, so the bar and the number move together for
    // three seconds.
    mScoreBar->setValueAnimated(finalScore, COUNT_SECONDS, {}, {this, &PopupLevelFinished::showCount});

    const std::array points{scores->getPointsGainedByTurnsLeft(won), scores->getPointsGainedByCombat(),
                            scores->getPointsGainedByHPLeft(won)};
    for (std::size_t part = 0; part < points.size(); ++part) {
        // The counters are filled after 0, 1 and 2 seconds, all within the three seconds of the
        // bar. The lambda keeps its own copy of counter and value, because the loop is long over
        // when it runs.
        delayedCall(static_cast<double>(part) * COUNTER_INTERVAL_SECONDS, this,
                    [counter = mCounters[part], value = points[part]] { counter->setValue(value); });
    }
    return finalScore;
}

void PopupLevelFinished::showCount(int score) {
    mScoreTextfield->setText(std::to_string(score));
}

void PopupLevelFinished::removeFromStage() {
    // An empty list also tells createCounters that the next counter is the first one and stays at
    // x 0.
    mCounters.clear();
    disposeAll(mScoreBar, mScoreTextfield);
    Screen::removeResourcesFromSpecificFolder(SCORE_BAR_FOLDER);
    PopupLevel::removeFromStage();
}

}  // namespace brackmoor
