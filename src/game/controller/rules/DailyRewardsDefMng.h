#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/DailyRewardDef.h"

namespace brackmoor {

/// The rewards of the seven-day cycle.
class DailyRewardsDefMng : public DefMng<DailyRewardDef> {
public:
    using DefMng::DefMng;

    /// A day of -1 means that no reward is due.
    DefRef<DailyRewardDef> getDefByDay(int day) const {
        if (day == -1) return {};
        return findBy(&DailyRewardDef::getDay, day);
    }
};

}  // namespace brackmoor
