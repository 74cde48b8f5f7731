#pragma once

#include "game/view/components/Component.h"
#include "platform/core/Callback.h"

namespace brackmoor {

class TouchEvent;

/// The sprung lever beside the collection, placed by its centre. Pulled to either end of its travel it asks for a page.
class PageLever : public Component {
public:
    /// `onPulled` gets -1 for the page before and 1 for the page after.
    PageLever(double restY, Callback<int> onPulled);

    /// Moves as if somebody had pulled it that way.
    void flick(int direction);

private:
    void onTouch(TouchEvent& event);
    void pull(double distance);
    void springBack();

    double mRestY;
    Callback<int> mOnPulled;
    /// How much further the pointer must strain against the stop before another page turns.
    double mSlack = 0;
};

}  // namespace brackmoor
