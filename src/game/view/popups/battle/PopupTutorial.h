#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class Clip;
class TutorialDef;

/// One step of the tutorial: a picture with a short film on it, and a soldier who explains it. However it is closed,
/// it unlocks the battle.
class PopupTutorial : public PopupStandard {
public:
    /// The on-demand folder that holds a step's picture and film.
    static std::string getStepFolder(const TutorialDef& step);

    /// Starts loading the step.
    void setupPopup(DefRef<TutorialDef> step);

protected:
    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double dimming) override;
    void onPopupOpenTransitionOver() override;
    void removeFromStage() override;

private:
    void createSpeechPanel();
    void speak();
    void createAnimation();
    void startAnimation();
    void onAnimationComplete();
    void pulseCloseButton();

    DefRef<TutorialDef> mStep;
    Ref<Component> mSpeechPanel;
    Ref<KDTextfield> mSpeechTextfield;
    Ref<Clip> mAnimation;
};

}  // namespace brackmoor
