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

    Reach reach = Reach::Listed;
    OnCard onCard{};
    OnPlayer onPlayer{};

    /// None for a key that has no effect of its own.
    static std::optional<SpecialEffect> find(std::string_view keyName);
    /// Every key that has an effect of its own.
    static std::vector<std::string_view> getKeyNames();
};

}  // namespace brackmoor
