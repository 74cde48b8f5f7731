#pragma once

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class KDImage;

/// The button, in a turning wreath, that leads to the player's gifts. It is placed by the middle of its top edge.
class GiftsBanner : public Component {
public:
    static constexpr const char* BUTTON_BG_NAME = "gift_button";
    static constexpr const char* BUTTON_ROTATORY_FRAME_NAME = "gift_circle";

    explicit GiftsBanner(const Callback<Event&>& onTriggered);
    void setEnabled(bool enabled);

private:
    void turnFrame();

    Ref<KDButton> mButton;
    Ref<KDImage> mFrame;
};

}  // namespace brackmoor
