#pragma once

#include <string_view>

#include "game/view/components/Component.h"

namespace brackmoor {

class Clip;
class KDTextfield;

/// A bar drawn as one of 100 or 50 frames, from empty at 0 to full at its maximum, with its number on it if wanted.
class KDProgressBar : public Component {
public:
    KDProgressBar(int maximum, std::string_view framePrefix, bool showNumber = true);
    void dispose() override;

    /// The number is shown as it is, also beyond the maximum.
    int getValue() const { return mCurrentRealValue; }
    void setValue(int value);
    void setValueAnimated(int value, double duration = 3, Callback<> onComplete = {}, Callback<int> onUpdate = {});

    const Ref<KDTextfield>& getBarTextfield() const { return mBarTextfield; }

private:
    Ref<Clip> mAnimMC;
    Ref<KDTextfield> mBarTextfield;
    int mMax;
    int mCurrentRealValue = 0;
};

}  // namespace brackmoor
