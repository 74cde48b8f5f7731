/*
 * Draws the feedback of abilities over cards and portraits and leaves the rules untouched: it
 * reads cards and sides but changes no damage, defense or hit points. The number helpers build on
 * one another, from showGain through showChange to showNumber, which hands the text to the
 * particles. Animations go to the card animation manager, and those of the ability itself depend
 * on a setting.
 */
#include "game/model/board/ability/AbilityFX.h"

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "platform/tween/Tweens.h"

namespace brackmoor::AbilityFX {
namespace {

constexpr Rgb TARGET_TINT = 0xD500D5;

Ref<Sprite> faceOf(const UserBattleInfo& side) {
    return side.getUserBattlePortrait()->getFrameContainer();
}

void animate(const Ref<Ability>& ability, const Ref<Sprite>& target) {
    // The setting silences only the ability's own animation. Tints, rising numbers and the heal
    // and debuff animations do not pass through here.
    if (!Config::getConfig()->getShowAbilitiesAnimations()) return;
    InstanceMng::getCardAnimsMng()->requestCardAnimAbility(ability, target);
}

void showMultiplierOver(const Ref<DisplayObject>& target, int multiplier) {
    // A multiplier of 3 rises as "(x3!!)"; 1 or less shows nothing, so callers need not test it.
    if (multiplier <= 1) return;
    InstanceMng::getTextParticlesMng()->showTextParticle(fmt::format("(x{}!!)", multiplier), WHITE, target,
                                                         KDResourceMng::FONT_STD_TITLE_SIZE, HAlign::Left,
                                                         KDResourceMng::FONT_STD_BLUE);
}

}  // namespace

void activateEligibleCardFX(const Ref<Ability>& ability, const Ref<KDCard>& card) {
    card->unflatten();
    card->activateHighlightTween(TARGET_TINT, TARGET_GLOW_START, TARGET_GLOW_END);
    // The highlight is started without a duration, so this call is what ends it.
    delayedCall(Config::getConfig()->getDefaultHighlightDeactivationAnimDuration(), card,
                &KDCard::deactivateHighlightTween, false);
    animate(ability, card);
}

// A portrait gets the animation alone, without the tint that a card receives.
void animateOnPortrait(const Ref<Ability>& ability, const UserBattleInfo& side) {
    animate(ability, faceOf(side));
}

void showHeal(const Ref<KDCard>& card) {
    InstanceMng::getCardAnimsMng()->requestHealAnimation(card);
}

void showDebuff(const Ref<KDCard>& card) {
    InstanceMng::getCardAnimsMng()->requestDebuffAnimation(card);
}

void showPlayerChange(const UserBattleInfo& side, int change) {
    const auto animations = InstanceMng::getCardAnimsMng();
    // A change of 0 plays the heal.
    change >= 0 ? animations->requestHealAnimation(faceOf(side)) : animations->requestDebuffAnimation(faceOf(side));
}

std::string signedText(int amount) {
    return fmt::format("{:+}", amount);
}

// Expects the size of the loss, not a signed change: 3 gives "-3", while -3 would give "--3".
std::string lossText(int loss) {
    return fmt::format("-{}", loss);
}

void showNumber(const Ref<KDCard>& card, const std::string& text, Rgb color, HAlign align) {
    InstanceMng::getTextParticlesMng()->showTextParticle(text, color, card, {}, align);
}

void showChange(const Ref<KDCard>& card, const std::string& text, Rgb color, HAlign align) {
    // Only numbers that come through here turn grey. A loss from showLoss goes straight to
    // showNumber and keeps its damage colour even on a dying card.
    showNumber(card, text, card->getDieOnEndTurn() ? TextParticlesMng::COLOR_INACTIVE : color, align);
}

void showGain(const Ref<KDCard>& card, int gain) {
    showChange(card, signedText(gain), TextParticlesMng::COLOR_HEAL_RECEIVED);
}

void showLoss(const Ref<KDCard>& card, int loss) {
    showNumber(card, lossText(loss), TextParticlesMng::COLOR_DAMAGE_RECEIVED_ABILITY);
}

void showMultiplier(const Ref<KDCard>& card, int multiplier) {
    showMultiplierOver(card, multiplier);
}

void showMultiplier(const UserBattleInfo& side, int multiplier) {
    showMultiplierOver(side.getUserBattlePortrait(), multiplier);
}

}  // namespace brackmoor::AbilityFX
