#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A frame that players and heroes wear around their picture.
class PortraitDef : public Def {
public:
    explicit PortraitDef(const DefReader& reader)
        : Def(reader), mIndex(reader.integer("index")), mRankFrameBG(reader.text("bgRankFrame")) {}

    /// 0 is the default portrait.
    int getIndex() const { return mIndex; }
    const std::string& getRankFrameBG() const { return mRankFrameBG; }

private:
    int mIndex;
    std::string mRankFrameBG;
};

}  // namespace brackmoor
