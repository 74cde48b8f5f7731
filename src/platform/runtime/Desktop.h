#pragma once

#include <functional>

#include "platform/core/Object.h"

namespace brackmoor {

/// Runs an application in a window, in real time, from the command line to the exit code. The mouse is the finger,
/// Escape is the back key, and minimising the window sends the app to the background.
/// Whatever keeps it from starting is one line on standard error.
int runOnDesktop(int argc, const char* const* argv, const std::function<Ref<Object>()>& makeApplication);

}  // namespace brackmoor
