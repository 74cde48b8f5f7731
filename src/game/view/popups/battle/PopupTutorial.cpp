/*
 * Presents one tutorial step as a chain of timed effects: the soldier fades in, the speech panel
 * slides down, the film fades in and plays, and the close button starts to pulse. Each stage is
 * started by the one before it through a tween's callback, a direct call or a delayed call, so
 * closing midway has to cancel what is pending, which removeFromStage does. setupPopup must come
 * first, because the loading, the texts and the clean-up all read the step.
 */
#include "game/view/popups/battle/PopupTutorial.h"

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/TutorialDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/core/Strings.h"
#include "platform/display/Clip.h"
#include "platform/display/FrameScheduler.h"

namespace brackmoor {
namespace {

constexpr std::array SHARED_PICTURES{TutorialMng::TUTORIAL_PANEL_CONVERSATION_BG_NAME,
                                     TutorialMng::TUTORIAL_SOLDIER_BG_NAME};

/// Of the balloon's picture. A long speech shrinks to fit.
constexpr Point SPEECH_SHARE{0.81, 0.82};

constexpr double DIMMING = 0.85;
constexpr double SOLDIER_FADE_SECONDS = 0.5;
constexpr double SPEECH_SLIDE_SECONDS = 1;
constexpr double ANIMATION_FADE_SECONDS = 2;
constexpr double REPLAY_PAUSE_SECONDS = 1.5;
constexpr double PULSE_DELAY_SECONDS = 1.5;

}  // namespace

std::string PopupTutorial::getStepFolder(const TutorialDef& step) {
    // Folder numbers run one ahead of the step's index: index 0 uses number 1.
    return numberedSku("tutorial/tutorial_", step.getIndex() + 1);
}

void PopupTutorial::setupPopup(DefRef<TutorialDef> step) {
    mStep = step;
    mBGName = step->getBGImageName();
    // Called after the step is stored, since setResourcesToLoad returns at once without one.
    setResourcesToLoad();
}

void PopupTutorial::setResourcesToLoad() {
    if (!mStep) return;
    const auto screen = InstanceMng::getCurrentScreen();
    Screen::addResourcesFolderByName(getStepFolder(*mStep));
    screen->addResourceToLoad(std::string("misc/") + Constants::SOUND_PANEL_DOWN, Screen::TYPE_AUDIO);
    for (const std::string name : SHARED_PICTURES)
        screen->addResourceToLoad("tutorial/" + name, Screen::TYPE_TEXTURE_PNG);
    PopupStandard::setResourcesToLoad();
}

void PopupTutorial::createUI() {
    PopupStandard::createUI();
    createSpeechPanel();
}

void PopupTutorial::createSpeechPanel() {
    const auto picture = make<KDImage>(TutorialMng::TUTORIAL_PANEL_CONVERSATION_BG_NAME);
    // The field starts empty and is filled in speak. On a balloon of 400 by 200 it measures 324 by
    // 164.
    mSpeechTextfield = make<KDTextfield>(picture->getWidth() * SPEECH_SHARE.x, picture->getHeight() * SPEECH_SHARE.y,
                                         "", BLACK, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mSpeechTextfield->setFontName(KDResourceMng::FONT_STD_COMIC);
    mSpeechTextfield->setPosition(centred(picture->getWidth(), mSpeechTextfield->getWidth()),
                                  centred(picture->getHeight(), mSpeechTextfield->getHeight()));

    mSpeechPanel = make<Component>();
    mSpeechPanel->addChild(picture);
    mSpeechPanel->addChild(mSpeechTextfield);
    // The resting place has the panel's top on the lower edge of the box. speak reads it back as
    // the target of the slide.
    mSpeechPanel->setPosition(centred(mBox->getWidth(), picture->getWidth()), mBox->getHeight());
    mSpeechPanel->setTouchable(false);
    mSpeechPanel->setVisible(false);
    // Index 0 puts the panel behind the box, which covers it at the start of the slide.
    addChildAt(mSpeechPanel, 0);
}

void PopupTutorial::performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double /*dimming*/) {
    // Replaces the caller's dimming with the tutorial's own.
    PopupStandard::performOnOpenDefaultOps(destination, DIMMING);
}

void PopupTutorial::onPopupOpenTransitionOver() {
    // A popup that was closed while still opening must not start the chain of effects.
    if (mClosed) return;
    PopupStandard::onPopupOpenTransitionOver();
    // It has slipped in between a surrender and its results.
    if (const auto engine = InstanceMng::getBattleEngine(); engine && engine->isBattleOver()) return closePopup();

    const auto soldier = addNew<KDImage>(TutorialMng::TUTORIAL_SOLDIER_BG_NAME);
    // The soldier is a child of the popup, so the stage's bottom right corner is converted to the
    // popup's coordinates before his size is taken off.
    const Point corner = globalToLocal({stageWidth(), stageHeight()});
    soldier->setPosition(corner.x - soldier->getWidth(), corner.y - soldier->getHeight());
    soldier->setTouchable(false);
    soldier->setAlpha(ALPHA_HIDDEN);
    SpecialFX::tweenToAlpha(soldier, ALPHA_SHOWN, SOLDIER_FADE_SECONDS, SpecialFX::ONCE, {this, &PopupTutorial::speak});
}

// The panel slides out from behind the box.
void PopupTutorial::speak() {
    // Read before the panel is moved, because it is where the slide ends. A panel 150 high that
    // rests at y = 400 starts at 250.
    const auto restingPlace = mSpeechPanel->getVisualComponentCoords();
    mSpeechPanel->setY(restingPlace.getY() - mSpeechPanel->getHeight());
    mSpeechPanel->setVisible(true);
    SpecialFX::createTransition(mSpeechPanel, restingPlace, SPEECH_SLIDE_SECONDS);
    mSpeechTextfield->setText(toUpperCase(mStep->getDesc()));
    createAnimation();
    SoundManager::getInstance().playSound(Constants::SOUND_PANEL_DOWN, SoundManager::TYPE_SFX);
}

void PopupTutorial::createAnimation() {
    const auto& prefix = mStep->getAnimBGName();
    const auto frames = prefix.empty() ? std::vector<Ref<Texture>>() : Root::assets()->getTextures(prefix);
    // A step without a film skips the fade, but still goes through startAnimation so that the
    // close button gets its pulse.
    if (frames.empty()) return startAnimation();

    mAnimation = addNew<Clip>(frames, mStep->getFPS());
    // The step gives its positions in percent of the box: 50 on a box 600 wide puts the clip at x
    // = 300.
    mAnimation->setPosition(mBox->getWidth() * mStep->getAnimPosX() / 100,
                            mBox->getHeight() * mStep->getAnimPosY() / 100);
    mAnimation->setTouchable(false);
    // Looping is off so that the end of a run reaches onAnimationComplete, which puts a pause
    // before the next one. The clip also stays stopped until its fade is over.
    mAnimation->setLoop(false);
    mAnimation->stop();
    mAnimation->setAlpha(ALPHA_HIDDEN);
    mAnimation->addEventListener(Event::COMPLETE, this, &PopupTutorial::onAnimationComplete);
    FrameScheduler::add(mAnimation);
    SpecialFX::tweenToAlpha(mAnimation, ALPHA_SHOWN, ANIMATION_FADE_SECONDS, SpecialFX::ONCE,
                            {this, &PopupTutorial::startAnimation});
}

void PopupTutorial::startAnimation() {
    // There is no clip when the step has no frames; the pulse is scheduled either way.
    if (mAnimation) mAnimation->play();
    delayedCall(PULSE_DELAY_SECONDS, this, &PopupTutorial::pulseCloseButton);
}

void PopupTutorial::onAnimationComplete() {
    mAnimation->stop();
    // The delayed call is bound to the popup, so removeFromStage can cancel it before the clip is
    // disposed of.
    delayedCall(REPLAY_PAUSE_SECONDS, this, [this] { mAnimation->play(); });
}

void PopupTutorial::pulseCloseButton() {
    // Starts the endless zoom between 1 and 1.3 from the normal size, whatever scale the button
    // had.
    mCloseButton->setScale(1);
    SpecialFX::createYoYoZoomTransition(mCloseButton, 1.3, 1, SpecialFX::ENDLESS, {}, false);
}

void PopupTutorial::removeFromStage() {
    // Delayed calls and tweens go before the objects they work on: a replay still pending would
    // otherwise call play on a clip that is gone.
    Tweens::killDelayedCallsOf(*this);
    for (const auto& child : getChildren()) Tweens::killTweensOf(child);
    disposeAll(mAnimation, mSpeechPanel, mSpeechTextfield);

    for (const auto* name : SHARED_PICTURES) Root::assets()->removeTexture(name);
    // Needs the step once more, to name the same folder that setResourcesToLoad asked for.
    Screen::removeResourcesFromSpecificFolder(getStepFolder(*mStep));
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::TUTORIAL_POPUP_NAME);
    PopupStandard::removeFromStage();

    if (const auto screen = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) screen->lockUI(false);
}

}  // namespace brackmoor
