/*
 * Keeps a card's identity, its side, its numbers and its defeat. The constructor only looks the
 * record up; the card is built later, when init() reaches performExtraChecks(), which a view can
 * override to wait for its pictures. Defense decides the end: updateStatsAfterAttack() stores and
 * shows it, and onCardDefeated() clears the board before the picture has faded.
 */
#include "game/model/board/card/KDCard.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/SubCategoriesMng.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/AttachmentDef.h"
#include "game/model/rules/UnitDef.h"
#include "game/utils/SpecialFX.h"
#include "platform/core/Error.h"

namespace brackmoor {

KDCard::KDCard(std::string_view sku) {
    if (sku.empty()) fail("[Card] Trying to create a card without cardDefSku supplied!");
    mCardDef = InstanceMng::getCardsDefMng()->getDefBySku(sku);
}

void KDCard::init() {
    addEventListeners();
    setUseHandCursor(true);
    performExtraChecks();
}

void KDCard::performExtraChecks() {
    initializeCard(mCardDef);
}

void KDCard::dispose() {
    removeCardElemsFromDisplayList(true);
    Component::dispose();
}

// A record that is neither equipment nor action answers TYPE_UNIT here, even where isUnit() says
// no.
int KDCard::getType() const {
    if (mCardDef.as<AttachmentDef>()) return TYPE_ATTACHMENT;
    return mCardDef.as<ActionDef>() ? TYPE_ACTION : TYPE_UNIT;
}

bool KDCard::isUnit() const {
    return static_cast<bool>(mCardDef.as<UnitDef>());
}

// A card without a socket counts as sitting on the enemy side.
bool KDCard::hasEnemySeat() const {
    return !mAttachedToSocket || mAttachedToSocket->getIsEnemy();
}

// On a shared device the answer flips while the owner is not to move: a card on an enemy socket is
// then friendly. Cards outside a battle screen keep the plain answer.
bool KDCard::isEnemyCard() const {
    const auto engine = InstanceMng::getBattleEngine();
    const bool sharedDevice = engine && engine->isSharedDeviceMatch() && mBattleSceneParent;
    return sharedDevice && !engine->isOwnerTurn() ? !hasEnemySeat() : hasEnemySeat();
}

bool KDCard::isAttacking() const {
    const auto engine = InstanceMng::getBattleEngine();
    return engine && mParentUserBattleInfo && mParentUserBattleInfo == engine->getSideToMove();
}

void KDCard::setIsAttacking(bool /*attacking*/, const Ref<KDCard>& partner) {
    mFightingWithCard = partner;
}

// Without a value, 2 becomes 1, then 0, and stays there.
void KDCard::updateSummonCooldown(std::optional<int> turns) {
    mSummonCooldownTurnsLeft = turns.value_or(std::max(mSummonCooldownTurnsLeft - 1, 0));
    checkSummonCooldownFilter();
}

// Stops at zero: 3 points with a delta of -5 leave 0, not -2.
void KDCard::addDefense(int delta) {
    setDefense(std::max(mDefense + delta, 0));
}

void KDCard::updateStatsAfterAttack(int defense) {
    if (defense <= 0) setTouchable(false);
    setDefense(defense);
    showDamageAndShield(true);
}

void KDCard::onCardDefeated() {
    PvPConnectionMng::freezePlacements();
    // The engine lands whoever has a partner once all the fights are over. By then this one may be gone.
    for (const auto& card : InstanceMng::getBattleEngine()->getAllFightCards()) {
        if (card->getFightingWithCard() == this && card->isAlive())
            SpecialFX::zoomOut(card, {}, /*landingSound=*/false);
    }
    // The socket is given up at once, while the picture is still fading. Its pieces come down only
    // when the fade ends.
    detachCard();
    fadeOut(Config::getConfig()->getDefaultDeathAnimDuration(), {this, &KDCard::removeCardElemsFromDisplayList, false});
    playCrashSound();
}

void KDCard::playCrashSound() const {
    const auto& kinds = mCardDef->getSubCategorySku();
    if (kinds.empty()) return;

    // Only the first subcategory counts.
    const auto kind = InstanceMng::getSubCategoriesDefMng()->getDefBySku(kinds.front());
    if (kind && kind->getIndex() == SubCategoriesMng::SUBCATEGORY_AIRCRAFT) {
        SoundManager::getInstance().playSound(Constants::SOUND_AIRPLANE_CRASH, SoundManager::TYPE_SFX);
    }
}

}  // namespace brackmoor
