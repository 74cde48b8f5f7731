/*
 * Counts the turns of the conditions on a unit and keeps one icon for each kind in
 * mConditionIcons. A setter stores the turns at once, and at 0 it starts fading the icon, so the
 * rule ends before the picture is gone. When the fade is over, onIconFaded disposes of the icon.
 * Turns and icons are set separately, and a condition without an icon simply has nothing to fade.
 */
#include "game/InstanceMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/model/board/card/KDUnit.h"
#include "game/particles/TextParticlesMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/Look.h"

namespace brackmoor {
namespace {

constexpr double ICON_FADE_SECONDS = 2.5;

}  // namespace

void KDUnit::setTurnsToBeAbleToAttack(int turns) {
    mTurnsToBeAbleToAttack = turns;
    if (turns == 0) fadeIcon(Condition::Captured);
}

void KDUnit::setInvulnerableTurns(int turns) {
    mTurnsInvulnerable = turns;
    if (turns == 0) fadeIcon(Condition::Invulnerable);
}

void KDUnit::setUnblockableTurns(int turns) {
    mTurnsUnblockable = turns;
    // A permanent condition loses its icon too, although isUnblockable stays true.
    if (turns == 0 || turns == PERMANENT) fadeIcon(Condition::Unblockable);
}

void KDUnit::setTurnsAmountWithoutMovingToAttackLane(int turns) {
    mTurnsAmountWithoutMovingToAttackLane = turns;
    if (turns != 0) return;
    // Two conditions share this one counter, so both icons go when it reaches 0.
    fadeIcon(Condition::Outmanoeuvred);
    fadeIcon(Condition::Intercepted);
}

void KDUnit::setPoisonTurns(int turns) {
    mTurnsPoison = turns;
    if (turns == 0) fadeIcon(Condition::Poisoned);
}

void KDUnit::updatePoisonTurns() {
    // Only a positive count goes down: 3 becomes 2, while PERMANENT (-1) stays as it is.
    setPoisonTurns(mTurnsPoison > 0 ? mTurnsPoison - 1 : mTurnsPoison);
}

void KDUnit::takeDOTDamage() {
    // The damage is negative, so it is added: -2 takes a defense of 5 to 3, and the text shows -2.
    addDefense(mPoisonDamage);
    InstanceMng::getTextParticlesMng()->showTextParticle(
        std::to_string(mPoisonDamage), TextParticlesMng::COLOR_DAMAGE_RECEIVED_ABILITY, this, {}, HAlign::Right);
    InstanceMng::getCardAnimsMng()->requestDebuffAnimation(this);
    updateStatsAfterAttack(getDefense());
}

// Icons

void KDUnit::setLockingAbilityIconOnCard(const Ref<KDImage>& icon) {
    setIcon(Condition::Captured, icon);
}

void KDUnit::setInvulnerableIcon(const Ref<KDImage>& icon) {
    setIcon(Condition::Invulnerable, icon);
}

void KDUnit::setUnblockableIcon(const Ref<KDImage>& icon) {
    setIcon(Condition::Unblockable, icon);
}

void KDUnit::setTacticalMasterIcon(const Ref<KDImage>& icon) {
    setIcon(Condition::Outmanoeuvred, icon);
}

void KDUnit::setCodeInterceptionIcon(const Ref<KDImage>& icon) {
    setIcon(Condition::Intercepted, icon);
}

void KDUnit::setPoisonIcon(const Ref<KDImage>& icon) {
    setIcon(Condition::Poisoned, icon);
}

void KDUnit::setIcon(Condition condition, const Ref<KDImage>& icon) {
    // The old icon goes first, even when the new one is null, so passing null just clears the
    // condition's icon.
    removeIcon(condition);
    if (icon) mConditionIcons[condition] = icon;
}

void KDUnit::removeIcon(Condition condition) {
    if (const auto entry = mConditionIcons.extract(condition)) {
        // A fade still running on a replaced icon would end in onIconFaded, which looks up by
        // condition and would remove the new icon.
        Tweens::killTweensOf(entry.mapped());
        entry.mapped()->dispose();
    }
}

void KDUnit::fadeIcon(Condition condition) {
    const auto found = mConditionIcons.find(condition);
    if (found == mConditionIcons.end()) return;
    SpecialFX::tweenToAlpha(found->second, ALPHA_HIDDEN, ICON_FADE_SECONDS, SpecialFX::ONCE,
                            {this, &KDUnit::onIconFaded, condition});
}

void KDUnit::onIconFaded(Condition condition) {
    // Poison damage is dropped only after this, not when the turns reach 0.
    removeIcon(condition);
    // The unit may have been poisoned again while the old icon faded.
    if (condition == Condition::Poisoned && mTurnsPoison == 0) mPoisonDamage = 0;
}

}  // namespace brackmoor
