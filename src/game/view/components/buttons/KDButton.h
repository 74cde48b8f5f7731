#pragma once

#include <string>

#include "game/view/components/Look.h"
#include "platform/display/Button.h"
#include "platform/display/Geometry.h"

namespace brackmoor {

class ButtonShimmer;
class KDLoadingComponentMini;

/// The standard button. It is placed by its centre, clicks when triggered and swells under the pointer.
class KDButton : public Button {
public:
    /// With `shimmer` a band of light crosses the button every few seconds, except on slow devices.
    explicit KDButton(const Ref<Texture>& upState, const std::string& text = "", const Ref<Texture>& downState = {},
                      bool shimmer = false, const Ref<Texture>& overState = {}, const Ref<Texture>& disabledState = {});

    /// Also takes the button off its parent.
    void dispose() override;

    void setFont(const std::string& name, double size, Rgb color = WHITE);

    /// Ends the shimmer for good.
    void resetShimmerFX();

    /// A spinner already on show keeps its colour.
    void showLoadingIcon(bool show, bool black = false, HAlign horizontal = HAlign::Center,
                         VAlign vertical = VAlign::Center, double percent = 100);

protected:
    virtual void onTouch(TouchEvent& event);

private:
    void playClick();

    Ref<ButtonShimmer> mShimmer;
    Ref<KDLoadingComponentMini> mLoadingIcon;
};

}  // namespace brackmoor
