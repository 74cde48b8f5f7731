#pragma once

#include "platform/display/Sprite.h"

namespace brackmoor {

/// Base of the dialogs that are not the game's own. While one is shown it lies over the dimmed stage, and the game gets
/// no touch, native pointer event or back key; its frames go on.
class SystemDialog : public Sprite {
public:
    /// The topmost dialog shown, or none.
    static Ref<SystemDialog> getShown();

    /// Puts the dialog on the stage, with its origin at the centre.
    void show();

    /// Takes it off and disposes it.
    void close();

    virtual void onBackKey() {}
};

}  // namespace brackmoor
