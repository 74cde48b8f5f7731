/*
 * Shows a pack's picture and answers a tap by closing the popup on show, to which it hands the
 * opening of this pack as a callback.
 */
#include "game/view/level/PackReward.h"

#include "game/InstanceMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/PackDef.h"
#include "game/view/components/KDImage.h"
#include "game/view/popups/Popup.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

PackReward::PackReward(DefRef<PackDef> pack) : mDef(pack) {
    addNew<KDImage>(pack->getBGXLImageName());
    addEventListener(TouchEvent::TOUCH, this, &PackReward::onTouch);
}

void PackReward::onTouch(TouchEvent& event) {
    const auto popups = InstanceMng::getPopupMng();
    // With no popup on show there is nothing to hand the callback to, so the tap is dropped.
    if (!event.isSingleTap(this) || !popups->getPopupShown()) return;
    popups->getPopupShown()->closePopup({popups, &KDPopupMng::openUnfoldRewardPackPopup, mDef});
}

}  // namespace brackmoor
