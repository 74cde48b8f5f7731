#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDTextfield;
class TouchEvent;

/// One entry of the settings: a panel with an icon and a title that runs an action when tapped.
class SettingBlock : public Component {
public:
    static constexpr const char* BG_NAME = "settings_panel";

    SettingBlock(const std::string& title, const std::string& iconTextureName, Callback<> onClick);
    void dispose() override;

    void updateTitle(const std::string& title);
    void setEnabled(bool enabled);

private:
    void onTouch(TouchEvent& event);

    Ref<KDTextfield> mTextfield;
    Callback<> mOnClickFunction;
    bool mEnabled = true;
};

}  // namespace brackmoor
