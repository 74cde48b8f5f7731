#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDImage;
class TouchEvent;

/// A tick box, placed by its centre. It starts unticked.
class KDCheckBox : public Component {
public:
    static constexpr const char* CHECKBOX_IMAGE_NAME = "checkbox";
    static constexpr const char* CHECKBOX_TICK_IMAGE_NAME = "tick_box";

    void dispose() override;

    bool isToggled() const { return mToggled; }

    /// Flips the box with a click, or forces it silently. Either way the callback for the resulting state runs.
    void setToggled(bool forceOn = false, bool forceOff = false);
    void setEnabled(bool enabled);

    void setOnToggledFunction(const Callback<>& function) { mOnSelected = function; }
    void setOnUntoggledFunction(const Callback<>& function) { mOnUnselected = function; }

protected:
    void init() override;

    Ref<KDImage> mCheckBoxImage;
    Ref<KDImage> mCheckBoxTickImage;

private:
    void onTouch(TouchEvent& event);

    bool mToggled = false;
    bool mEnabled = true;
    Callback<> mOnSelected;
    Callback<> mOnUnselected;
};

}  // namespace brackmoor
