#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace brackmoor {

class Ability;
class AbilityDef;
class KDCard;
class UserBattleInfo;

/// What a special key does to a card and to a player. Either may be empty.
struct SpecialEffect {
    using OnCard = std::function<void(const AbilityDef&, const Ref<KDCard>&)>;
    using OnPlayer = std::function<void(const Ref<Ability>&, UserBattleInfo&)>;

    /// A mass key acts on every target of its index, even when only one was picked.
    enum class Reach { Listed, Mass };

    /// What it does, for whoever reckons with an effect without playing it, such as the driver's forecast. Keys of one
    /// kind differ only in their reach and their amount.
    enum class Kind {
        Confuse,         ///< a unit hits itself
        Kill,            ///< a card dies, and its player takes the heal
        Sacrifice,       ///< a card dies
        Poison,          ///< a unit, through an attachment too, or a player loses the heal each turn of the duration
        Scorch,          ///< a player has `amount` action points fewer next turn
        Sabotage,        ///< a unit loses its attachments
        DropAttachment,  ///< an attachment leaves its unit
        Spy,             ///< a card and its attachments lose their abilities, a unit the conditions that these gave
        Capture,         ///< a unit may not attack for `amount` turns
        Intercept,       ///< a unit goes back to the support lane
        KeepBack,        ///< a unit may not move up for `amount` turns
        Heal,            ///< a unit's wounds heal
        Honour,          ///< a unit gains the damage, a Japanese one one more
        Agitate,         ///< a card gains the damage, and its player the heal
        Promote,         ///< a card takes its next tier for free
        Shield,          ///< a unit, and a player, are invulnerable for `amount` turns
        ShieldUnits,     ///< only a unit is invulnerable for `amount` turns
        Unblock,         ///< a unit, through an attachment too, may not be blocked for `amount` turns
        SwapStats,       ///< a card's damage and defense change places
        Polymorph,       ///< a card takes the damage and defense of the record
        Multicast,       ///< a card's defense or a player's points change by the heal, times a multiplier drawn
    };

    Reach reach = Reach::Listed;
    Kind kind = Kind::Confuse;
    /// Turns or action points, for the kinds that say so; `KDUnit::PERMANENT` turns for ever.
    int amount = 0;
    OnCard onCard{};
    OnPlayer onPlayer{};

    /// None for a key that has no effect of its own.
    static std::optional<SpecialEffect> find(std::string_view keyName);
    /// Every key that has an effect of its own.
    static std::vector<std::string_view> getKeyNames();
};

}  // namespace brackmoor
