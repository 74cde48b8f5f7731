// KDBattleScreen: its life, the input lock, the selected card and the cover.

#include "game/screens/battle/KDBattleScreen.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/ConversationsMng.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDAction.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/Navigation.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/cards/KDCardXLVariants.h"
#include "game/view/cards/chooser/AbilitiesPanel.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/LogPanel.h"
#include "game/view/options/OptionsPanel.h"
#include "game/view/popups/level/PopupLevelCompleted.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/render/FilterStore.h"
#include "platform/display/render/Painter.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {
namespace {

constexpr const char* DEFAULT_BG_NAME = "background_01";
constexpr double RETRY_SWEEP_DELAY = 0.5;

}  // namespace

// Life

KDBattleScreen::KDBattleScreen() {
    mScreenName = Constants::BATTLE_SCREEN_NAME;
    mNeedsLoadingBar = true;
}

KDBattleScreen::~KDBattleScreen() = default;

void KDBattleScreen::init() {
    mBattleEngine = createBattleEngine();
    mBGName = chooseBGName();
    Screen::init();
}

Ref<BattleEngine> KDBattleScreen::createBattleEngine() {
    return make<BattleEngine>(this);
}

std::string KDBattleScreen::chooseBGName() const {
    const auto& name = mBattleEngine->getLevelDef()->getBackgroundSku();
    return name.empty() ? DEFAULT_BG_NAME : name;
}

void KDBattleScreen::notifyAssetsLoaded() {
    Screen::notifyAssetsLoaded();
    mBG->setTouchable(true);  // a tap on it closes the options panel, whose cover a closing zoom may have taken along
    mBattleEngine->startBattle();
}

// A zoomed card's first frame would draw its shadow's passes, which depend only on its faction's frame: the four are
// drawn here instead, in the load's last frame behind the loading view, and the battle starts in the next frame, so
// that neither it nor the zoom waits for them.
void KDBattleScreen::onOpeningLoadDone() {
    const auto stage = Stage::current();
    Painter* painter = Painter::getLatest();
    if (!stage || !painter || stage->getPixelsPerUnit() == 0) return notifyAssetsLoaded();
    mZoomedShadows = std::make_unique<FilterStore>();
    KDCardXL::makeShadowsAhead(*mZoomedShadows, *painter, stage->getPixelsPerUnit());
    Timers::nextFrame({this, &KDBattleScreen::startAfterOpeningLoad});
}

// A PvP battle can be left while it loads.
void KDBattleScreen::startAfterOpeningLoad() {
    if (isOnStage()) notifyAssetsLoaded();
}

void KDBattleScreen::onEnterFrame() {
    Screen::onEnterFrame();
    if (!mScreenFullyLoaded) return turnLoadingSpinner();

    if (Config::getConfig()->getTutorialON()) InstanceMng::getTutorialMng()->onEnterFrame(*this);
    InstanceMng::getConversationsMng()->onEnterFrame(*this);
}

void KDBattleScreen::onRetry() {
    performCardsLeavingFX(RETRY_SWEEP_DELAY, {this, &KDBattleScreen::restart});
    SoundManager::getInstance().loadTracklistNextSong();
}

void KDBattleScreen::restart() {
    reset(true);
    mBattleEngine = createBattleEngine();
    mBattleEngine->startBattle();
}

void KDBattleScreen::reset(bool isRetry) {
    for (const auto& portrait : {mOwnerPortrait, mOpponentPortrait}) {
        if (portrait) portrait->unload();
    }
    if (!isRetry) {
        releaseHud();
        removeLevelCardTextures();
    }
    releaseSockets();
    std::exchange(mBattleEngine, nullptr)->reset(isRetry);
    mSelectedCard.reset();
    mEnemyActionBeingTriggered.reset();
    mCardAnimsON = false;
    mReshuffling = false;
    InstanceMng::getLogPanel()->removeLog();
}

void KDBattleScreen::unload() {
    // A PvP battle can be left while it loads, before these managers exist.
    if (const auto conversations = InstanceMng::getConversationsMng()) conversations->unload();
    if (const auto tutorial = InstanceMng::getTutorialMng()) tutorial->unload();
    reset(false);

    for (const auto* folder : {"tutorial", "portraits", "fx", "framesRarities", "framesXL", "framesFactionsRarities",
                               "animIcons", "cards"}) {
        removeResourcesFromSpecificFolder(folder);
    }
    Root::assets()->removeTexture(mBGName);
    mZoomedShadows.reset();
    if (InstanceMng::getFacebookPlugin()->isSessionOpen()) InstanceMng::getUserDataMng()->updateFriendsInfo();
    Screen::unload();
}

// Navigation

void KDBattleScreen::goBack() {
    InstanceMng::getPopupMng()->openExitPopup();
}

