/*
 * Draws a stretchable shadow of the card's size and keeps its shape and its place in the drawing
 * order in step with the card. The card is held weakly, so a shadow does not keep it alive.
 */
#include "game/view/cards/KDCardShadow.h"

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/view/components/KDImage.h"
#include "platform/display/NineSliceImage.h"

namespace brackmoor {

KDCardShadow::KDCardShadow(const Ref<KDCard>& card) : mParentCard(card) {
    // Only the middle patch, 20 by 20 and 20 in from the corner, stretches both ways; the corners
    // keep their size on a card of any size.
    constexpr Rectangle STRETCHING_CENTRE{20, 20, 20, 20};
    const auto texture = Root::assets()->findTexture("card_shadow");
    if (!texture) return;

    const auto shadow = addNew<NineSliceImage>(texture, STRETCHING_CENTRE);
    if (const auto picture = card->getBG()) shadow->setSize(picture->getWidth(), picture->getHeight());
    shadow->setTouchable(false);
}

void KDCardShadow::setOnDefaultPos() {
    setPosition(getDefaultXPos(), getDefaultYPos());
}

double KDCardShadow::getDefaultXPos() const {
    return mParentCard->getX();
}

double KDCardShadow::getDefaultYPos() const {
    return mParentCard->getY();
}

void KDCardShadow::onShadowTweeningUpdate() {
    const Ref<KDCard> card = mParentCard;
    if (!card) return;
    setSkewX(card->getSkewX());
    setSkewY(card->getSkewY());
    setScaleX(card->getScaleX());
    setScaleY(card->getScaleY());

    const auto screen = InstanceMng::getCurrentScreen();
    const auto engine = screen->getBattleEngine();
    if (!engine || card->isZoomedIn() || engine->getAbilityLockedUI()) return;
    // Adding a child again moves it to the front. The shadow goes first, so that the card ends up
    // above it.
    screen->addChild(this);
    screen->addChild(card);
}

}  // namespace brackmoor
