/*
 * Picks what follows the question from the screen's exit request, which both answers clear
 * afterwards.
 */
#include "game/view/popups/decks/PopupUnsavedData.h"

#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/view/decks/editing/DeckCardsPanel.h"

namespace brackmoor {

void PopupUnsavedData::onAccept(Event& event) {
    PopupStandard::onAccept(event);
    const auto screen = KDDeckBuilderScreen::current();
    if (!screen) return;

    if (screen->isExitRequested()) {
        mOnClosedFunction = {screen, &KDDeckBuilderScreen::showMap};
    } else if (const auto panel = screen->getCurrentCardsPanel()) {
        mOnClosedFunction = {panel, &DeckCardsPanel::discard};
    }
    // Cleared only after the choice above has read it. Left set, it would turn a later question
    // about a panel into leaving the screen.
    screen->setExitRequested(false);
}

void PopupUnsavedData::onClose(Event& event) {
    PopupStandard::onClose(event);
    if (const auto screen = KDDeckBuilderScreen::current()) screen->setExitRequested(false);
}

}  // namespace brackmoor
