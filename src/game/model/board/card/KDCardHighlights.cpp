/*
 * Keeps the lists of sockets and portraits a card can be played on, and switches the lights that
 * go with them. The highlight methods fill the lists; the unhighlight ones empty them and put the
 * lights out.
 */
#include <algorithm>

#include "game/InstanceMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

void KDCard::addCardSocketToPlayableSocketsVector(const Ref<KDCardSocket>& socket) {
    // A socket can be offered again by a later highlight; the search keeps it in the list once.
    if (std::ranges::find(mPlayableSockets, socket) == mPlayableSockets.end()) mPlayableSockets.push_back(socket);
}

void KDCard::highlightAttachableSockets(std::optional<Rgba> startColor, std::optional<Rgba> endColor) {
    constexpr Rgb GREEN = 0x00FF00;
    for (const auto& [index, socket] : getBattlefield()) {
        if (!isCardAttachableToSocket(socket)) continue;
        addCardSocketToPlayableSocketsVector(socket);
        socket->activateHighlightTween(GREEN, startColor, endColor);
    }
}

// The computer and an online opponent need the list, but no lights.
void KDCard::highlightPlayablePortraitsVector(const Sides& sides) {
    const bool pickedHere = InstanceMng::getBattleEngine()->isLocalTurn();
    for (const auto& side : sides) {
        const auto portrait = side->getUserBattlePortrait();
        if (!portrait) continue;
        mPlayableBFPortraits.push_back(portrait);
        if (pickedHere) portrait->activateSpecialHighlightParticle();
    }
}

void KDCard::unHighlightPlayableSocketsVector() {
    // The list is emptied first, so a socket that calls back into the card finds no stale entries.
    for (const auto& socket : std::exchange(mPlayableSockets, {})) socket->deactivateHighlightTween();
    mPlayableSocketsHighlighted = false;
}

void KDCard::unHighlightPlayablePortraitsVector() {
    for (const auto& portrait : std::exchange(mPlayableBFPortraits, {})) portrait->deactivateSpecialHighlightParticle();
}

void KDCard::unHighlightAllPlayableItems() {
    unHighlightPlayableSocketsVector();
    unHighlightPlayablePortraitsVector();
    // The socket the card lies on need not be in the list, so it is put out separately.
    if (mAttachedToSocket) mAttachedToSocket->deactivateHighlightTween();
}

void KDCard::activateHighlightTween(Rgb, std::optional<Rgba>, std::optional<Rgba>) {
    // The colours are ignored: the request is merely noted here, and no tween is started.
    mHighlightRequested = true;
}

void KDCard::deactivateHighlightTween(bool force) {
    mHighlightRequested = false;
    Component::deactivateHighlightTween(force);
}

}  // namespace brackmoor
