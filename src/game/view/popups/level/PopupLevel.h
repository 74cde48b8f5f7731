#pragma once

#include <string>
#include <vector>

#include "game/model/rules/DefRef.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class LevelDef;
class Screen;
class SocialScoresDock;

/// What the popups before and after a campaign battle share: the level, a picture across the top, the objectives and
/// the friends' scores. They load only once they are set up, and are built anew for every opening.
class PopupLevel : public PopupStandard {
public:
    using PopupStandard::PopupStandard;

    /// None on a popup that shows no friends' scores.
    const Ref<SocialScoresDock>& getSocialScores() const { return mSocialScores; }
    /// Fetches the friends' scores again.
    void requestSocialBarInfo();
    void onConnectionChange() override;

protected:
    /// Between the panel and a side panel on its right.
    static constexpr double SIDE_PANEL_GAP = 5;
    static constexpr double SIDE_PANEL_SLIDE_SECONDS = 0.5;
    static constexpr unsigned SCORE_COLOR = 0xC0C0C0;

    /// Starts the load.
    void setLevel(DefRef<LevelDef> level);

    /// The pictures that the popup needs besides its panel. They are loaded for it and freed with it.
    virtual std::vector<std::string> getPopupTextures() const = 0;
    virtual void queueResources(Screen& screen);
    void setResourcesToLoad() final;
    void performOpeningTransition(std::optional<KDCoordinate> destination) override;
    void removeFromStage() override;

    Ref<KDImage> addTopImage(std::string_view textureName);
    std::string getLevelTitle() const;
    /// After a battle, those that it met are green.
    Ref<Component> addObjectives(bool isBriefing, double maxWidth);
    void centreAt(DisplayObject& part, double y) const;

    DefRef<LevelDef> mLevelDef;
    Ref<SocialScoresDock> mSocialScores;

private:
    bool mIsSetUp = false;
};

}  // namespace brackmoor
