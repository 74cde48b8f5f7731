#pragma once

#include <string_view>

namespace brackmoor {

/// The keys that edit a line of text.
enum class EditKey { Enter, Backspace, Delete, Left, Right, Home, End, SelectAll };

/// What the stage sends besides touches.
struct InputEvent {
    // To the object that has, gains or loses the keyboard focus.
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view TEXT_TYPED = "textTyped";    ///< data: std::string, UTF-8
    static constexpr std::string_view KEY_PRESSED = "keyPressed";  ///< data: EditKey

    /// Bubbles from the object under the pointer. Data: double, notches away from the player.
    static constexpr std::string_view WHEEL = "wheel";
};

}  // namespace brackmoor
