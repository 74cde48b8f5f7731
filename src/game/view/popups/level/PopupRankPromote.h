#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class LevelDef;
class RankDef;
class TouchEvent;

/// Celebrates a promotion: a banner rises from the foot of the screen and reveals the new insignia and its name.
/// A tap then leads on to the results of the level that earned it.
class PopupRankPromote : public PopupStandard {
public:
    PopupRankPromote() : PopupStandard(/*closeButtonActive=*/false) {}

    /// Starts the load.
    void setupPopup(const RankDef& rank, DefRef<LevelDef> levelWon);

protected:
    std::string getBackgroundName() const override { return "bg_promotion"; }
    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void performOpeningTransition(std::optional<KDCoordinate> destination) override;
    void onPopupOpenTransitionOver() override;
    KDCoordinate getClosingPopupCoords() const override;
    void removeFromStage() override;

private:
    Ref<KDImage> addAtCentre(std::string_view textureName);
    void createRibbon();
    void createMessage();
    void turnHalo();

    // The reveal, in order.
    void showInsignia();
    void showRibbon();
    void showMessage();

    void onPanelTouch(TouchEvent& event);
    void showResults();

    DefRef<RankDef> mRankDef;
    DefRef<LevelDef> mLevelDef;
    bool mIntroAnimsOver = false;
    double mRibbonY = 0;
    Ref<KDImage> mHalo;
    Ref<KDImage> mInsignia;
    Ref<Component> mRibbon;
};

}  // namespace brackmoor
