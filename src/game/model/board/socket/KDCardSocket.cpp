/*
 * Sets up one socket, draws it and lights it up on request. setupSocket has to come first, because
 * it makes the images that the other methods work on. A highlight goes to the card on the socket,
 * or to the socket's own image if it is empty, with particles in both cases. mHighlightRequested
 * links switching on with switching off, and hand sockets have no highlight image and ignore the
 * request.
 */
#include "game/model/board/socket/KDCardSocket.h"

#include "game/Constants.h"
#include "game/model/board/card/KDCard.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/Look.h"

namespace brackmoor {
namespace {

constexpr double RESTING_ALPHA = 0.35;
constexpr double HIGHLIGHT_ALPHA = 0.5;
constexpr double HIGHLIGHT_FADE_SECONDS = 0.5;

}  // namespace

void KDCardSocket::setupSocket(bool isEnemy, bool isOnBattlefield, int row, int column, int rows, int index) {
    mIsEnemy = isEnemy;
    mIsOnBattlefield = isOnBattlefield;
    mRowIndex = row;
    mColumnIndex = column;
    mRowsAmount = rows;
    mSocketIndex = index;

    // Both virtual steps depend on the fields set above, and the image and the factor must exist
    // before the scaling below.
    createBG();
    setupScale();
    mBGImage->setScale(mScaleFactor);
    addChild(mBGImage);
    if (mBGImageForHighlights) mBGImageForHighlights->setScale(mScaleFactor);
}

// A place on the battlefield is marked faintly at all times, so that the lanes can be read before a card is lifted.
void KDCardSocket::createBG() {
    mBGImage = make<KDImage>(mIsOnBattlefield ? Constants::SOCKET_CARD_ATTACHMENTS : Constants::SOCKET_ACTION_DECK);
    if (!mIsOnBattlefield) return;
    mBGImage->setAlpha(RESTING_ALPHA);
    mBGImage->setTouchable(false);
    // Not shown yet: it becomes a child only while an empty socket is highlighted.
    mBGImageForHighlights = make<KDImage>(Constants::SOCKET_CARD_ATTACHMENTS);
}

void KDCardSocket::setupScale() {
    mScaleFactor =
        mIsOnBattlefield ? Constants::BATTLEFIELD_DEFAULT_FACTOR : Constants::OUT_OF_BATTLEFIELD_DEFAULT_FACTOR / 2;
}

void KDCardSocket::dispose() {
    mParentCard.reset();
    mHighlightRequested = false;
    removeParticleSystem(true);
    // A running fade could still end in removeHighlightImage, so it is stopped before its image is
    // disposed of.
    Tweens::killTweensOf(mBGImageForHighlights);
    disposeAll(mBGImage, mBGImageForHighlights);
    Component::dispose();
}

bool KDCardSocket::isSupportSocket() const {
    // With two rows, support is row 0 for the enemy and row 1 for the player; with one row it is
    // row 0 for both.
    return mRowIndex == (mIsEnemy || mRowsAmount == 1 ? 0 : 1);
}

Point KDCardSocket::getHighlightSize() const {
    return {mBGImage->getWidth(), mBGImage->getHeight()};
}

void KDCardSocket::activateHighlightTween(Rgb color, std::optional<Rgba> startColor, std::optional<Rgba> endColor) {
    if (!mBGImageForHighlights) return;
    mHighlightRequested = true;

    if (mParentCard) {
        mParentCard->activateHighlightTween(color);
    } else {
        // A fade-out from an earlier highlight may still be running, and its end would take the
        // image off again.
        Tweens::killTweensOf(mBGImageForHighlights);
        mBGImageForHighlights->setAlpha(ALPHA_HIDDEN);
        addChild(mBGImageForHighlights);
        SpecialFX::tweenHighlightSocketToAlpha(mBGImageForHighlights, HIGHLIGHT_ALPHA, HIGHLIGHT_FADE_SECONDS);
    }
    activateSpecialHighlightParticle(startColor, endColor);
}

void KDCardSocket::deactivateHighlightTween(bool force) {
    // Reads and clears the request in one step, so a repeated call does nothing.
    if (!std::exchange(mHighlightRequested, false)) return;

    // Checked apart from the card, since one may have arrived or left after the highlight began.
    if (contains(mBGImageForHighlights)) {
        SpecialFX::tweenHighlightSocketToAlpha(mBGImageForHighlights, 0, HIGHLIGHT_FADE_SECONDS,
                                               {this, &KDCardSocket::removeHighlightImage});
    }
    if (mParentCard) mParentCard->deactivateHighlightTween(force);
    deactivateSpecialHighlightParticle();
}

void KDCardSocket::removeHighlightImage() {
    removeChild(mBGImageForHighlights);
}

}  // namespace brackmoor
