/*
 * Accepting only stores the recycling in mOnClosedFunction, so that it waits until the popup has
 * closed.
 */
#include "game/view/popups/decks/PopupDeleteCards.h"

#include "game/controller/server/ServerConnection.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/view/decks/editing/RecycleCardsPanel.h"

namespace brackmoor {

void PopupDeleteCards::onConnectionChange() {
    enableAcceptButton(ServerConnection::isOnline());
}

void PopupDeleteCards::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    const auto screen = KDDeckBuilderScreen::current();
    // Asked again here because the connection can drop after the button was enabled.
    if (screen && screen->getRecyclePanel() && ServerConnection::isOnline()) {
        mOnClosedFunction = {screen->getRecyclePanel(), &RecycleCardsPanel::onAcceptPerformOps};
    }
}

}  // namespace brackmoor
