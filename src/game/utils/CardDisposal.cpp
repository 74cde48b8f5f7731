/*
 * Takes cards, zoomed views and sockets off the screen and, where a card is not kept, frees the
 * textures that its definition names through the texture half of DictionaryUtils.
 */
#include "game/utils/CardDisposal.h"

#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/model/rules/CardDef.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/cards/KDCardXL.h"

namespace brackmoor::DictionaryUtils {

void disposeCard(const Ref<KDCard>& card, bool keep) {
    card->removeFromParent(!keep);
    if (!keep && card->getCardDef()) removeCardTextures(*card->getCardDef());
}

void disposeCardXL(const Ref<KDCardXL>& view) {
    if (!view) return;
    // Must come before the disposal below, because the definition is read from the view.
    if (view->getCardDef()) removeCardXLTextures(*view->getCardDef());
    view->removeFromParent();
    view->safeXLDisposal();
}

void disposeCatalogCards(const std::map<int, Ref<KDCard>>& cards, bool keep) {
    for (const auto& [key, card] : cards) disposeCard(card, keep);
}

void disposeCatalogCards(const std::map<int, Ref<KDCardSocket>>& sockets, bool keep) {
    for (const auto& [index, socket] : sockets) {
        // Disposes the card directly, so unlike disposeCard it asks for no textures to be freed
        // here.
        if (const auto card = socket->getParentCard()) card->dispose();
        socket->removeFromParent(!keep);
    }
}

bool sortCardsArrByValue(const Ref<KDCard>& first, const Ref<KDCard>& second) {
    // Both cards need a definition. Equal values give false both ways, as sorting requires.
    return first->getCardDef()->getCardValue() > second->getCardDef()->getCardValue();
}

}  // namespace brackmoor::DictionaryUtils
