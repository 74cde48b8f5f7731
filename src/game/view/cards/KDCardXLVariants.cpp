/*
 * Decides where a tap on an enlarged attachment leads and how tall an info card's description is.
 * The carrier is looked up afresh at each tap: with one on the battlefield the view moves to that
 * unit, otherwise the base class handles the touch.
 */
#include "game/view/cards/KDCardXLVariants.h"

#include "game/model/board/socket/KDCardSocket.h"
#include "game/utils/SpecialFX.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

Ref<KDCard> AttachmentXL::getCarrier() const {
    const auto attachment = getParentCard();
    const auto socket = attachment ? attachment->getAttachedToSocket() : nullptr;
    // An attachment in a socket off the battlefield counts as having no carrier.
    return socket && socket->isBattlefieldSocket() ? socket->getParentCard() : nullptr;
}

void AttachmentXL::onTouch(TouchEvent& event) {
    if (!event.isSingleTap(this)) return;
    if (getCarrier()) return onAttachmentXLTouched();
    KDCardXL::onTouch(event);
}

void AttachmentXL::onAttachmentXLTouched() {
    const auto unit = getCarrier();
    if (!unit) return;
    SpecialFX::zoomOut(getParentCard());
    unit->notifyCardSelected();
    SpecialFX::zoomIn(unit);
}

KDCardXL::DescriptionBox KDInfoCardXL::getDescriptionBox() const {
    if (getType() != TYPE_ACTION) return KDCardXL::getDescriptionBox();
    return {.top = VERTICAL_SEPARATORS_HEIGHT, .heightPercent = 100};
}

}  // namespace brackmoor
