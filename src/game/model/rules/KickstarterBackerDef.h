/*
 * Holds one credits entry, whose names are kept exactly as the file spells them.
 */
#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// Someone whom the credits thank.
class KickstarterBackerDef : public Def {
public:
    // These names bypass TextManager, unlike getName(). The type is not checked, so other words
    // than the two expected ones are stored too.
    explicit KickstarterBackerDef(const DefReader& reader)
        : Def(reader),
          mKickName(reader.text("kickname")),
          mKickSurname(reader.text("kicksurname")),
          mKickType(reader.text("kicktype")) {}

    const std::string& getKickName() const { return mKickName; }
    const std::string& getKickSurname() const { return mKickSurname; }
    /// "sponsor" or "backer".
    const std::string& getKickType() const { return mKickType; }

private:
    std::string mKickName;
    std::string mKickSurname;
    std::string mKickType;
};

}  // namespace brackmoor
