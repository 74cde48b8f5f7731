/*
 * Runs a battle between two people on top of the ordinary battle screen: it lays out both hands,
 * deals to the side that is to move and, online, counts down the owner's turn and the wait for the
 * opponent's. Dealing ends by calling the engine's changePlayersState, except where the online
 * wait starts instead. The countdowns are driven by onEnterFrame and share one deadline, so one
 * has to be off before the other starts. When time runs out, a turn ends in an automatic attack
 * and a wait is handed to the engine. A received round is kept as a TurnReplay, and its hand is
 * dealt from here.
 */
#include "game/screens/battle/KDBattleScreenPvP.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/battle/TurnReplay.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/Layout.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/TimerUtil.h"
#include "game/utils/Utils.h"
#include "game/view/battle/hud/ActionPointsCounter.h"
#include "game/view/battle/hud/ChatButton.h"
#include "game/view/battle/hud/KDAttackButton.h"
#include "game/view/battle/hud/KDTurnsCounter.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {
namespace {

using Flow = PvPConnectionMng;

constexpr Rgb OWNER_HAND_TINT = 0x1240AB;
constexpr Rgb OPPONENT_HAND_TINT = 0xFF0000;

// Shares of the stage's height: where the opponent's hand begins, and where each side's cards slide in.
constexpr double OPPONENT_HAND_TOP = 0.04;
constexpr double OWNER_DEAL_HEIGHT = 0.66;
constexpr double OPPONENT_DEAL_HEIGHT = 0.33;

constexpr double CHAT_ROW_GAP = 4;

constexpr double SECONDS_TO_READ_A_CARD = 0.5;
constexpr double AUTO_ATTACK_DELAY_SECONDS = 3;

void setDeadline(int seconds) {
    // The deadline is in milliseconds, so 30 seconds are stored as now plus 30000. Widening before
    // the multiplication keeps a long time from overflowing an int.
    Flow::smExpirationTime = TimerUtil::currentTimeMillis() + std::int64_t{seconds} * 1000;
}

}  // namespace

// Life

std::string KDBattleScreenPvP::getPageName() const {
    return Constants::BATTLE_SCREEN_PVP_NAME;
}

Ref<BattleEngine> KDBattleScreenPvP::createBattleEngine() {
    return make<BattleEnginePvP>(this, Root::smBattleData.online);
}

// The cast holds because createBattleEngine makes this very type.
Ref<BattleEnginePvP> KDBattleScreenPvP::getEngine() const {
    return as<BattleEnginePvP>(mBattleEngine);
}

// The catalogue comes with the on-demand definitions, which this very screen may be the first to load.
std::string KDBattleScreenPvP::chooseBGName() const {
    const auto backgrounds = InstanceMng::getBackgroundDefMng();
    if (!backgrounds || backgrounds->getDefsAmount() == 0) return KDBattleScreen::chooseBGName();
    // The bounds are the first and last index, 0 to 4 for five backgrounds. The check above keeps
    // an empty catalogue from asking for 0 to -1.
    const int drawn = Utils::randomInt(0, backgrounds->getDefsAmount() - 1);
    return backgrounds->getAllDefs()[static_cast<std::size_t>(drawn)].getSku();
}

void KDBattleScreenPvP::setResourcesToLoad() {
    // The definitions are needed once per run of the application; later battles skip them.
    if (!InstanceMng::getApplication()->areOnDemandDefinitionsInitialized()) {
        addDefinitionsFolderByName(PREFIX_XML);
        addDefinitionsFolderByName("fonts_on_demand/" + Layout::getScaleName() + "/");
    }
    addResourcesFolderByName(Constants::BATTLE_SCREEN_PVP_NAME);
    KDBattleScreen::setResourcesToLoad();
}

void KDBattleScreenPvP::notifyAssetsLoaded() {
    if (const auto application = InstanceMng::getApplication(); !application->areOnDemandDefinitionsInitialized()) {
        // The managers must be ready before the base class carries on, since the screen it builds
        // draws on them. The loaded definitions are let go only after the managers have been
        // initialized.
        application->initializeManagers();
        removeDefinitions(true);
    }
    KDBattleScreen::notifyAssetsLoaded();
}

void KDBattleScreenPvP::unload() {
    removeResourcesFromSpecificFolder(Constants::BATTLE_SCREEN_PVP_NAME);
    disposeAll(mTimeLeftCounter, mReplay);
    // A battle on one device may be giving way to a friend's challenge.
    if (mBattleEngine->isOnlineMatch()) Flow::smPlayingAgainstFBFriend = false;
    KDBattleScreen::unload();
}

void KDBattleScreenPvP::leaveForHub() {
    performCardsLeavingFX(0, {this, &KDBattleScreen::showPvPScreen});
}

// Layout

