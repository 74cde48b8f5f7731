#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class KDTextfield;

/// What a screen shows while its assets load: a picture, a spinner with the percentage, and a random tip.
class LoadingView : public Component {
public:
    LoadingView();

    void setProgress(double ratio);

    /// By one degree.
    void turnSpinner();

private:
    void addTip(const Rectangle& area);

    Ref<KDImage> mSpinner;
    Ref<KDTextfield> mProgressText;
};

/// The whole percent of `ratio`: "57%".
std::string formatPercent(double ratio);

}  // namespace brackmoor
