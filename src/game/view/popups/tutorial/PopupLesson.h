#pragma once

#include "game/model/rules/DefRef.h"
#include "game/view/popups/PopupStandard.h"

namespace brackmoor {

class Clip;
class TutorialDef;

/// Shows a step of the tutorial: a board with a short film on it, and a soldier whose words stand on a panel below.
/// Subclasses say when each of these appears. Nothing loads until they have set a step.
class PopupLesson : public PopupStandard {
protected:
    /// The step's board becomes the popup's background.
    void setStep(DefRef<TutorialDef> step);

    void queueStepAssets() const;
    void removeStepAssets() const;

    /// Writes the step's text on the speech panel.
    void showSpeech();
    void showSoldier(double fadeSeconds, Callback<> onShown = {});

    /// Fades the step's film in, and then plays it over and over.
    void createAnimation();
    void removeAnimation();

    /// The film has begun to play, or the step has none.
    virtual void onAnimationStarted() {}

    void setResourcesToLoad() override;
    void createUI() override;
    void setupAcceptButton(const std::string&, const std::string&, const std::string&) override {}
    void performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double dimming) override;
    void removeFromStage() override;

    DefRef<TutorialDef> mStep;
    Ref<Component> mSpeechPanel;

private:
    void createSpeechPanel();
    void placeSpeechPanel();
    void startAnimation();
    void onAnimationComplete();
    void replayAnimation();

    Ref<KDTextfield> mSpeechTextfield;
    Ref<Clip> mAnimation;
};

}  // namespace brackmoor
