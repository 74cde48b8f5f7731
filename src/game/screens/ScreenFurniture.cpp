// Screen: the background, the cover, the loading icons, the options panel and the connection indicator.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Screen.h"
#include "game/screens/base/ConnectionIndicator.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/Popup.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/TouchEvent.h"
#include "platform/particles/ParticleSystem.h"

namespace brackmoor {

namespace {

bool isPopupShown() {
    return InstanceMng::getPopupMng()->getPopupShown() != nullptr;
}

}  // namespace

// Background

void Screen::createBG() {
    // Without a background name, `mBGSprite` stays as the subclass left it: one it built itself is
    // still added below, and a null one is skipped.
    if (!mBGName.empty()) {
        mBG = make<KDImage>(mBGName);
        mBG->setTouchable(false);
        mBG->setBlendMode(BlendMode::Opaque);
        mBGSprite = make<Component>();
        mBGSprite->addChild(mBG);
        mBGSprite->addEventListener(TouchEvent::TOUCH, this, &Screen::onBGSpriteTouch);
    }
    // With a loading bar the background goes in at the bottom, so that it does not cover what is
    // already on the screen. Otherwise it is added above the existing children.
    if (mBGSprite) addChildAt(mBGSprite, mNeedsLoadingBar ? 0 : getNumChildren());
}

void Screen::onBGSpriteTouch(TouchEvent& event) {
    if (event.isSingleTap(this)) closeOptionsPanel();
}

// The cover

void Screen::createTranslucentBG(bool show, double alpha, double seconds) {
    // Built on first use and then kept. Even a call that hides builds it, so the lines below never
    // meet a null cover.
    if (!mTouchableBG) {
        mTouchableBG = make<Quad>(stageWidth(), stageHeight(), BLACK);
        mTouchableBG->setUseHandCursor(true);
        mTouchableBG->addEventListener(TouchEvent::TOUCH, this, &Screen::onBackgroundTouch);
    }
    if (!show && seconds == 0) return mTouchableBG->removeFromParent();

    if (show) {
        const bool isUp = contains(mTouchableBG);
        // A cover that already has the wanted alpha is left alone. One at another alpha goes on to
        // the tween and changes from where it stands.
        if (isUp && mTouchableBG->getAlpha() == alpha) return;
        // A new cover fades in from nothing unless a popup is already up, in which case it starts
        // from the alpha it last had.
        if (!isUp && !isPopupShown()) mTouchableBG->setAlpha(ALPHA_HIDDEN);
        if (!isUp) addChild(mTouchableBG);
        mTransparentBGShown = true;
    }
    // Showing and timed hiding share this tween, so `alpha` is the target for both. To fade the
    // cover out, a caller passes 0 for it, as in `createTranslucentBG(false, 0, 0.5)`; the default
    // would take it to 0.6.
    SpecialFX::tweenToAlpha(mTouchableBG, alpha, seconds, SpecialFX::ONCE);
}

// A tap is ignored while assets load, and it leaves the cover in place while a popup is shown,
// since the popup still needs the dimmed screen behind it.
void Screen::onBackgroundTouch(TouchEvent& event) {
    if (!event.isSingleTap(this)) return;
    if (Root::assets()->isLoading()) return KDDebug::debugTrace("NOT TOUCHABLE, LOADING STUFF");
    if (!isPopupShown()) removeTranslucentBG(true);
}

void Screen::removeTranslucentBG(bool /*instant*/, bool /*keepCard*/) {
    if (InstanceMng::getPopupMng()->getPopupInBackground()) return;
    // While the options panel is sliding, the cover and its flag stay as they are, but the panel
    // is still told to close.
    if (!mOptionsPanel || !mOptionsPanel->isPanelMoving()) {
        removeChild(mTouchableBG);
        mTransparentBGShown = false;
    }
    closeOptionsPanel();
}

// Loading icons

void Screen::showLoadingIcon(bool show, bool resources, HAlign horizontal, VAlign vertical,
                             const std::optional<KDCoordinate>& at, const Ref<Sprite>& container) {
    // A reference, so that disposing of the icon and making a new one change the member itself.
    // The two icons are independent and can be up together.
    auto& icon = resources ? mLoadingResourcesIcon : mLoadingInetDataIcon;
    // An icon does not outlive a container that was disposed with it inside, so each show starts afresh.
    if (!show || !icon || !icon->getParent()) disposeAll(icon);
    if (!show) return;
    // An icon that is still on display is kept, and a repeated show just places it again.
    if (!icon) icon = resources ? Ref<KDLoadingMC>(make<KDLoadingCardMC>()) : make<KDLoadingMC>();

    if (at && !container) {
        icon->setPosition(at->getX(), at->getY());
    } else {
        const Point room =
            container ? Point{container->getWidth(), container->getHeight()} : Point{stageWidth(), stageHeight()};
        placeLoadingIcon(*icon, room, horizontal, vertical);
    }
    (container ? *container : *this).addChild(icon);
}

// Particles

void Screen::setupParticleFX() {
    startParticles(mParticleFX);
}

void Screen::setupExtraParticleFX() {
    startParticles(mExtraParticleFX);
}

void Screen::startParticles(const Ref<ParticleSystem>& particles) {
    // The effect is null unless a subclass has made one, and both settings must allow particles
    // before it is added or started.
    if (!particles || !Config::getConfig()->getShowSpecialFX() || !Config::showParticleSystems()) return;
    addChild(particles);
    FrameScheduler::add(particles);
    particles->start();
}

void Screen::setMaxParticlesAmount(int amount) {
    // Can lower the limit but not raise it: with a maximum of 200, asking for 500 leaves 200 and
    // asking for 50 gives 50. A later call for 100 then still leaves 50.
    if (mParticleFX) mParticleFX->setMaxParticles(std::min(amount, mParticleFX->getMaxParticles()));
}

// Options panel

void Screen::createOptionsPanel() {
    if (!mOptionsPanel) {
        mOptionsPanel = make<OptionsPanel>(*this);
        // The panel starts out of the way against the right edge. Its top is the hidden offset
        // less its height, which puts its bottom edge at that offset however tall it is.
        mOptionsPanel->setPosition(stageWidth() - mOptionsPanel->getWidth(),
                                   OptionsPanel::VERTICAL_OFFSET_HIDDEN - mOptionsPanel->getHeight());
    }
    addChild(mOptionsPanel);
}

void Screen::closeOptionsPanel() {
    if (mOptionsPanel) mOptionsPanel->showPanel(false);
}

// Connection

void Screen::checkInternetConnection() {
    InstanceMng::getApplication()->monitorInternetConnection();
    // A lost connection voids the sync, so the profile has to be merged in again after the next
    // login.
    if (!Utils::smInternetAvailable) mOnlineDataSynced = false;
    // The backend icon goes when there is nothing to wait for, either offline or already synced.
    // Online but not yet synced, it is left as it is.
    if (!Utils::smInternetAvailable || mOnlineDataSynced) showLoadingIcon(false, false);
}

void Screen::setOnlineDataSynced(bool synced) {
    // Set before the connection check, which reads it to decide on the icon. When offline, that
    // check turns it back to false, even after a call with true.
    mOnlineDataSynced = synced;
    InstanceMng::getApplication()->applySoundSettings();
    checkInternetConnection();
}

void Screen::onConnectionChange() {
    Utils::smInternetAvailable ? onConnectionGained() : onConnectionLost();
    if (const auto popup = InstanceMng::getPopupMng()->getPopupShown()) popup->onConnectionChange();
    if (mOptionsPanel) mOptionsPanel->setEnabled(InstanceMng::getApplication()->isGamePlayable());
}

void Screen::onConnectionLost(bool showMessage, bool animate) {
    if (!mConnectionIndicator) return;
    // Comes before the early return below, so the queue is left even if the icon is already up. A
    // battle under way is not touched.
    if (PvPConnectionMng::smUserInPvPQueue && !PvPConnectionMng::smUserInPvPBattle) removeFromPvPQueue();

    // This runs again with each check made while offline. Without the return, the message and the
    // pulse would start over every time.
    if (mConnectionIndicator->isLostShown()) return;
    if (showMessage) InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_GEN_CONNECTION_LOST"));
    addChild(mConnectionIndicator);
    mConnectionIndicator->showLost(animate);
}

void Screen::onConnectionGained() {
    if (!mConnectionIndicator) return;
    addChild(mConnectionIndicator);
    mConnectionIndicator->showGained();
    InstanceMng::getApplication()->manageOfflineErrors();
}

}  // namespace brackmoor
