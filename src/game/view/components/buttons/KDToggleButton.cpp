/*
 * Wraps a KDButton and swaps its textures to show a lasting state. A tap or a caller flips the
 * state through setToggled, and updateState then hands the inner button the textures that fit.
 */
#include "game/view/components/buttons/KDToggleButton.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

KDToggleButton::KDToggleButton(const std::string& upTextureName, const std::string& downTextureName)
    : mUpTexture(Root::assets()->getTexture(upTextureName)),
      mDownTexture(Root::assets()->getTexture(downTextureName)) {}

void KDToggleButton::init() {
    mButton = make<KDButton>(mUpTexture, "", mDownTexture);
    // Placed before it is added, so the component's size is measured without the button.
    setButtonPos();
    addChild(mButton);
    addEventListener(TouchEvent::TOUCH, this, &KDToggleButton::onTouch);
    // The button was made with the up texture at rest, but the state starts toggled, so the
    // textures must be set once here.
    updateState();
}

void KDToggleButton::dispose() {
    mUpTexture.reset();
    mDownTexture.reset();
    Component::dispose();
}

void KDToggleButton::setToggled() {
    mToggled = !mToggled;
    updateState();
}

// This stops taps only; setToggled still works from code.
void KDToggleButton::setEnabled(bool enabled) {
    mEnabled = enabled;
    setAlpha(enabledAlpha(enabled));
}

void KDToggleButton::setButtonPos() {
    // In a component 300 wide, a button 40 wide has its centre at 240, which leaves a gap of 40 to
    // its right.
    mButton->setPosition(getWidth() - mButton->getWidth() * 1.5, getHeight() - mButton->getHeight());
}

// The texture that is not resting shows while the button is pressed, as a preview of the state
// that a tap leads to.
void KDToggleButton::updateState() {
    const auto& resting = mToggled ? mDownTexture : mUpTexture;
    mButton->setUpState(resting);
    mButton->setOverState(resting);
    mButton->setDisabledState(resting);
    mButton->setDownState(mToggled ? mUpTexture : mDownTexture);
}

void KDToggleButton::onTouch(TouchEvent& event) {
    if (mEnabled && event.isSingleTap(this)) setToggled();
}

}  // namespace brackmoor