void KDBattleScreenPvP::createUI() {
    // The base class goes first: what follows measures the owner's portrait and the attack button.
    KDBattleScreen::createUI();
    if (!mBattleEngine->isOnlineMatch()) return;

    const auto chat = addNew<ChatButton>();
    chat->setY(stageHeight() - chat->getBounds(*chat).bottom());  // its row stands on the bottom edge
    // On a short screen the owner's hit points would reach down into the chat's row.
    const auto& portrait = getOwnerPortrait();
    // With the portrait's bottom at 570 and the chat's top at 552, the overlap is 570 + 4 - 552 =
    // 22, and the portrait moves up by that much. A negative result means there is room, and
    // nothing moves.
    const double overlap = portrait->getBounds(*this).bottom() + CHAT_ROW_GAP - chat->getBounds(*this).y;
    if (overlap > 0) portrait->setY(portrait->getY() - overlap);
    mTimeLeftCounter = addNew<TimeLeftCounter>();
    // The second to move has no time of its own until its first turn.
    mTimeLeftCounter->updateCounterAmount(KDTurnsCounter::NO_AMOUNT);
    placeCounter(*mTimeLeftCounter);
}

void KDBattleScreenPvP::createOwnerDeckAreaSockets() {
    SocketGrid grid = getHandGrid();
    grid.tint = OWNER_HAND_TINT;
    mOwnerSideDeckSocketCatalog = createDefaultSocket(grid);
}

void KDBattleScreenPvP::createSockets() {
    // This also creates the owner's hand, through createOwnerDeckAreaSockets, so just the
    // opponent's is left to add.
    KDBattleScreen::createSockets();

    SocketGrid grid = getHandGrid();
    // Place from the left, size and cap stay those of the owner's hand; on a stage 600 high the
    // top becomes 24.
    grid.y = static_cast<int>(stageHeight() * OPPONENT_HAND_TOP);
    grid.isEnemy = true;
    grid.tint = OPPONENT_HAND_TINT;
    mOpponentSideDeckSocketCatalog = createDefaultSocket(grid);
}

Ref<ActionPointsCounter> KDBattleScreenPvP::getActionPointsCounter(bool isOwner) const {
    return isOwner ? mOwnerActionPointsCounter : mOpponentActionPointsCounter;
}

// Hands

Cards KDBattleScreenPvP::takeHandOfSideToMove() {
    // The side, its sockets and the height its cards come in at must belong together, so all three
    // follow from this one answer.
    const bool isOwner = mBattleEngine->isOwnerTurn();
    return takeNextHand(mBattleEngine->getSideToMove(),
                        isOwner ? mOwnerSideDeckSocketCatalog : mOpponentSideDeckSocketCatalog,
                        stageHeight() * (isOwner ? OWNER_DEAL_HEIGHT : OPPONENT_DEAL_HEIGHT));
}

void KDBattleScreenPvP::dealOwnerCardsToDeck(const Ref<Boost>& /*boost*/) {
    // The hand is taken before the engine is told of the deal, and the battle moves on only when
    // the cards have slid in.
    const auto hand = takeHandOfSideToMove();
    getEngine()->onOwnerCardsDealed();
    slideIntoSockets(hand, {mBattleEngine, &BattleEngine::changePlayersState});
}

void KDBattleScreenPvP::dealOpponentCardsToDeck() {
    if (!mBattleEngine->isOnlineMatch()) {
        return slideIntoSockets(takeHandOfSideToMove(), {mBattleEngine, &BattleEngine::changePlayersState});
    }
    // With no round to resume from, the wait starts and changePlayersState is not called, so the
    // battle stands still until a round arrives or the wait expires.
    if (!getEngine()->checkSavedCardsForResume()) return requestOpponentPvPTimer(true);

    // The replay gets its own copy of the saved turn, and it must exist before the resources are
    // loaded, as it names the cards to load.
    mReplay = make<TurnReplay>(this, *Flow::smPvPBattleData.save);
    mBattleEngine->loadNextCardsHandResources({}, {this, &KDBattleScreenPvP::dealReceivedHand}, mReplay->getSkus());
}

void KDBattleScreenPvP::dealReceivedHand() {
    // Loading takes time, and the battle may have ended or its engine gone meanwhile.
    if (!mBattleEngine || mBattleEngine->isBattleOver()) return;
    showLoadingIcon(false, /*resources=*/true);

    Cards hand;
    for (const auto& [slot, entry] : mReplay->getHand()) {
        const auto card = seatInHand(entry.sku, mBattleEngine->getOpponentBattleInfo(), slot,
                                     mOpponentSideDeckSocketCatalog, stageHeight() * OPPONENT_DEAL_HEIGHT);
        // A card that could not be seated is left out, and it adds nothing to the reading time
        // below.
        if (!card) continue;
        card->updateSummonCooldown(entry.summonCooldownTurnsLeft);
        // The opponent's cards are there to be read, not played, by this player.
        card->setTouchable(false);
        hand.push_back(card);
    }
    mBattleEngine->resetNextHandArr();
    // No callback here: the battle moves on by the timer below, which allows half a second per
    // card. Three cards give 1.5 seconds and an empty hand none.
    slideIntoSockets(hand, {});
    delayedCall(SECONDS_TO_READ_A_CARD * static_cast<double>(hand.size()), mBattleEngine,
                &BattleEngine::changePlayersState);
}

