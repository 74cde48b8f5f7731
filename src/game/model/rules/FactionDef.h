#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A nation. Its two common pictures are the frames of its cards.
class FactionDef : public Def {
public:
    explicit FactionDef(const DefReader& reader)
        : Def(reader),
          mIndex(reader.integer("index")),
          mIconBGName(reader.text("iconBGName")),
          mBackBGName(reader.text("bgBack")) {}

    /// One of the FACTION_ constants of FactionsDefMng.
    int getIndex() const { return mIndex; }
    const std::string& getIconBGName() const { return mIconBGName; }
    /// The back of its cards.
    const std::string& getBackBGName() const { return mBackBGName; }

private:
    int mIndex;
    std::string mIconBGName;
    std::string mBackBGName;
};

}  // namespace brackmoor
