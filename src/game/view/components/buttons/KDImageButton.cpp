/*
 * Gives KDButton a text area in the top left of the picture and replaces the hover scaling with a
 * change of the body's alpha.
 */
#include "game/view/components/buttons/KDImageButton.h"

#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

KDImageButton::KDImageButton(const Ref<Texture>& upState, const std::string& text, const Ref<Texture>& downState,
                             bool shimmer)
    : KDButton(upState, text, downState, shimmer) {
    constexpr double TEXT_SHARE = 0.85;
    const double width = getBody()->getWidth();
    const double height = getBody()->getHeight();
    // A body 200 wide gets a text area of 170 that starts at 15, so the margins are equal.
    setTextBounds({centred(width, width * TEXT_SHARE), centred(height, height * TEXT_SHARE), width * TEXT_SHARE,
                   height * TEXT_SHARE});
    setTextHAlign(HAlign::Left);
    setTextVAlign(VAlign::Top);
}

void KDImageButton::addChildToContents(const Ref<DisplayObject>& child) {
    getContents()->addChild(child);
}

// The base method is not called, so the button does not swell. Only the body dims, which leaves
// the text at full strength.
void KDImageButton::onTouch(TouchEvent& event) {
    if (isEnabled()) getBody()->setAlpha(event.isHovering(this) ? ALPHA_SHOWN : HOVER_ALPHA);
}

}  // namespace brackmoor