void KDBattleScreenPvP::returnOpponentCardsToDeck() {
    slideOutOfHand(*mBattleEngine->getOpponentBattleInfo(), {mBattleEngine, &BattleEngine::changePlayersState});
}

// The countdowns

void KDBattleScreenPvP::onEnterFrame() {
    KDBattleScreen::onEnterFrame();
    if (mRequestPvPTimer) runTurnCountdown();
    if (mRequestOpponentPvPTimer) runWaitCountdown();
}

void KDBattleScreenPvP::requestPvPTimer(bool on) {
    // The old figure is wiped whether the clock starts or stops. A battle on one device has no
    // counter, hence the check.
    if (mTimeLeftCounter) mTimeLeftCounter->updateCounterAmount(KDTurnsCounter::NO_AMOUNT);
    mRequestPvPTimer = on;
    if (on) setDeadline(Config::smPvPTurnTime);
}

void KDBattleScreenPvP::runTurnCountdown() {
    mTimeLeftCounter->updateCounterAmount(Flow::getTimeTextLeft(/*secondsOnly=*/true));
    // This leads to closeOwnerMoves, which clears the flag, so the time runs out once and not
    // again on the next frame.
    if (Flow::smExpirationTimeLeft <= 0) onTurnTimeUp();
}

void KDBattleScreenPvP::closeOwnerMoves() {
    getEngine()->enableAttack(false);
    requestPvPTimer(false);
    lockUI(true);
}

void KDBattleScreenPvP::onTurnTimeUp() {
    // The order matters: open panels close and a half-made pick is undone while the turn is still
    // open, and only then is the UI locked.
    closeOverlays();
    takeBackPendingPick();
    closeOwnerMoves();
    InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_AUTOATTACK"));
    delayedCall(AUTO_ATTACK_DELAY_SECONDS, this, &KDBattleScreenPvP::onPvPTurnTimeout);
}

void KDBattleScreenPvP::onPvPTurnTimeout() {
    // Without a connection the attack could not reach the opponent, so the match is ended as a
    // loss instead.
    if (!Utils::smInternetAvailable) return getEngine()->onMatchDesynchronizedPerformOps(/*asLoss=*/true);

    // A card played in the last moment asks for its target only now.
    takeBackPendingPick();
    getAttackButton()->updateVisualHighlights(true);
    getAttackButton()->performCommonOpsBeforeAttacking();
}

void KDBattleScreenPvP::takeBackPendingPick() {
    if (const auto ability = mBattleEngine->getAbilityWaitingForTarget()) {
        // The highlights and the card are dealt with through the ability, so the engine forgets it
        // last.
        ability->getParentCard()->unHighlightAllPlayableItems();
        ability->getParentCard()->revertCardToActionDeck();
        mBattleEngine->setAbilityWaitingForTarget(nullptr);
    }
    // Outside the condition, because sockets can be lit for a card being placed, with no ability
    // waiting.
    unHighlightAllSockets();
}

void KDBattleScreenPvP::requestOpponentPvPTimer(bool on) {
    mRequestOpponentPvPTimer = on;
    // Switching off just clears the flag. The deadline stays behind unread until the next
    // countdown sets it anew.
    if (!on) return;
    setDeadline(Config::smPvPWaitingOpponentMoveTime);
    mBattleEngine->enableBFCards(true);
    getEngine()->checkIfMatchExists();
}

void KDBattleScreenPvP::runWaitCountdown() {
    const auto messageLine = InstanceMng::getLogPanel();
    const auto text = TextManager::getText("TID_PVP_WAITING") + " " + Flow::getTimeTextLeft();
    // This runs on every frame, so the line and its icon are set again only when the text has
    // changed, and without typing effect or sound.
    if (text != messageLine->getCurrentText()) {
        messageLine->setLogText(text, /*persistent=*/true, /*typed=*/false, /*withSound=*/false);
        showLoadingIcon(true, /*resources=*/false, HAlign::Right, VAlign::Center, {}, messageLine);
    }
    if (Flow::smExpirationTimeLeft > 0) return;
    // Clears the flag before the engine is told, so that an expired wait is reported once.
    endWait();
    getEngine()->onWaitExpired();
}

void KDBattleScreenPvP::onNewPvPRoundReceivedPerformCommonOps() {
    // Ends the wait before its line is removed; with the countdown still on, the next frame would
    // write the line again.
    endWait();
    InstanceMng::getLogPanel()->removeLog();
    SoundManager::getInstance().playSound(Constants::SOUND_HELP, SoundManager::TYPE_SFX);
}

void KDBattleScreenPvP::endWait() {
    requestOpponentPvPTimer(false);
    zoomOutSelectedCard();
    lockUI(true);
}

void KDBattleScreenPvP::zoomOutSelectedCard() {
    // There may be no selected card, and one that is not zoomed in is left alone.
    if (const auto card = getSelectedCard(); card && card->isZoomedIn()) SpecialFX::zoomOut(card);
}

void KDBattleScreenPvP::closeOverlays() {
    zoomOutSelectedCard();
    closeAbilitiesChooserPanel();
    InstanceMng::getPopupMng()->closePopupShown();
}

}  // namespace brackmoor
