#pragma once

#include "game/utils/CardCatalog.h"

namespace brackmoor {
class LevelDef;
}

namespace brackmoor::drive {

/// The deck that a sensible player takes into the level: the best of the collection, most of it units, with enough of
/// whatever the level wants played. It is full if the collection can fill it.
CardCatalog chooseDeck(const CardCatalog& collection, const LevelDef& level);

}  // namespace brackmoor::drive
