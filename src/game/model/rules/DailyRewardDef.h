#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// The reward of one day of the seven-day cycle.
class DailyRewardDef : public Def {
public:
    explicit DailyRewardDef(const DefReader& reader)
        : Def(reader),
          mDay(reader.integer("day")),
          mType(reader.integer("type")),
          mGold(reader.integer("gold")),
          mPackSku(reader.text("packSku")) {}

    /// From 1.
    int getDay() const { return mDay; }
    /// 0 gives gold, 1 the one card of a pack, 2 a whole pack.
    int getType() const { return mType; }
    int getGold() const { return mGold; }
    const std::string& getPackSku() const { return mPackSku; }

private:
    int mDay;
    int mType;
    int mGold;
    std::string mPackSku;
};

}  // namespace brackmoor
