#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/display/Sprite.h"

namespace brackmoor {

class TextField;
class TextInput;

/// For testers: the last lines of a log above a command line. It keeps itself in front of its siblings.
class DebugConsole : public Sprite {
public:
    struct Style {
        Point size;
        double logFontSize = 0;
        double commandFontSize = 0;
    };

    /// `onCommand` gets each line that is entered.
    DebugConsole(const Style& style, Callback<std::string_view> onCommand);

    void log(std::string_view line);

private:
    void onEnter();
    void comeToFront();

    Callback<std::string_view> mOnCommand;
    std::vector<std::string> mLines;
    Ref<TextField> mLog;
    Ref<TextInput> mCommandLine;
};

}  // namespace brackmoor
