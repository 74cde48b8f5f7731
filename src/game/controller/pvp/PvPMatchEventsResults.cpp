// PvPMatchEvents: what the start and the end of a match book.

#include <algorithm>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/battle/BattleEnginePvP.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/ConfigDef.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/view/components/LogPanel.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using Flow = PvPConnectionMng;

constexpr double SWITCH_RETRY_MS = 500;  // time for a popup to slide out
/// Longer than any name that the game lets a player choose.
constexpr std::size_t MAX_NAME_LENGTH = 32;

Ref<UserData> owner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

void saveProfile() {
    InstanceMng::getUserDataMng()->persistenceSaveData();
}

// The rating is remembered before it is changed, as takeBackLoss restores it from there. With 1200
// before the match and 1185 after a loss, the profile is saved with 1185 and 1200 is kept aside.
void bookProvisionalLoss(int opponentElo) {
    ServerConnection::smEloBeforeStartingMatch = owner()->getElo();
    ServerConnection::smCurrentMatchEloLostIfMatchLost = owner()->getEloIfMatchLost(opponentElo);
    owner()->setElo(ServerConnection::smCurrentMatchEloLostIfMatchLost);
    owner()->increaseMatchesPlayed();
    owner()->increaseMatchesLost();
    saveProfile();
}

// Valid just for a match that bookProvisionalLoss has booked, so callers leave out friend matches.
// It does not save; they do that after their own changes. The match still counts as played.
void takeBackLoss() {
    owner()->decreaseMatchesLost();
    owner()->setElo(ServerConnection::smEloBeforeStartingMatch);
}

/// Answers the rating gained.
int bookWin(int opponentElo) {
    // Must come first, so that the gain is reckoned from the rating before the match. With 1200 at
    // the start, 1185 booked and 1215 for a win, the rating goes back to 1200 and then to 1215,
    // and the answer is 15, not 30.
    takeBackLoss();
    owner()->setElo(owner()->getEloIfMatchWon(opponentElo));
    owner()->increaseMatchesWon();
    owner()->addGold(Config::getConfig()->getGoldGainedPerPvPMatchWon());
    saveProfile();
    return owner()->getElo() - ServerConnection::smEloBeforeStartingMatch;
}

// A switch is dropped while something loads or a popup is shown, and by now the loss is booked.
void insistOnBattleScreen() {
    // Ends the retries once the player is no longer in a battle.
    if (!Flow::smUserInPvPBattle) return;
    const auto screen = InstanceMng::getCurrentScreen();
    screen->startBattle("", /*isPvP=*/true);
    // startBattle gives no result here, so a changed screen is the sign that the switch went
    // through.
    if (InstanceMng::getCurrentScreen() != screen) return;

    // A popup in the way is closed, while a load is simply waited for: the next try comes after
    // the delay, and so on until the screen changes.
    InstanceMng::getPopupMng()->closePopupShown();
    Timers::setTimeout(SWITCH_RETRY_MS, &insistOnBattleScreen);
}

// Comes last in each ending, since it clears the friend flag that decides what is booked. With the
// id gone, later notices that name this match are dropped.
void forgetMatch(const char* outcome) {
    KDTracker::trackMiscAction(KDTracker::CATEGORY_PVP, outcome);
    ServerConnection::smCurrentMatchId.clear();
    ServerConnection::smOpponentUserData.reset();
    Flow::smPlayingAgainstFBFriend = false;
}

}  // namespace

void PvPMatchEvents::startPvPBattle(int opponentElo, const std::string& opponentName, bool againstFriend) {
    Flow::smUserInPvPQueue = false;
    // insistOnBattleScreen returns at once unless this is set.
    Flow::smUserInPvPBattle = true;
    Flow::smPlayingAgainstFBFriend = againstFriend;
    // Booked and saved before the switch of screen, so the loss stands even if the battle never
    // opens.
    if (!againstFriend) bookProvisionalLoss(opponentElo);

    ServerConnection::smOpponentName = firstCharacters(opponentName, MAX_NAME_LENGTH);
    InstanceMng::getLogPanel()->removeLog();
    insistOnBattleScreen();

    KDTracker::trackEvent(KDTracker::CATEGORY_PVP, KDTracker::ACTION_PVP_MATCH_CREATED);
    KDTracker::trackMiscAction(KDTracker::CATEGORY_PVP, KDTracker::ACTION_PVP_MATCH_CREATED);
}

void PvPMatchEvents::onPvPMatchWon(int opponentElo, const std::string& message, bool againstFriend) {
    const int ratingChange = againstFriend ? 0 : bookWin(opponentElo);
    // Without an engine there is no popup, but the win has been booked all the same.
    if (const auto engine = InstanceMng::getBattleEngine()) {
        InstanceMng::getPopupMng()->openPvPMatchOverPopup(engine->getOwnerBattleInfo(), ratingChange, message,
                                                          againstFriend);
    }
    forgetMatch(KDTracker::ACTION_WON);
}

void PvPMatchEvents::onPvPMatchDraw() {
    // A match against a friend booked nothing at its start, and pays nothing at its end.
    if (!Flow::smPlayingAgainstFBFriend) {
        // Neither a win nor a loss remains, while the match stays among those played.
        takeBackLoss();
        owner()->addGold(Config::getConfig()->getGoldGainedPerPvPMatchDraw());
        saveProfile();
    }
    InstanceMng::getPopupMng()->openPvPMatchDrawPopup();
    forgetMatch(KDTracker::ACTION_DRAW);
}

void PvPMatchEvents::onPvPMatchDesyncrhonized() {
    if (!Flow::smPlayingAgainstFBFriend) {
        takeBackLoss();
        // The match is to count as never played, so this counter goes back too, but not below 0.
        owner()->setMatchesPlayed(std::max(owner()->getMatchesPlayed() - 1, 0));
        saveProfile();
    }
    InstanceMng::getPopupMng()->openPvPMatchDesyncrhonizedPopup();
    forgetMatch(KDTracker::ACTION_PVP_MATCH_DESYNCRONIZED);
}

void PvPMatchEvents::onMatchFinished(int opponentElo) {
    const auto engine = BattleEnginePvP::getRunningOnlineMatch();
    if (!engine) return;
    // The battle is closed before the result is booked and its popup opened.
    engine->onBattleOverCommonOps();
    // Before the win, which forgets the match.
    InstanceMng::getServerConnection()->setMatchAsFinished();
    // The friend flag is passed by value, so it still holds in onPvPMatchWon although forgetMatch
    // clears the original.
    onPvPMatchWon(opponentElo, TextManager::getText("TID_PVP_PLAYER2_SURRENDER"), Flow::smPlayingAgainstFBFriend);
}

}  // namespace brackmoor
