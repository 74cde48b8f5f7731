#pragma once

#include "game/view/popups/tutorial/PopupLesson.h"

namespace brackmoor {

/// One step of the tutorial, in the middle of a battle. However it is closed, it unlocks the battle.
class PopupTutorial : public PopupLesson {
public:
    /// Starts loading the step.
    void setupPopup(DefRef<TutorialDef> step);

protected:
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void onAnimationStarted() override;
    void removeFromStage() override;

private:
    void speak();
    void pulseCloseButton();
};

}  // namespace brackmoor
