#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class KDButton;
class KDImage;
class KDTextfield;
class Texture;
class TouchEvent;

/// A large shimmering button with a text of its own and, if wanted, an icon to the left. It is placed by its centre.
class KDMenuButton : public Component {
public:
    KDMenuButton(const std::string& upTextureName, const std::string& text, const Callback<Event&>& onTriggered,
                 const std::string& iconTextureName = "");
    void dispose() override;

    /// Ends the shimmer and the icon's spin, and takes the button off its parent.
    void unload();

    void setEnabled(bool enabled);
    void updateText(const std::string& text);

    /// An empty name or a size of 0 leaves that as it is; the colour is always set.
    void setFontProperties(const std::string& fontName = "", double size = 0, Rgb color = WHITE);
    void setFontColor(Rgb color);

    // These do nothing without an icon.
    void changeExtraLeftImageTexture(const Ref<Texture>& texture);
    void removeExtraLeftImage();
    void startLeftTextureRotation();
    void stopLeftTextureRotation();

protected:
    void onTouch(TouchEvent& event);

private:
    void placeText();

    Ref<KDButton> mButton;
    Ref<KDTextfield> mTextfield;
    Ref<KDImage> mExtraLeftImage;
};

}  // namespace brackmoor
