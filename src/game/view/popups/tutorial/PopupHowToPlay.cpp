/*
 * Pages through the tutorial's steps, loading one slide at a time. The first slide goes through
 * the normal loading of a popup; later ones go through turnTo, which clears the old film and
 * assets and loads the next folder, and onSlideLoaded, which restores the board. Both paths end in
 * showSlide. mSlide and the step held by the base class change together in selectSlide.
 */
#include "game/view/popups/tutorial/PopupHowToPlay.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr double SOLDIER_FADE_SECONDS = 2;
constexpr double LOADING_ALPHA = 0.25;

}  // namespace

void PopupHowToPlay::selectSlide(int slide) {
    mSlide = slide;
    setStep(InstanceMng::getTutorialDefMng()->getTutorialDefByIndex(slide));
}

void PopupHowToPlay::setResourcesToLoad() {
    // A step must be set before the base class runs, since it loads nothing without one.
    selectSlide(1);
    PopupLesson::setResourcesToLoad();
}

void PopupHowToPlay::createUI() {
    PopupLesson::createUI();
    mPreviousButton = addNew<KDButton>(Root::assets()->getTexture(Constants::PREV_BUTTON_NAME));
    mNextButton = addNew<KDButton>(Root::assets()->getTexture(Constants::NEXT_BUTTON_NAME));
    showSlide();
}

void PopupHowToPlay::showSlide() {
    showSpeech();
    createAnimation();
    placeButtons();
    // These limits are what keeps turnTo in range, as it does not check its argument: with five
    // steps, the first button is off on slide 1 and the second on slide 5.
    mPreviousButton->setEnabled(mSlide > 1);
    mNextButton->setEnabled(mSlide < InstanceMng::getTutorialDefMng()->getDefsAmount());
}

// They go in front of the film, which may reach the board's edge.
void PopupHowToPlay::placeButtons() {
    const double width = mBox->getWidth();
    // On a box 600 wide the general case gives x 60 and 540.
    const double inset = Utils::isIphone() ? mNextButton->getWidth() / 2 : width * 0.1;
    mPreviousButton->setPosition(inset, mBox->getHeight());
    mNextButton->setPosition(width - inset, mBox->getHeight());
    mCloseButton->setPosition(width - mCloseButton->getWidth() / 2, mCloseButton->getHeight() / 2);
    for (const auto& button : {mPreviousButton, mNextButton, mCloseButton}) addChild(button);
}

void PopupHowToPlay::onPopupOpenTransitionOver() {
    // The popup can be closed while it is still opening.
    if (!mClosed) showSoldier(SOLDIER_FADE_SECONDS);
}

void PopupHowToPlay::addButtonsEventListeners() {
    PopupLesson::addButtonsEventListeners();
    mPreviousButton->addEventListener(Event::TRIGGERED, this, &PopupHowToPlay::onPrevious);
    mNextButton->addEventListener(Event::TRIGGERED, this, &PopupHowToPlay::onNext);
}

void PopupHowToPlay::removeButtonsEventListeners() {
    PopupLesson::removeButtonsEventListeners();
    if (mPreviousButton) mPreviousButton->removeEventListener(Event::TRIGGERED, this, &PopupHowToPlay::onPrevious);
    if (mNextButton) mNextButton->removeEventListener(Event::TRIGGERED, this, &PopupHowToPlay::onNext);
}

void PopupHowToPlay::turnTo(int slide) {
    // Both stay off until showSlide, so a second turn cannot start during the load.
    mPreviousButton->setEnabled(false);
    mNextButton->setEnabled(false);
    removeAnimation();
    // The box lets go of the slide's board before removeStepAssets frees it.
    mBox->setTexture(Root::assets()->getTexture(Constants::STD_POPUP_BG_NAME));
    mBox->setAlpha(LOADING_ALPHA);
    // The folder is found from the current step, so this must precede selectSlide.
    removeStepAssets();

    const auto screen = InstanceMng::getCurrentScreen();
    screen->showLoadingIcon(true, true);
    selectSlide(slide);
    queueStepAssets();
    screen->loadAssets({this, &PopupHowToPlay::onSlideLoaded});
}

void PopupHowToPlay::onSlideLoaded() {
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, true);
    // The popup closed during the load, so what has just arrived is dropped here.
    if (mClosed) return removeStepAssets();

    mBox->setTexture(Root::assets()->getTexture(mBGName));
    // showSlide measures from the box, so the new board's size must be in place first.
    mBox->readjustSize();
    mBox->setAlpha(ALPHA_SHOWN);
    showSlide();
}

void PopupHowToPlay::removeFromStage() {
    disposeAll(mPreviousButton, mNextButton);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::HOW_TO_PLAY_POPUP_NAME);
    PopupLesson::removeFromStage();
}

}  // namespace brackmoor
