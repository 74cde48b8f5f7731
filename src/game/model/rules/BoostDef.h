#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A boost. Its common picture is its icon.
class BoostDef : public Def {
public:
    explicit BoostDef(const DefReader& reader)
        : Def(reader),
          mKeyName(reader.text("keyName")),
          mValue(reader.integer("value")),
          mIsPermanent(reader.flag("isPermanent")),
          mBGBuy(reader.text("bgBuy")) {}

    /// Selects the effect.
    const std::string& getKeyName() const { return mKeyName; }
    /// The parameter of the effect.
    int getValue() const { return mValue; }
    /// A permanent boost is not used up.
    bool isPermanent() const { return mIsPermanent; }
    const std::string& getBGBuy() const { return mBGBuy; }

private:
    std::string mKeyName;
    int mValue;
    bool mIsPermanent;
    std::string mBGBuy;
};

}  // namespace brackmoor
