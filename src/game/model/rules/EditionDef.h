#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A set of cards that were published together.
class EditionDef : public Def {
public:
    using Def::Def;
};

}  // namespace brackmoor
