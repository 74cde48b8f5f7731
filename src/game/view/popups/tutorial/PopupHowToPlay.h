#pragma once

#include "game/view/popups/tutorial/PopupLesson.h"

namespace brackmoor {

/// The steps of the tutorial as a slideshow. Only the slide on show is in memory.
class PopupHowToPlay : public PopupLesson {
protected:
    void setResourcesToLoad() override;
    void createUI() override;
    void onPopupOpenTransitionOver() override;
    void addButtonsEventListeners() override;
    void removeButtonsEventListeners() override;
    void removeFromStage() override;

private:
    void selectSlide(int slide);
    void showSlide();
    void placeButtons();

    void onPrevious() { turnTo(mSlide - 1); }
    void onNext() { turnTo(mSlide + 1); }
    void turnTo(int slide);
    void onSlideLoaded();

    /// From 1.
    int mSlide = 1;
    Ref<KDButton> mPreviousButton;
    Ref<KDButton> mNextButton;
};

}  // namespace brackmoor
