#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;

/// A level's orders coming in over the wire: they are typed letter by letter beside a swinging needle.
/// The typing is its own, so that a notice on the message line cannot cut it short.
class LevelBriefing : public Component {
public:
    /// The size is that of the text; the needle stands outside it, on the left. The typewriter's sound must be loaded.
    LevelBriefing(double width, double height, std::string_view text, Callback<> onTyped);
    void dispose() override;

    /// Halts the needle and silences the typewriter.
    void stopDecoration();

private:
    void createNeedle(double height);
    void typeNextLetter();

    std::u32string mText;
    std::size_t mLettersTyped = 0;
    Callback<> mOnTyped;
    Ref<KDTextfield> mTextfield;
    Ref<KDImage> mNeedle;
};

}  // namespace brackmoor
