/*
 * Takes the player out of the PvP queue, with the match marked dead, once OK has closed the popup.
 */
#include "game/view/popups/pvp/PopupConfirmLeavePvPQueue.h"

#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/pvp/PvPQueue.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor {

void PopupConfirmLeavePvPQueue::onAccept(Event& event) {
    event.stopImmediatePropagation();
    // Captures nothing, so the step does not depend on the popup, which has closed by the time it
    // runs.
    closePopup([] {
        PvPQueue::leave(/*markMatchDead=*/true);
        InstanceMng::getLogPanel()->setLogText(TextManager::getText("TID_PVP_QUEUE_LEFT"));
    });
}

void PopupConfirmLeavePvPQueue::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::LEAVE_PVP_QUEUE_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
