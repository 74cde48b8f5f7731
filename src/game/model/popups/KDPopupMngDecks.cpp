/*
 * Asks the deck builder's two questions: leaving with unsaved changes, and deleting cards. Each
 * opener hands getPopup a callback to itself, so a question that has to wait starts over at the
 * panel check and is dropped if the editing panel has closed by then.
 */
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/view/popups/decks/PopupDeleteCards.h"
#include "game/view/popups/decks/PopupUnsavedData.h"

namespace brackmoor {

namespace {

/// A question that had to wait may have outlived the panel that it is about.
bool isPanelOpen() {
    return KDDeckBuilderScreen::isCurrentWithStatus(KDDeckBuilderScreen::STATUS_EDITING);
}

}  // namespace

void KDPopupMng::openUnsavedDataPopup() {
    if (!isPanelOpen()) return;
    if (const auto popup = getPopup<PopupUnsavedData>(STANDARD_POPUP_NAME, {this, &KDPopupMng::openUnsavedDataPopup})) {
        popup->setMainFieldText(TextManager::getText("TID_DECKBUILDER_EXIT_UNSAVED"));
        popup->openPopup();
    }
}

void KDPopupMng::openDeleteCardsPopup(const std::string& text) {
    if (!isPanelOpen()) return;
    // The text is bound into the callback as well, so a repeated call asks the same question.
    if (const auto popup =
            getPopup<PopupDeleteCards>(STANDARD_POPUP_NAME, {this, &KDPopupMng::openDeleteCardsPopup, text})) {
        popup->setMainFieldText(text);
        popup->openPopup();
    }
}

}  // namespace brackmoor
