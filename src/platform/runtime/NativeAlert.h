#pragma once

#include <string>
#include <vector>

#include "platform/core/Callback.h"

namespace brackmoor {

/// Shows the system's own dialog above everything. It takes all input until a button is pressed, and answers that
/// button's index; the game's frames go on meanwhile.
void showNativeAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                     const Callback<int>& onAnswer);

}  // namespace brackmoor
