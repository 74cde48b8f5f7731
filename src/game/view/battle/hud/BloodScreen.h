#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

/// The red that floods the edges of the screen when the owner is badly hurt.
class BloodScreen : public Component {
public:
    /// `width` is that of the view to be covered.
    explicit BloodScreen(double width);

    /// One flash, which fades by itself.
    void trigger();
};

}  // namespace brackmoor
