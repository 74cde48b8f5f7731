#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class DailyRewardDef;

/// One day's leaf of the rewards calendar.
class DailyReward : public Component {
public:
    static constexpr int TYPE_GOLD = 0;
    static constexpr int TYPE_CARD = 1;
    static constexpr int TYPE_PACK = 2;

    /// How a reward is presented.
    struct Look {
        const char* picture;
        std::string label;    ///< on the leaf: what kind of thing it is
        std::string detail;   ///< on the leaf: how much, or which
        std::string summary;  ///< beside the claim button
    };

    /// Throws for a reward of an unknown type.
    static Look getLook(const DailyRewardDef& reward);

    DailyReward(const DailyRewardDef& reward, bool isToday);
};

}  // namespace brackmoor
