/*
 * Lays a frame image over a button and turns it a little on every frame event for as long as the
 * button is enabled.
 */
#include "game/view/shop/GiftsBanner.h"

#include "game/Root.h"
#include "game/resources/KDAssetManager.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/Look.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

GiftsBanner::GiftsBanner(const Callback<Event&>& onTriggered)
    : mButton(addNew<KDButton>(Root::assets()->getTexture(BUTTON_BG_NAME), "", nullptr, /*shimmer=*/true)),
      mFrame(addNew<KDImage>(BUTTON_ROTATORY_FRAME_NAME)) {
    mButton->setY(mButton->getHeight() / 2);
    mButton->addEventListener(Event::TRIGGERED, onTriggered);
    // The frame is added after the button and lies over it, so it must let taps through.
    mFrame->setTouchable(false);
    mFrame->alignPivot();
    mFrame->setY(mButton->getY());
    addEventListener(Event::ENTER_FRAME, this, &GiftsBanner::turnFrame);
}

void GiftsBanner::setEnabled(bool enabled) {
    mButton->setEnabled(enabled);
    mFrame->setAlpha(enabledAlpha(enabled));
}

void GiftsBanner::turnFrame() {
    constexpr double RADIANS_A_FRAME = 0.01;
    // The step goes by frames, not time: a full turn takes about 628 of them.
    if (mButton->isEnabled()) mFrame->setRotation(mFrame->getRotation() + RADIANS_A_FRAME);
}

}  // namespace brackmoor
