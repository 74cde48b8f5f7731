/*
 * Drives the passing effects of a card: shadow, attack lunge, ability flashes, fades, promotion
 * and the enlarged view. SpecialFX tweens and delayed calls do the timing, so the methods return
 * at once, and the promotion steps hand back their length in seconds. The shadow is made on demand
 * and lives beside the card in the battle scene, not under it, so raising, fading and retiring the
 * card have to deal with it separately.
 */
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/anims/CardAnimation.h"
#include "game/view/cards/KDCardShadow.h"
#include "game/view/cards/KDCardXL.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"

namespace brackmoor {

// The shadow

void KDCard::requestShowShadow(double scale, bool animate, double duration, bool overshoot) {
    if (!Config::getConfig()->getCardShadowsEnabled()) return;

    createShadow();
    if (!animate) {
        mShadow->setVisible(true);
    } else if (!mCardPressedAndMoving && !mShadow->isVisible()) {
        // A shadow already on view starts no second zoom. The target is relative to the current
        // scale: at 0.5, a factor of 1.2 takes the card to 0.6.
        SpecialFX::createCardZoomTransition(this, getScaleX() * scale, duration, overshoot);
    }
}

const Ref<KDCardShadow>& KDCard::createShadow() {
    if (!mShadow) {
        mShadow = InstanceMng::getResourcesMng()->createCardShadow(*this);
        mShadow->setTouchable(false);
        mShadow->setOnDefaultPos();
        mShadow->setVisible(false);
    }
    return mShadow;
}

void KDCard::setShadowTween(const Ref<Tween>& tween) {
    // The new tween is stored before the old one is killed, so the card holds at most one. Passing
    // null just stops the current tween.
    if (const auto previous = std::exchange(mShadowTween, tween)) previous->kill();
}

void KDCard::onShadowTweeningOver(bool grown) {
    if (grown) mUpdateShadow = true;
    mShadowTween.reset();
}

void KDCard::onCardZoomTransitionUpdate() {
    if (!mBattleSceneParent) return;
    if (mShadow) mBattleSceneParent->addChild(mShadow);
    mBattleSceneParent->addChild(this);
}

// Effects

void KDCard::performAttackMovement(bool forward, const Callback<>& onBack) {
    constexpr double REACH = 0.1;  // of the card's height
    constexpr double SECONDS = 0.5;
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine) return;

    // Up the screen is negative. In the owner's turn a forward lunge gives -1, so a card 200 high
    // moves 20 up; in the opponent's turn it gives 1, downwards. Passing false for forward swaps
    // the two.
    const double direction = engine->isOwnerTurn() == forward ? -1 : 1;
    SpecialFX::createYoYoTransition(this, {getX(), getY() + direction * getHeight() * REACH}, SECONDS,
                                    SpecialFX::THERE_AND_BACK, onBack);
}

void KDCard::showAbilityBeingAppliedIcon(const Ref<Ability>& ability) {
    constexpr double FLASH_SCALE = 2;
    constexpr double FLASH_SECONDS = 3 * CardAnimation::MAX_DURATION;
    if (ability->hasAnimation()) return;

    const auto centre = getFaceArea().center();
    const auto icon = addNew<KDImage>(ability->getAbilityDef()->getBGXLImageName());
    icon->alignPivot();
    icon->setPosition(centre.x, centre.y);
    if (AbilitiesMng::isPersistentAbilityIcon(ability)) return;

    icon->setScale(FLASH_SCALE);
    SpecialFX::tweenToAlpha(icon, ALPHA_HIDDEN, FLASH_SECONDS, SpecialFX::ONCE, {icon, &KDImage::dispose});
}

void KDCard::addCardAnim(const Ref<CardAnimation>& animation) {
    mCardAnimsAttached.push_back(animation);
}

void KDCard::removeCardAnims() {
    for (const auto& animation : mCardAnimsAttached) {
        animation->unload();
        animation->removeFromParent();
    }
}

void KDCard::fadeOut(double seconds, const Callback<>& onGone) {
    // The shadow is no child of the card and needs its own fade. onGone hangs on the card's fade
    // alone, whether or not there is a shadow.
    if (mShadow) SpecialFX::tweenToAlpha(mShadow, ALPHA_HIDDEN, seconds, SpecialFX::ONCE);
    SpecialFX::tweenToAlpha(this, ALPHA_HIDDEN, seconds, SpecialFX::ONCE, onGone);
}

void KDCard::retire() {
    // Stopped first, so that no tween is left working on a disposed shadow.
    setShadowTween(nullptr);
    disposeAll(mShadow);
    removeFromParent();
    removeEventListeners();
}

// Promotion, as it is seen

double KDCard::showPromotionBegun() {
    removeTierFrame();
    removeCardAnims();
    removeAbilityIcons();

    // Only a unit has figures worth watching change.
    const double fade = isUnit() ? Config::getConfig()->getDefaultDelayPromoteFadeTextfieldsAnimDuration() : 0;
    for (const auto& number : {mDamageTextfield, mDefenseTextfield}) {
        if (number) SpecialFX::tweenToAlpha(number, ALPHA_HIDDEN, fade, SpecialFX::ONCE);
    }
    // The caller can wait this long before it changes the figures; a card that is no unit gives 0.
    return fade;
}

void KDCard::removeTierFrame() {
    if (!mTierFrame) return;
    const double seconds = Config::getConfig()->getDefaultDelayPromoteRemoveTierFrameAnimDuration();
    // The same time serves as delay and as length: with 0.3 the frame is gone after 0.6 seconds.
    // The callback holds the old frame itself, so it does not touch a new one that mTierFrame may
    // have by then.
    delayedCall(seconds, mTierFrame, [frame = mTierFrame, seconds] {
        SpecialFX::tweenToAlpha(frame, ALPHA_HIDDEN, seconds, SpecialFX::ONCE, {frame, &KDImage::dispose});
    });
}

// The new frame lands on the card from twice its size.
double KDCard::showNewTierFrame(bool landing) {
    constexpr double START_SCALE = 2;
    const double seconds = Config::getConfig()->getDefaultDelayPromoteAttachNewFrameAnimDuration();
    if (landing && mTierFrame) {
        Tweens::to(mTierFrame, seconds, {{Prop::ALPHA, ALPHA_SHOWN, ALPHA_HIDDEN}});
        mTierFrame->setScale(START_SCALE);
        SpecialFX::createZoomTransition(mTierFrame, 1, seconds);
    }
    return seconds;
}

// The zoomed view

void KDCard::setZoomedIn(bool zoomed) {
    mZoomedIn = zoomed;
    if (zoomed) return;
    InstanceMng::getCurrentScreen()->showLoadingIcon(false, true);
    unHighlightPlayableSocketsVector();
}

void KDCard::onXLCardImageLoaded() {
    constexpr double SHARE_ABOVE_CENTRE = 1 / 1.75;
    // The image may arrive after the zoom has been closed; it is then dropped, unless this is an
    // info card.
    if (!mZoomedIn && !mIsInfoCard) return;

    const auto view = mTempCardXL;
    // The view sits a little above the middle: on a stage 800 high, a view of 350 starts at 400 -
    // 200 = 200, with its centre at 375.
    view->setPosition(centred(stageWidth(), view->getWidth()),
                      stageHeight() / 2 - view->getHeight() * SHARE_ABOVE_CENTRE);
    const auto screen = InstanceMng::getCurrentScreen();
    screen->addChild(view);
    screen->setZoomedCardXL(view);
    view->createExtraInfoBlocks();
    view->createCardBack();
}

}  // namespace brackmoor
