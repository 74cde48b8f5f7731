#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/display/Color.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class Ability;
class KDCard;
class UserBattleInfo;

/// What the player sees of an ability's effects, kept apart so that the effects read as rules.
namespace AbilityFX {

/// The purple particles that mark what an ability can hit, or is hitting.
inline constexpr Rgba TARGET_GLOW_START{0.4, 0.1, 0.9, 1};
inline constexpr Rgba TARGET_GLOW_END{0.4, 0, 0.9, 0};

/// Marks a card, or a side's portrait, as being acted on, and plays the ability's animation there.
void activateEligibleCardFX(const Ref<Ability>& ability, const Ref<KDCard>& card);
void animateOnPortrait(const Ref<Ability>& ability, const UserBattleInfo& side);

void showHeal(const Ref<KDCard>& card);
void showDebuff(const Ref<KDCard>& card);
/// The heal or the debuff, by the sign of the change.
void showPlayerChange(const UserBattleInfo& side, int change);

// Numbers that rise from a card: its damage on the left, its defense on the right.

/// "+2", "+0", "-2".
std::string signedText(int amount);
/// "-3"; a loss that was warded off reads "-0".
std::string lossText(int loss);

void showNumber(const Ref<KDCard>& card, const std::string& text, Rgb color, HAlign align = HAlign::Right);
/// Grey, whatever the colour, on a card that dies this turn anyway.
void showChange(const Ref<KDCard>& card, const std::string& text, Rgb color, HAlign align = HAlign::Right);
void showGain(const Ref<KDCard>& card, int gain);
void showLoss(const Ref<KDCard>& card, int loss);

/// Only for a multiplier above 1.
void showMultiplier(const Ref<KDCard>& card, int multiplier);
void showMultiplier(const UserBattleInfo& side, int multiplier);

}  // namespace AbilityFX
}  // namespace brackmoor
