#pragma once

namespace brackmoor::drive {

class Driver;

/// Makes random taps, drags, keys and pauses, most of them aimed at controls, as an impatient player would: with no
/// regard for what is still moving or loading. They follow from the driver's seed and leave the game's own chance
/// alone.
void runMonkey(Driver& driver, int inputs);

}  // namespace brackmoor::drive
