#pragma once

#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

/// A button whose text starts in the top left corner of its picture, and which lights up under the pointer.
class KDImageButton : public KDButton {
public:
    explicit KDImageButton(const Ref<Texture>& upState, const std::string& text = "",
                           const Ref<Texture>& downState = {}, bool shimmer = false);

    /// The child shrinks with the button while it is pressed.
    void addChildToContents(const Ref<DisplayObject>& child);

protected:
    void onTouch(TouchEvent& event) override;
};

}  // namespace brackmoor
