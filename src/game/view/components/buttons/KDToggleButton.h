#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class Texture;
class TouchEvent;

/// A button that stays down: a tap swaps which of its two textures is the resting one. It starts toggled.
class KDToggleButton : public Component {
public:
    KDToggleButton(const std::string& upTextureName, const std::string& downTextureName);
    void dispose() override;

    bool isToggled() const { return mToggled; }
    /// Flips the state.
    void setToggled();

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);

protected:
    void init() override;
    virtual void setButtonPos();
    virtual void updateState();
    virtual void onTouch(TouchEvent& event);

    Ref<KDButton> mButton;
    Ref<Texture> mUpTexture;
    Ref<Texture> mDownTexture;

private:
    bool mToggled = true;
    bool mEnabled = true;
};

}  // namespace brackmoor
