#pragma once

namespace brackmoor {

class Runtime;
class Window;

/// Hands the mouse, keyboard and window events that are waiting to the runtime and its stage.
void pumpDesktopInput(const Window& window, Runtime& runtime);

}  // namespace brackmoor
