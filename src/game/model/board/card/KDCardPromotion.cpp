#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/ScoreMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

constexpr int NEVER_PROMOTED = -1;  // as an upgrade cost
constexpr double REBUILD_PAUSE_SECONDS = 0.01;

void lockInput(bool locked) {
    InstanceMng::getBattleEngine()->getBattleScreen()->setCardAnimsON(locked);
}

}  // namespace

bool KDCard::isTopTier() const {
    return !mCardDef->getUpgradeDef();
}

bool KDCard::canBePromoted() const {
    const int cost = mCardDef->getUpgradeCost();
    return mParentUserBattleInfo && mIsOnBattlefield && !isTopTier() && !mPromotionUnderWay && cost != NEVER_PROMOTED &&
           mParentUserBattleInfo->hasActionPointsLeft(cost);
}

void KDCard::promoteCard() {
    if (!canBePromoted()) return;

    const int cost = mCardDef->getUpgradeCost();
    if (mParentUserBattleInfo->isOwnerBattleInfo()) {
        InstanceMng::getScoreMng()->trackAction(ScoreMng::getUpgradeAction(mCardDef->getTier(), cost));
    }
    InstanceMng::getBattleEngine()->notifyActionDone(cost);
    onCardPromote(mCardDef->getUpgradeDef());
    lockInput(true);
    SoundManager::getInstance().playSound(Constants::SOUND_PROMOTE_CARD, SoundManager::TYPE_SFX);
}

// Until the record has changed, a second promotion would start from the same tier again: the card would be rebuilt
// with the same record twice, and its attachments would climb a tier above it. The player's input is locked meanwhile,
// but the computer moves on after an order without waiting for the promotion that it gave. So while one is under way
// no other is begun, paid or free; a free one that comes then is let go.
void KDCard::promoteCardFree(int targetTier) {
    auto next = mCardDef->getUpgradeDef();
    if (!next || mPromotionUnderWay) return;
    if (next->getTier() < targetTier && next->getUpgradeDef()) next = next->getUpgradeDef();

    onCardPromote(next, true);
    lockInput(true);
}

// The card changes once its old figures have faded.
void KDCard::onCardPromote(DefRef<CardDef> next, bool free) {
    setTouchable(false);
    unflatten();
    mPromotionUnderWay = true;
    mPreviousTiersCardsDefs.push_back(mCardDef);
    const double fade = showPromotionBegun();
    delayedCall(fade + REBUILD_PAUSE_SECONDS, this, &KDCard::performVisualFXForCardPromote, next);

    if (isUnit() && !free && checkIfNeedsToBeStoredInSaveObj()) {
        PvPConnectionMng::storeBFCard(*this, getOldSocketIndexCode(), mAttachedToSocket->getSocketIndex(), true);
    }
}

void KDCard::performVisualFXForCardPromote(DefRef<CardDef> next) {
    // A unit that has been killed meanwhile, or swept off the board, stays so.
    const bool inPlay = !mDieOnEndTurn && mParentUserBattleInfo;
    mPromotionUnderWay = false;
    if (inPlay) initializeCard(next, true);
    if (!isUnit()) return;

    const double seconds = showNewTierFrame(inPlay);
    delayedCall(seconds, this, &KDCard::onPromotionShown);
}

void KDCard::onPromotionShown() {
    setTouchable(isAlive());
    lockInput(false);
}

}  // namespace brackmoor
