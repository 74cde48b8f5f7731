#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;
class Quad;
class TouchEvent;

/// Blacks out the current screen and rolls the credits over it. A tap ends them early; either way it disposes itself.
class KDCredits : public Component {
public:
    void dispose() override;

protected:
    void init() override;

private:
    void createVersionLine();
    void onBackersLoaded();
    void onTouch(TouchEvent& event);
    void leave();

    Ref<Quad> mBackground;
    Ref<KDTextfield> mScrollTextfield;
    Ref<KDTextfield> mVersionTextfield;
    bool mLeaving = false;
};

}  // namespace brackmoor
