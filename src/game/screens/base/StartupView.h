#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;
class Texture;

/// The splash with its percentage and spinner. It uses only what is built into the app, since nothing has loaded yet.
class StartupView : public Component {
public:
    explicit StartupView(const Ref<Texture>& splash);

    void setProgress(double ratio);

private:
    Ref<KDTextfield> mProgressText;
};

}  // namespace brackmoor
