/*
 * Opens and closes the large view of a card, and moves cards together with their shadows. The
 * current screen holds the open view and the cover behind it, so closing works on whatever the
 * screen has, not on the card passed in. Lifting a card, landing it in a socket and the general
 * moves all send their shadow through one function, which tells a lift from a landing by whether
 * it gets a place to land. A card's own callbacks finish its tweens.
 */
#include <algorithm>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/battle/KDCardsMng.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/CardDisposal.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/cards/KDCardShadow.h"
#include "game/view/cards/KDCardXLVariants.h"
#include "game/view/components/LogPanel.h"

namespace brackmoor::SpecialFX {
namespace {

constexpr double ZOOM_COVER_ALPHA = 0.8;
constexpr double LIFTED_SHADOW_ALPHA = 0.6;
constexpr double ZOOMED_SHADOW_ALPHA = 0.2;
constexpr double HOVERING_SHADOW_ALPHA = 0.45;

void showBeneath(const Ref<KDCardShadow>& shadow, const Ref<KDCard>& card) {
    shadow->setVisible(true);
    if (const auto parent = card->getParent()) {
        // Taken out before the card's index is read, because removing a lower sibling shifts the
        // card down. With the shadow at 2 and the card at 5, the card drops to 4, the shadow goes
        // in at 4, and the card is back at 5 right above it.
        shadow->removeFromParent();
        parent->addChildAt(shadow, parent->getChildIndex(card));
    }
}

// The opponent's orders never land: they hover over the board, and their shadow simply follows.
bool hovers(const KDCard& card) {
    const auto side = card.getParentUserBattleInfo();
    return card.getType() == KDCard::TYPE_ACTION && side && !side->isOwnerBattleInfo();
}

/// Slides the shadow to `landing`, or without one out from under the card as that is lifted.
void moveShadow(const Ref<KDCard>& card, std::optional<Point> landing, double duration, Ease ease) {
    if (!Config::getConfig()->getCardShadowsEnabled() || !card->getBattleSceneParent()) return;
    // A card with an id may get a shadow made for it here; one without uses only a shadow that it
    // already has.
    const auto shadow = card->getBFId() != KDCard::NO_ID ? card->createShadow() : card->getShadow();
    if (!shadow) return;

    // Only a hovering card's shadow is set to update with the card. Any other is moved by the
    // tween below.
    card->setUpdateShadow(hovers(*card));
    if (hovers(*card)) {
        shadow->setAlpha(HOVERING_SHADOW_ALPHA);
        return showBeneath(shadow, card);
    }

    double alpha = 1;
    // A lifted card's shadow starts from its default place beneath the card and fades as it slides
    // away; a landing one goes from where it is to full strength.
    if (!landing) {
        shadow->setOnDefaultPos();
        showBeneath(shadow, card);
        alpha = card->isZoomedIn() ? ZOOMED_SHADOW_ALPHA : LIFTED_SHADOW_ALPHA;
    }
    // The x offset is subtracted and the y offset added: a card at (200,100) with offsets 10 and
    // 20 sends its shadow to (190,120).
    const Point to =
        landing.value_or(card->getPosition() + Point{-shadow->getOffsetToMoveX(), shadow->getOffsetToMoveY()});
    // The card is given the tween, and its callback is told true after a lift and false after a
    // landing.
    card->setShadowTween(Tweens::to(shadow, duration, {{Prop::X, to.x}, {Prop::Y, to.y}, {Prop::ALPHA, alpha}},
                                    {.ease = ease,
                                     .onUpdate = {shadow, &KDCardShadow::onShadowTweeningUpdate},
                                     .onComplete = {card, &KDCard::onShadowTweeningOver, !landing}}));
}

// Scales the card so that its face, not its whole area, fills the socket: a face 120 wide in a
// socket 60 wide gives 0.5. The shadow has the same duration and ease, so both arrive together.
void glideIntoSocket(const Ref<KDCard>& card, const KDCardSocket& socket, double duration, bool landingSound) {
    const auto face = card->getFaceArea();
    if (card->getShadow()) moveShadow(card, socket.getPosition(), duration, Ease::BackIn);
    Tweens::to(card, duration,
               {{Prop::ALPHA, 1},
                {Prop::X, socket.getX()},
                {Prop::Y, socket.getY()},
                {Prop::SCALE_X, socket.getWidth() / face.width},
                {Prop::SCALE_Y, socket.getHeight() / face.height}},
               {.ease = Ease::BackIn, .onComplete = {card, &KDCard::cardTweeningOver, landingSound}});
}

// Whichever card it shows: one that stayed marked as zoomed could be neither dragged nor tapped again.
void closeZoomedView(Screen& screen) {
    if (const auto view = screen.getZoomedCardXL()) {
        // The mark is cleared while the view still leads to its card, as the next step unlinks and
        // disposes the view.
        if (const auto shown = view->getParentCard(); shown && shown->isZoomedIn()) shown->setZoomedIn(false);
        setCardVisibilityOnScreen(view, false);
        screen.setZoomedCardXL(nullptr);
    }
    // Runs without a view too, since the cover may be up alone.
    screen.createTranslucentBG(false, 0, 0);
}

}  // namespace

void zoomIn(const Ref<KDCard>& card) {
    if (!card->isZoomedIn() && !card->isInfoCard()) card->setZoomedIn(true);
    SoundManager::getInstance().playSound(Constants::SOUND_CARD_ZOOM_IN, SoundManager::TYPE_SFX);
    InstanceMng::getLogPanel()->removeLog();

    // A cover that is up already may lie beneath cards that have been dealt since.
    const auto screen = InstanceMng::getCurrentScreen();
    screen->createTranslucentBG(false, 0, 0);
    screen->createTranslucentBG(true, ZOOM_COVER_ALPHA);
    InstanceMng::getCardsMng()->createZoomedCard(card);
}

void zoomOut(const Ref<KDCard>& card, std::optional<double> duration, bool landingSound) {
    // Kept now, because the mark is cleared both on the next line and in closeZoomedView, and the
    // ending below depends on it.
    const bool wasZoomed = card->isZoomedIn();
    if (wasZoomed && !card->isInfoCard()) card->setZoomedIn(false);
    card->setDisableIntersections(true);
    closeZoomedView(*InstanceMng::getCurrentScreen());
    if (card->isInfoCard()) return;

    // An attachment that has joined its unit stays off the screen, as does a card that has left the battle.
    const bool partOfUnit = card->getType() == KDCard::TYPE_ATTACHMENT && card->isOnBF();
    const auto socket = card->getAttachedToSocket();
    if (socket && !partOfUnit) setCardVisibilityOnScreen(card, true);

    // A card that was zoomed ends at once, and neither the duration nor the landing sound applies
    // to it. Any other glides to its socket, or stays put if it has none.
    if (wasZoomed) {
        card->cardTweeningOver();
        Utils::callGC();
    } else if (socket) {
        glideIntoSocket(card, *socket, duration.value_or(Config::getConfig()->getDefaultZoomOutTime()), landingSound);
    }
}

void setCardVisibilityOnScreen(const Ref<KDCard>& card, bool show) {
    if (!card) return;
    if (show) {
        const auto screen = InstanceMng::getCurrentScreen();
        // A card already on the screen is left alone, as adding it again would bring it to the
        // front.
        if (!screen->contains(card)) screen->addChild(card);
        return;
    }

    // Only a zoomed view is disposed, after its card has let go of it. An ordinary card just
    // leaves its parent and can be shown again.
    if (const auto view = as<KDCardXL>(card)) {
        if (const auto shown = view->getParentCard()) shown->setTempCardXL(nullptr);
        DictionaryUtils::disposeCardXL(view);
    }
    card->removeFromParent();
}

Ref<Tween> createCardZoomTransition(const Ref<KDCard>& card, double scale, double duration, bool bounce) {
    const Ease rise = bounce ? Ease::BackOut : Ease::Linear;
    moveShadow(card, std::nullopt, duration, rise);
    return Tweens::to(card, duration, {{Prop::SCALE_X, scale}, {Prop::SCALE_Y, scale}},
                      {.ease = scale < card->getScaleX() ? Ease::BackIn : rise,
                       .onUpdate = {card, &KDCard::onCardZoomTransitionUpdate}});
}

void dropShadowAlong(Target target, const KDCoordinate& to, double duration, double delay, Ease ease) {
    if (const auto card = as<KDCard>(target)) {
        // The wait lets the shadow set out with the card, and the card's parent and side are
        // looked up only then, not when the move is ordered.
        delayedCall(delay, card, [=] { moveShadow(card, Point{to.getX(), to.getY()}, duration, ease); });
    }
}

}  // namespace brackmoor::SpecialFX
