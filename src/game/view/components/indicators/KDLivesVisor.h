#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;
class TouchEvent;

/// The player's lives and the time to the next one. A tap opens the lives popup. It is placed by its centre.
class KDLivesVisor : public Component {
public:
    static constexpr const char* BG_NAME = "menu_bar_button_XS";
    static constexpr const char* LIVES_IMG_NAME = "lives_map_icon";

    explicit KDLivesVisor(Rgb fontColor = 0xEDEEC2);

    /// The screen that shows the visor calls this; the visor does not listen to frames itself.
    void onEnterFrame() { updateTimeLeftTextfield(); }

    void updateLivesAmount();
    void updateTimeLeftTextfield();

private:
    void onTouch(TouchEvent& event);

    Ref<KDTextfield> mLivesTextfield;
    Ref<KDTextfield> mTimeLeftTextfield;
    int mOldLivesAmount = 0;
};

}  // namespace brackmoor
