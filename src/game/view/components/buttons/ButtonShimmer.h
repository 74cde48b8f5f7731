#pragma once

#include "platform/display/Sprite.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

class Button;

/// The band of light that crosses a button now and then, while the player has nothing else to look at. It is faint
/// on the body and bright on the label.
class ButtonShimmer : public Sprite {
public:
    /// Starts over whenever the button joins the stage enabled.
    explicit ButtonShimmer(const Ref<Button>& button);
    void dispose() override;

private:
    void restart();
    void rest(double milliseconds);
    void attemptSweep();
    Ref<DisplayObject> addBand(const Ref<DisplayObject>& mask, double alpha);

    Weak<Button> mButton;
    Timers::Id mTimeoutId = 0;
};

}  // namespace brackmoor
