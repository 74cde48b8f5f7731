/*
 * Takes a popup through loading, opening, stepping aside and closing, each stage started by the
 * callback of the one before. init() starts the load, notifyAssetsLoaded() builds the panel and
 * calls openPopup(), and a delayed call puts it on the stage. Closing ends in removeFromStage(),
 * which resets the flags so that the same object can load again. The popup manager is the shared
 * state: what it knows as shown or parked decides whether the screen stays dimmed and what opens
 * next.
 */
#include "game/view/popups/Popup.h"

#include <cmath>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Stage.h"

namespace brackmoor {
namespace {

constexpr double SLIDE_IN_SECONDS = 0.5;
constexpr double SLIDE_OUT_SECONDS = 0.4;
constexpr double STEP_ASIDE_SECONDS = 0.25;
constexpr double MAP_HIDING_SECONDS = 0.3;
constexpr double ON_CLOSED_DELAY_SECONDS = 0.2;

bool isMap(const Ref<Screen>& screen) {
    return screen && screen->getScreenName() == Constants::MAP_SCREEN_NAME;
}

// An opening refused for a track that happens to be loading would never be replayed behind a popup that stands aside.
void callOnceAssetsAreIdle(const Callback<>& call) {
    if (!Root::assets()->isLoading()) return call();
    // Tries again by a new delayed call instead of looping here, since the load could not finish
    // while this function held the thread.
    delayedCall(0, [call] { callOnceAssetsAreIdle(call); });
}

}  // namespace

void Popup::init() {
    // Set before the load, because setResourcesToLoad() may build the popup before it returns.
    // performOnOpenDefaultOps() clears it.
    InstanceMng::getPopupMng()->setPopupIsLoading(true);
    mBGName = getBackgroundName();
    setResourcesToLoad();
}

std::string Popup::getBackgroundName() const {
    return Constants::STD_POPUP_BG_NAME;
}

void Popup::setResourcesToLoad() {
    const auto screen = InstanceMng::getCurrentScreen();
    // Without a screen neither flag is set, so a later openPopup() tries the load again.
    if (!screen) return;

    mLoadingResources = true;
    screen->showLoadingIcon(true, true);
    screen->addResourceToLoad("popups/" + mBGName, Screen::TYPE_TEXTURE_PNG);
    screen->loadAssets({this, &Popup::notifyAssetsLoaded});
}

void Popup::notifyAssetsLoaded() {
    // Must precede the two calls below: openPopup() would otherwise start another load, and
    // PopupStandard makes its text field only when this is set.
    mFullyLoaded = true;
    mLoadingResources = false;
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->showLoadingIcon(false, true);
    createUI();
    openPopup(mCoordToOpen);
}

void Popup::createUI() {
    createBackground(mBGName);
    addChild(mBox);
}

void Popup::createBackground(const std::string& name) {
    mBox = make<KDImage>(name);
}

// A loaded popup is scheduled, and an unloaded one remembers its destination and starts to load. A
// call made during a load is dropped with its destination, as the end of the load opens the popup
// anyway.
void Popup::openPopup(std::optional<KDCoordinate> destination) {
    if (mFullyLoaded) {
        const auto screen = InstanceMng::getCurrentScreen();
        if (isMap(screen)) screen->make3DSceneVisible(false);
        // On the map this leaves 0.3 seconds for the 3D scene to go. Elsewhere the delay is zero,
        // but the opening can still be cancelled until it runs.
        delayedCall(isMap(screen) ? MAP_HIDING_SECONDS : 0, this, &Popup::performOnOpenDefaultOps, destination,
                    DEFAULT_DIMMING)
            ->setOnKilled({this, &Popup::giveUpOpening});
    } else if (!mLoadingResources) {
        mCoordToOpen = destination;
        setResourcesToLoad();
    }
}

// The end of a battle or of a screen cancels all delayed calls, and with them an opening that was about to happen.
void Popup::giveUpOpening() {
    // A popup that is already on the stage has mClosed false and is left alone.
    if (mClosed) InstanceMng::getPopupMng()->abandonPopup(this);
}

void Popup::performOnOpenDefaultOps(std::optional<KDCoordinate> destination, double dimming) {
    const auto manager = InstanceMng::getPopupMng();
    // A second opening of a popup on show stops here. One that the manager also lists as parked is
    // let through, so that it can slide back in.
    const bool alreadyOpen = manager->getPopupShown() == this && manager->getPopupInBackground() != this;
    if (alreadyOpen || !mFullyLoaded) return;

    if (const auto screen = InstanceMng::getCurrentScreen()) screen->createTranslucentBG(true, dimming);
    addButtonsEventListeners();
    // The height is set anew because the default destination keeps getY(), and hideTemporarily()
    // leaves the popup above the stage.
    setPosition(getX() - getWidth(), centred(stageHeight(), getHeight()));
    Stage::current()->addChild(this);
    mClosed = false;
    performOpeningTransition(destination);
    manager->setPopupShown(this);
    manager->setPopupIsLoading(false);
}

void Popup::performOpeningTransition(std::optional<KDCoordinate> destination) {
    const KDCoordinate centre{centred(std::trunc(stageWidth()), getWidth()), getY()};
    SpecialFX::createTransition(this, destination.value_or(centre), SLIDE_IN_SECONDS, 0,
                                {this, &Popup::onPopupOpenTransitionOver}, Ease::BackOut);
}

void Popup::hideTemporarily(Callback<> then) {
    InstanceMng::getPopupMng()->updatePopupInBackground();
    SpecialFX::createTransition(
        this, {getX(), -getHeight()}, STEP_ASIDE_SECONDS, 0, [then = then.retained()] { callOnceAssetsAreIdle(then); },
        Ease::BackIn);
}

void Popup::closePopup(Callback<> onClosed) {
    // An opening slide still under way would compete with the closing one for the position. The
    // listeners go too, so a second tap cannot close the popup twice.
    Tweens::killTweensOf(this);
    removeButtonsEventListeners();
    mOnClosedFunction = std::move(onClosed);
    SpecialFX::createTransition(this, getClosingPopupCoords(), SLIDE_OUT_SECONDS, 0, {this, &Popup::removeFromStage},
                                Ease::BackIn);
}

KDCoordinate Popup::getClosingPopupCoords() const {
    return {stageWidth(), getY()};
}

void Popup::removeFromStage() {
    const auto manager = InstanceMng::getPopupMng();
    const auto screen = InstanceMng::getCurrentScreen();

    // The manager comes first: a screen keeps its dimming for as long as the manager knows of a popup. A parked popup
    // that is sent away closes behind the one on show, which keeps the stage and the dimming.
    if (manager->getPopupShown() == this) manager->setPopupShown(nullptr);
    if (manager->getPopupInBackground() == this) manager->setPopupInBackground(nullptr);
    mClosed = true;
    if (screen && !manager->getPopupShown()) screen->removeTranslucentBG();

    // With both flags down, the next openPopup() loads and builds from the start.
    mFullyLoaded = mLoadingResources = false;
    disposeAll(mBox);
    removeFromParent();
    removeChildren(true);
    removeEventListeners();
    // The member is emptied as the call is queued, so a popup opened again does not inherit the
    // old callback.
    if (mOnClosedFunction) delayedCall(ON_CLOSED_DELAY_SECONDS, std::exchange(mOnClosedFunction, nullptr));
    if (mBGName != Constants::STD_POPUP_BG_NAME) Root::assets()->removeTexture(mBGName);
    Utils::callGC();

    // A parked popup goes first: while there is one, the map's 3D scene stays hidden and the queue
    // waits.
    if (manager->getPopupInBackground()) return manager->resumePopupInBackground();
    if (isMap(screen) && !manager->getPopupShown()) screen->make3DSceneVisible(true);
    manager->showFirstQueuedPopup();
}

}  // namespace brackmoor
