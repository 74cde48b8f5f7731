#pragma once

namespace brackmoor {

class Stage;

/// The game's look for scrolling texts and text inputs.
namespace ExtendedStockTheme {

/// Blackens the stage and styles every control made from now on.
void initializeRoot(Stage& stage);

}  // namespace ExtendedStockTheme
}  // namespace brackmoor
