#pragma once

#include <string_view>

/// The testers' commands. They are typed into the console that `Config::smShowConsole` switches on, or come from the
/// driver; a player's build has no way to them.
namespace brackmoor::CheatConsole {

/// Runs a word, in any case, with an optional argument. An unknown word, a bad argument or a command that makes no
/// sense on the present screen does nothing.
void doAction(std::string_view text);

}  // namespace brackmoor::CheatConsole