// A switch of screens is dropped while a popup shows or assets load, and a finished battle has no other way out.
// So it keeps asking, until the screen's unloading cancels the call.
void KDBattleScreen::leaveFor(std::string_view navigationEvent) {
    constexpr double RETRY_SECONDS = 0.25;
    delayedCall(RETRY_SECONDS, this, &KDBattleScreen::leaveFor, navigationEvent);
    dispatchEventWith(navigationEvent, true);
}

void KDBattleScreen::showMap() {
    leaveFor(Navigation::GO_TO_MAP);
}

void KDBattleScreen::showPvPScreen() {
    leaveFor(Navigation::GO_TO_PVP);
}

// Input

bool KDBattleScreen::isLocalPlayerMoving() const {
    return mBattleEngine && mBattleEngine->canPerformUIActions();
}

bool KDBattleScreen::isBoardFree() const {
    const bool isCovered =
        InstanceMng::getPopupMng()->getPopupShown() || (mSelectedCard && mSelectedCard->isZoomedIn());
    return isLocalPlayerMoving() && !mCardAnimsON && !isBoardHeld() && !isCovered;
}

void KDBattleScreen::lockUI(bool locked) {
    mCardAnimsON = locked;
    if (!mAttackButton || !mBattleEngine) return;
    if (!mBattleEngine->isOwnerTurn() && !mBattleEngine->isPvPMatch()) return;
    if (!locked && isBoardHeld()) return;

    mBattleEngine->enableAttackButton(!locked && isLocalPlayerMoving());
    mBattleEngine->enableBFCards(!locked);
    mBattleEngine->enableSideDeck(!locked);
}

// Each of these has locked the board for a reason of its own, and gives it back itself.
bool KDBattleScreen::isBoardHeld() const {
    return mBattleEngine->isBattleOver() || mBattleEngine->getAbilityWaitingForTarget() ||
           mBattleEngine->getAbilityLockedUI() || mAttackButton->isAttackPending() || mReshuffling;
}

void KDBattleScreen::setSelectedCard(const Ref<KDCard>& card) {
    if (mSelectedCard && !mSelectedCard->isOnSummonCooldown()) mSelectedCard->setFilter(nullptr);
    mSelectedCard = card;
}

void KDBattleScreen::openAbilitiesChooserPanel(const Ref<KDAction>& order, const Ref<Object>& target) {
    if (!mAbilitiesChooserPanel) mAbilitiesChooserPanel = make<AbilitiesPanel>();
    InstanceMng::getLogPanel()->removeLog();
    order->unHighlightAllPlayableItems();
    mAbilitiesChooserPanel->setupPanel(order, target);
    addChild(mAbilitiesChooserPanel);
}

void KDBattleScreen::closeAbilitiesChooserPanel() {
    if (mAbilitiesChooserPanel) mAbilitiesChooserPanel->cleanAndClose();
}

void KDBattleScreen::unHighlightAllSockets() {
    for (const auto& card : mBattleEngine->getAllFightCards()) card->unHighlightAllPlayableItems();
    for (const auto* sockets : {&mOwnerBFSocketCatalog, &mOpponentBFSocketCatalog}) {
        for (const auto& [index, socket] : *sockets) socket->deactivateHighlightTween();
    }
}

// The cover

void KDBattleScreen::onBackgroundTouch(TouchEvent& event) {
    if (!event.isSingleTap(this)) return;
    if (Root::assets()->isLoading()) return KDDebug::debugTrace("NOT TOUCHABLE, LOADING STUFF");

    // The results of a win show reward cards, whose zoom is closed here too.
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    if (!popup || is<PopupLevelCompleted>(*popup)) removeTranslucentBG(true);
}

void KDBattleScreen::removeTranslucentBG(bool instant, bool keepCard) {
    const auto popup = InstanceMng::getPopupMng()->getPopupShown();
    if (!popup) Screen::removeTranslucentBG(instant);

    const auto& options = getOptionsPanel();
    if (mSelectedCard && !keepCard && options && !options->areCreditsBeingShown()) closeSelectedCard();
    if (popup) popup->setVisible(true);
    removeTurnMsg();
}

void KDBattleScreen::closeSelectedCard() {
    const auto card = mSelectedCard;
    // A card stays selected after a drag, and must not be called back from wherever it is going since.
    if (!card->isZoomedIn() && !card->isInfoCard() && !getZoomedCardXL()) return;

    // An attachment that was opened from its unit's view leads back there.
    const auto attachmentView = as<AttachmentXL>(getZoomedCardXL());
    if (attachmentView && card->getType() == KDCard::TYPE_ATTACHMENT && card->isOnBF()) {
        return attachmentView->onAttachmentXLTouched();
    }
    card->setDisableIntersections(true);
    SpecialFX::zoomOut(card);
}

}  // namespace brackmoor
