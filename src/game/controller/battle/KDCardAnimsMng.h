#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace brackmoor {

class Ability;
class CardAnimation;
class KDCard;
class Sprite;
class SummonCooldownAnim;

/// Turns the animation keys of the definition files into running animations. A target is a card or the frame container
/// of a portrait; an animation on a card is registered with that card.
class KDCardAnimsMng : public Object {
public:
    /// The shots of an attacking unit, for the caller to `setup` on their target. None if it does no damage.
    Ref<CardAnimation> requestCardAnimDamageDealed(const Ref<KDCard>& card) const;

    void requestHealAnimation(const Ref<Sprite>& target) const;
    void requestDebuffAnimation(const Ref<Sprite>& target) const;

    /// A key without an animation of its own names, in lower case, a particle effect.
    void requestCardAnimAbility(const Ref<Ability>& ability, const Ref<Sprite>& target) const;

    /// For the caller to put on the stage. None for anything but a unit.
    Ref<SummonCooldownAnim> requestSummonCooldownAnim(const Ref<KDCard>& card) const;

    // The glow behind the tile of a card that a pack reveals.
    void requestEpicCardUnfolded(const Ref<Sprite>& card) const;
    void requestRareCardUnfolded(const Ref<Sprite>& card) const;

    /// What a unit's `dealDamageAnimSku` and an ability's `anim` can name.
    static std::vector<std::string_view> getDamageKeys();
    static std::vector<std::string_view> getAbilityKeys();
};

}  // namespace brackmoor
