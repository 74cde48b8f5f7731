#pragma once

#include "game/utils/CardCatalog.h"

namespace brackmoor::drive {

class Driver;

/// On the deck builder, makes that deck hold exactly those cards, by touches as a player would: opens it, swipes off
/// the copies it does not want, drags in from the collection those it lacks, page by page, and saves it. The
/// collection must have them all. Throws when the screen does not answer.
void buildDeck(Driver& driver, int deckIndex, const CardCatalog& wanted);

}  // namespace brackmoor::drive
