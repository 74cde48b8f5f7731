#pragma once

#include "game/view/popups/level/PopupLevel.h"

namespace brackmoor {

class KDProgressBar;
class PunctuationItem;

/// What victory and defeat share: the outcome, and the final score counted up along a bar and in its three parts.
class PopupLevelFinished : public PopupLevel {
public:
    using PopupLevel::PopupLevel;

protected:
    std::string getBackgroundName() const override { return "bg_level_end"; }
    void queueResources(Screen& screen) override;
    void removeFromStage() override;

    void createResults(std::string_view topImageName, std::string_view outcomeTextId);
    /// Starts the count, and answers the final score.
    int showScore(bool won);

private:
    void createHeading(std::string_view topImageName, std::string_view outcomeTextId);
    void createCounters(double top);
    void createScoreText();
    void showCount(int score);

    Ref<KDProgressBar> mScoreBar;
    Ref<KDTextfield> mScoreTextfield;
    /// Turns, combat and hit points.
    std::vector<Ref<PunctuationItem>> mCounters;
};

}  // namespace brackmoor
