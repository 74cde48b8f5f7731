/*
 * Plays one step as a fixed sequence laid over a battle. When the popup has opened, the soldier
 * fades in; then the speech panel slides down and the film starts; at last the close button begins
 * to pulse. Each stage is started by the end of the one before, and removal at any point gives the
 * battle its controls back.
 */
#include "game/view/popups/tutorial/PopupTutorial.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {
namespace {

constexpr double SOLDIER_FADE_SECONDS = 0.5;
constexpr double SPEECH_SLIDE_SECONDS = 1;
constexpr double PULSE_DELAY_SECONDS = 1.5;

}  // namespace

void PopupTutorial::setupPopup(DefRef<TutorialDef> step) {
    setStep(step);
    InstanceMng::getCurrentScreen()->addResourceToLoad(std::string("misc/") + Constants::SOUND_PANEL_DOWN,
                                                       Screen::TYPE_AUDIO);
    setResourcesToLoad();
}

void PopupTutorial::createUI() {
    PopupLesson::createUI();
    mSpeechPanel->setVisible(false);
    // Index 0 is behind all other children, which lets the panel emerge from behind the box in
    // speak.
    addChildAt(mSpeechPanel, 0);
}

void PopupTutorial::onPopupOpenTransitionOver() {
    if (mClosed) return;
    PopupLesson::onPopupOpenTransitionOver();
    // It has slipped in between a surrender and its results.
    if (const auto engine = InstanceMng::getBattleEngine(); engine && engine->isBattleOver()) return closePopup();
    showSoldier(SOLDIER_FADE_SECONDS, {this, &PopupTutorial::speak});
}

// The panel slides out from behind the box.
void PopupTutorial::speak() {
    showSpeech();
    // Read after showSpeech, which puts the panel in its final place. If that is y 500 and the
    // panel is 120 high, it starts at 380 and slides down.
    const auto restingPlace = mSpeechPanel->getVisualComponentCoords();
    mSpeechPanel->setY(restingPlace.getY() - mSpeechPanel->getHeight());
    SpecialFX::createTransition(mSpeechPanel, restingPlace, SPEECH_SLIDE_SECONDS);
    createAnimation();
    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
}

void PopupTutorial::onAnimationStarted() {
    // This also runs for a step without a film, so the button pulses there too.
    delayedCall(PULSE_DELAY_SECONDS, this, &PopupTutorial::pulseCloseButton);
}

void PopupTutorial::pulseCloseButton() {
    mCloseButton->setScale(1);
    SpecialFX::createYoYoZoomTransition(mCloseButton, 1.3, 1, SpecialFX::ENDLESS, {}, false);
}

void PopupTutorial::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::TUTORIAL_POPUP_NAME);
    PopupLesson::removeFromStage();
    // The cast gives null when the current screen is not a battle, and then there is nothing to
    // unlock.
    if (const auto screen = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) screen->lockUI(false);
}

}  // namespace brackmoor
