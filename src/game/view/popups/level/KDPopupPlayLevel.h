#pragma once

#include "game/view/popups/level/PopupLevel.h"

namespace brackmoor {

class DeckSelectorMini;
class LevelBriefing;
class StarRow;

/// The gate of every campaign battle: the level's orders and objectives, its boosts, the choice of deck and, for a
/// level won before, the best score. OK starts the battle from the map, or restarts the one that was just lost.
class KDPopupPlayLevel : public PopupLevel {
public:
    void setupPopup(const LevelDef& level) { setLevel(level); }
    void hideTemporarily(Callback<> then) override;

protected:
    std::string getBackgroundName() const override { return "bg_level_start"; }
    std::vector<std::string> getPopupTextures() const override;
    void queueResources(Screen& screen) override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAccept(Event& event) override;
    void onClose(Event& event) override;
    void removeFromStage() override;

private:
    void createHeading();
    void createBestScore(const Rectangle& heading);
    void onScoreShown(int best);
    void createBriefing();
    void createBoosts();
    void prepareDeck();

    void slideInSocialScores();
    void hideCompanions();
    void killDecoFX();
    void leave(Event& event, Callback<> then);
    void onAcceptPerformActions();

    Ref<LevelBriefing> mBriefing;
    Ref<DeckSelectorMini> mDeckSelector;
    Ref<KDTextfield> mBestScoreTextfield;
    Ref<StarRow> mStars;
};

}  // namespace brackmoor
