#pragma once

#include <string_view>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;

/// One part of a score: an icon over a number that counts up from "+0".
class PunctuationItem : public Component {
public:
    explicit PunctuationItem(std::string_view iconName);

    int getValue() const { return mValue; }
    /// Counts to `value`, taking over from a count that is still running.
    void setValue(int value, double seconds = 1.5);

private:
    void showValue(int value);

    int mValue = 0;
    Ref<KDTextfield> mTextfield;
};

}  // namespace brackmoor
