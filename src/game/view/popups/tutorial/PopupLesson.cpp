/*
 * Gives the tutorial popups their shared pieces: loading a step's folder, the speech panel, the
 * soldier and the film. A subclass sets a step first, then calls showSpeech, showSoldier and
 * createAnimation when it wants them. The film fades in, plays, pauses and plays again through a
 * chain of callbacks, which removeAnimation breaks. mStep decides both what is shown and which
 * folder is loaded or removed.
 */
#include "game/view/popups/tutorial/PopupLesson.h"

#include <array>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/model/rules/TutorialDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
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
constexpr double ANIMATION_FADE_SECONDS = 2;
constexpr double REPLAY_PAUSE_SECONDS = 1.5;

/// The on-demand folder that holds a step's board and film.
std::string getStepFolder(const TutorialDef& step) {
    // The folder's number is one above the step's index: index 4 asks for number 5.
    return numberedSku("tutorial/tutorial_", step.getIndex() + 1);
}

}  // namespace

// Changes only what the popup refers to; nothing is loaded or redrawn. Remove the old step's
// assets before calling this, because their folder is worked out from mStep.
void PopupLesson::setStep(DefRef<TutorialDef> step) {
    mStep = step;
    mBGName = step->getBGImageName();
}

void PopupLesson::queueStepAssets() const {
    Screen::addResourcesFolderByName(getStepFolder(*mStep));
}

void PopupLesson::removeStepAssets() const {
    Screen::removeResourcesFromSpecificFolder(getStepFolder(*mStep));
}

void PopupLesson::setResourcesToLoad() {
    if (!mStep) return;
    queueStepAssets();
    // The pictures are queued with their folder but later fetched and removed by bare name.
    for (const std::string name : SHARED_PICTURES)
        InstanceMng::getCurrentScreen()->addResourceToLoad("tutorial/" + name, Screen::TYPE_TEXTURE_PNG);
    PopupStandard::setResourcesToLoad();
}

void PopupLesson::createUI() {
    PopupStandard::createUI();
    createSpeechPanel();
}

void PopupLesson::createSpeechPanel() {
    const auto picture = make<KDImage>(TutorialMng::TUTORIAL_PANEL_CONVERSATION_BG_NAME);
    // A picture of 400 by 200 gives a text field of 324 by 164, centred on it.
    mSpeechTextfield = make<KDTextfield>(picture->getWidth() * SPEECH_SHARE.x, picture->getHeight() * SPEECH_SHARE.y,
                                         "", BLACK, KDResourceMng::FONT_STD_DEFAULT_SIZE);
    mSpeechTextfield->setFontName(KDResourceMng::FONT_STD_COMIC);
    mSpeechTextfield->setPosition(centred(picture->getWidth(), mSpeechTextfield->getWidth()),
                                  centred(picture->getHeight(), mSpeechTextfield->getHeight()));

    mSpeechPanel = addNew<Component>();
    mSpeechPanel->addChild(picture);
    mSpeechPanel->addChild(mSpeechTextfield);
    mSpeechPanel->setTouchable(false);
    placeSpeechPanel();
}

void PopupLesson::placeSpeechPanel() {
    // The panel's y is the box's height, so it hangs from the lower edge. It is placed again for
    // each speech, because a new board may have another size.
    mSpeechPanel->setPosition(centred(mBox->getWidth(), mSpeechPanel->getWidth()), mBox->getHeight());
}

void PopupLesson::showSpeech() {
    placeSpeechPanel();
    // A subclass may have hidden the panel until its first words.
    mSpeechPanel->setVisible(true);
    mSpeechTextfield->setText(toUpperCase(mStep->getDesc()));
}

void PopupLesson::performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double /*dimming*/) {
    // The caller's dimming is ignored in favour of the lessons' own.
    PopupStandard::performOnOpenDefaultOps(destination, DIMMING);
}

void PopupLesson::showSoldier(double fadeSeconds, Callback<> onShown) {
    const auto soldier = addNew<KDImage>(TutorialMng::TUTORIAL_SOLDIER_BG_NAME);
    // The stage's far corner in the popup's own coordinates. If that is (900, 600), a soldier of
    // 200 by 300 is placed at (700, 300).
    const Point corner = globalToLocal({stageWidth(), stageHeight()});
    soldier->setPosition(corner.x - soldier->getWidth(), corner.y - soldier->getHeight());
    soldier->setTouchable(false);
    soldier->setAlpha(ALPHA_HIDDEN);
    SpecialFX::tweenToAlpha(soldier, ALPHA_SHOWN, fadeSeconds, SpecialFX::ONCE, std::move(onShown));
}

void PopupLesson::createAnimation() {
    const auto& prefix = mStep->getAnimBGName();
    const auto frames = prefix.empty() ? std::vector<Ref<Texture>>() : Root::assets()->getTextures(prefix);
    // A step without a film still reports a start, so that whatever a subclass hangs on it
    // happens.
    if (frames.empty()) return onAnimationStarted();

    mAnimation = addNew<Clip>(frames, mStep->getFPS());
    // The step gives its position in percent of the board: 25 on a board 600 wide is x 150.
    mAnimation->setPosition(mBox->getWidth() * mStep->getAnimPosX() / 100,
                            mBox->getHeight() * mStep->getAnimPosY() / 100);
    mAnimation->setTouchable(false);
    // Looping is off so that COMPLETE comes after every pass and the pause can be put in between.
    // The clip is held still until the fade is over.
    mAnimation->setLoop(false);
    mAnimation->stop();
    mAnimation->setAlpha(ALPHA_HIDDEN);
    mAnimation->addEventListener(Event::COMPLETE, this, &PopupLesson::onAnimationComplete);
    // The clip is advanced by the scheduler, so removeAnimation has to take it out again.
    FrameScheduler::add(mAnimation);
    SpecialFX::tweenToAlpha(mAnimation, ALPHA_SHOWN, ANIMATION_FADE_SECONDS, SpecialFX::ONCE,
                            {this, &PopupLesson::startAnimation});
}

void PopupLesson::startAnimation() {
    mAnimation->play();
    onAnimationStarted();
}

void PopupLesson::onAnimationComplete() {
    mAnimation->stop();
    delayedCall(REPLAY_PAUSE_SECONDS, this, &PopupLesson::replayAnimation);
}

void PopupLesson::replayAnimation() {
    mAnimation->play();
}

void PopupLesson::removeAnimation() {
    if (!mAnimation) return;
    // The pending replay and the fade's callback both use mAnimation, so they are cancelled before
    // it goes.
    killDelayedCallsTo(this, &PopupLesson::replayAnimation);
    Tweens::killTweensOf(mAnimation);
    FrameScheduler::remove(mAnimation);
    // The member is emptied as the clip is removed, so a second call returns at the top.
    removeChild(std::exchange(mAnimation, nullptr), true);
}

void PopupLesson::removeFromStage() {
    // Delayed calls and tweens end first, since their callbacks would reach into parts that are
    // taken down below.
    Tweens::killDelayedCallsOf(*this);
    for (const auto& child : getChildren()) Tweens::killTweensOf(child);
    removeAnimation();
    disposeAll(mSpeechPanel, mSpeechTextfield);

    for (const auto* name : SHARED_PICTURES) Root::assets()->removeTexture(name);
    removeStepAssets();
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
