#pragma once

#include "game/model/rules/DefRef.h"
#include "platform/core/Object.h"

namespace brackmoor {

class LevelDef;
class Screen;
class SocialScoresBar;

/// Keeps the friends' scores bar for a level's popup. The bar is no child of the popup: it slides up from the foot of
/// the screen, and the popup makes room for it.
class SocialScoresDock : public Object {
public:
    static void queueResources(Screen& screen);

    /// Builds the bar, hidden.
    explicit SocialScoresDock(DefRef<LevelDef> level);
    /// Also frees the bar's textures.
    void dispose() override;

    /// How much higher than usual the popup opens.
    double getPopupLift() const { return mBarHeight / 3; }

    /// Ends by asking for the scores.
    void slideIn();
    void hide();
    void requestScores();
    void refreshLivesSent();
    void onConnectionChange();
    void cancelPortraitDownloads();
    /// The popup is closing: scores that still arrive are dropped.
    void close();

private:
    Ref<SocialScoresBar> mBar;
    double mBarHeight;
};

}  // namespace brackmoor
