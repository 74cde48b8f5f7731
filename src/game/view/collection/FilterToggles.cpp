/*
 * Lets a toggle button report real changes of state, and adds to the faction version a lamp that
 * joins the display list only while the button is toggled.
 */
#include "game/view/collection/FilterToggles.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

void FilterToggleButton::setButtonPos() {
    mButton->setPosition(mButton->getWidth() / 2, mButton->getHeight() / 2);
}

void FilterToggleButton::onTouch(TouchEvent& event) {
    if (Root::assets()->isLoading()) return;
    // The base handler may or may not flip the button, so the state is compared before and after
    // it; an unchanged state dispatches nothing.
    const bool wasToggled = isToggled();
    KDToggleButton::onTouch(event);
    if (isToggled() != wasToggled) dispatchEventWith(Event::CHANGE);
}

void FactionToggleButton::init() {
    mBGImage = addNew<KDImage>(BG_IMG_NAME);
    mToggledImage = make<KDImage>(TOGGLED_IMG_NAME);
    mToggledImage->setPosition(mBGImage->getWidth() * 0.05, mBGImage->getHeight() - mToggledImage->getHeight());
    mToggledImage->setTouchable(false);
    // Runs last, since setButtonPos() and updateState() both use the pictures made above.
    FilterToggleButton::init();
}

void FactionToggleButton::dispose() {
    // While untoggled the lamp has no parent, so it must be disposed through its own reference.
    disposeAll(mBGImage, mToggledImage);
    FilterToggleButton::dispose();
}

void FactionToggleButton::setButtonPos() {
    KDToggleButton::setButtonPos();
    const double width = mBGImage->getWidth();
    mButton->setPosition(mButton->getX() + width * 0.04, mButton->getY() + width * 0.03);
}

void FactionToggleButton::updateState() {
    FilterToggleButton::updateState();
    isToggled() ? addChild(mToggledImage) : removeChild(mToggledImage);
}

}  // namespace brackmoor
