/*
 * Opens the popups around a level and the comics viewer. Each method binds its own arguments into
 * a retry, asks getPopup for the popup under its key, and sets it up where needed before opening
 * it. The four that belong to a battle do nothing on other screens and queue as AlsoInBattle,
 * since the battle waits for them.
 */
#include "game/InstanceMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/RankDef.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/popups/comics/PopupComicsViewer.h"
#include "game/view/popups/level/KDPopupPlayLevel.h"
#include "game/view/popups/level/PopupLevelCompleted.h"
#include "game/view/popups/level/PopupLevelFailed.h"
#include "game/view/popups/level/PopupPostBoost.h"
#include "game/view/popups/level/PopupRankPromote.h"
#include "platform/core/Error.h"

namespace brackmoor {

// The records are looked up first: a popup that is made but never set up would hold up all the others.
void KDPopupMng::openPlayLevelPopup(const std::string& levelSku) {
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku(levelSku);
    if (!level) fail("There is no level \"" + levelSku + "\"");

    const Callback<> retry{this, &KDPopupMng::openPlayLevelPopup, levelSku};
    // The mark is settled when the opening is asked for. Refused in a battle, it can be replayed
    // there, and purgeAllPopups drops it; refused elsewhere, it outlasts the purge but is passed
    // over during battles.
    const auto replay = isOnBattleScreen() ? Replay::AlsoInBattle : Replay::OutsideBattles;
    if (const auto popup = getPopup<KDPopupPlayLevel>(PLAY_LEVEL_POPUP_NAME, retry, replay)) {
        popup->setupPopup(*level);
        popup->openPopup();
    }
}

void KDPopupMng::openLevelCompletedPopup(DefRef<LevelDef> level, int turn, bool isNewLevel) {
    // A replay comes through here as well, so one that fires after the battle screen has gone does
    // nothing.
    if (!isOnBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openLevelCompletedPopup, level, turn, isNewLevel};
    if (const auto popup = getPopup<PopupLevelCompleted>(LEVEL_COMPLETED_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopup(level, isNewLevel);
        popup->openPopup();
    }
}

void KDPopupMng::openLevelFailedPopup(DefRef<LevelDef> level, int turn) {
    if (!isOnBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openLevelFailedPopup, level, turn};
    if (const auto popup = getPopup<PopupLevelFailed>(LEVEL_FAILED_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopup(level);
        popup->openPopup();
    }
}

void KDPopupMng::openRankPromotePopup(DefRef<LevelDef> level) {
    if (!isOnBattleScreen()) return;
    // The rank is not bound into the retry: a replay reads it again and shows the one held at that
    // time. The player must have a rank record, as it is dereferenced unchecked.
    const RankDef& rank = *InstanceMng::getUserDataMng()->getOwnerUserData()->getRankDef();
    const Callback<> retry{this, &KDPopupMng::openRankPromotePopup, level};
    if (const auto popup = getPopup<PopupRankPromote>(RANK_PROMOTE_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->setupPopup(rank, level);
        popup->openPopup();
    }
}

void KDPopupMng::openPostBoostPopup() {
    if (!isOnBattleScreen()) return;
    const Callback<> retry{this, &KDPopupMng::openPostBoostPopup};
    if (const auto popup = getPopup<PopupPostBoost>(POST_BOOST_POPUP_NAME, retry, Replay::AlsoInBattle)) {
        popup->openPopup();
    }
}

void KDPopupMng::openComicsViewerPopup() {
    const Callback<> retry{this, &KDPopupMng::openComicsViewerPopup};
    // With the default replay mode, an opening refused in a battle stays queued until another
    // screen is current.
    if (const auto popup = getPopup<PopupComicsViewer>(COMICS_VIEWER_POPUP_NAME, retry)) popup->openPopup();
}

}  // namespace brackmoor
