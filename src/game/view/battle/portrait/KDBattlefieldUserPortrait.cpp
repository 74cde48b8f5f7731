/*
 * Builds a player's portrait on the battlefield and shows what happens to that side: hit points,
 * invulnerability, abilities and chat lines. The fixed parts hang in one frame container, while
 * the shield, ability icons and card animations are added on top and can be stripped by unload.
 * Chat text goes on the current screen instead. The portrait takes touches only between
 * activateSpecialHighlightParticle and its counterpart, when a tap hands this side to the waiting
 * ability as its target. Each frame event turns the personal frame while it spins or coasts.
 */
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/pvp/PvPConnectionMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/pvp/BoardCodes.h"
#include "game/model/rules/RankDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/anims/BulletsAnim.h"
#include "game/view/battle/portrait/Likeness.h"
#include "game/view/battle/portrait/PlayerHPViewer.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "platform/core/Strings.h"
#include "platform/display/TouchEvent.h"
#include "platform/net/PictureLoader.h"

namespace brackmoor {
namespace {

/// Where the centre of the panel's round window lies, as a share of the panel's height.
constexpr double WINDOW_CENTRE = 0.55;

constexpr double SPIN_STEP = Constants::ROTATION_VALUE / 2;
// Taken off the spin factor at each frame, so a frame at full speed coasts for about 200 frames
// and covers the way of some 100 full steps.
constexpr double SLOW_DOWN_STEP = 0.005;

constexpr double SHIELD_FADE_SECONDS = 1.5;
constexpr double SHIELD_BOUNCE_HEIGHT = 20;
constexpr double ABILITY_ICON_SECONDS = 2;
constexpr double CHAT_RISE_SECONDS = 4;
constexpr double CHAT_FADE_SECONDS = 5;
constexpr Rgb OWNER_CHAT_COLOR = 0x00FF00;
constexpr Rgb OPPONENT_CHAT_COLOR = 0xFF0000;

// The hero's own sku wins; the level's hero is the fallback. The result is null when neither leads
// to a hero.
DefRef<HeroCharacterDef> findHero(const std::string& levelSku, const std::string& heroSku) {
    const auto heroes = InstanceMng::getHeroCharactersDefMng();
    if (const auto hero = heroes->getDefBySku(heroSku)) return hero;
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku(levelSku);
    return level ? heroes->getDefBySku(level->getHeroSku()) : nullptr;
}

/// Holds the turning frame to the panel's box in bounds and touches. The frame is a ring inside its square, so turning
/// never takes it past the panel and it needs no clip, which would cost the portrait a batch of its own.
class FrameWindow : public Sprite {
public:
    explicit FrameWindow(const Rectangle& box) : mBox(box) {}

    // A touch outside the panel's box misses even where a corner of the turned frame reaches.
    Ref<DisplayObject> hitTest(Point local) override { return mBox.contains(local) ? Sprite::hitTest(local) : nullptr; }

    std::optional<Rectangle> measure(const Matrix& toSpace) const override {
        const auto bounds = Sprite::measure(toSpace);
        // The box is brought into the target space before the two are intersected, as both
        // rectangles must be in the same coordinates.
        return bounds ? std::optional(bounds->intersection(toSpace.apply(mBox))) : std::nullopt;
    }

private:
    Rectangle mBox;
};

void fadeAndRemove(const Ref<DisplayObject>& object, double seconds) {
    SpecialFX::tweenToAlpha(object, ALPHA_HIDDEN, seconds, SpecialFX::ONCE,
                            {object, &DisplayObject::removeFromParent, false});
}

}  // namespace

KDBattlefieldUserPortrait::KDBattlefieldUserPortrait(bool isOwner, const std::string& levelSku,
                                                     const std::string& heroSku, bool isInfoPortrait)
    : mIsOpponent(!isOwner) {
    // The order of the calls below matters: createFrame sets the personal frame by which the
    // others measure, and createRankFrame needs the name frame's height.
    const auto likeness = isOwner ? Likeness::ofOwner() : Likeness::ofOpponent(findHero(levelSku, heroSku));
    createFrame(likeness);
    createUserPortrait(likeness);
    createName(likeness);
    if (!isInfoPortrait) createPlayerHPViewer();
    createRankFrame(likeness);

    // Touches are off until the portrait is highlighted as a target.
    setTouchable(false);
    addEventListener(TouchEvent::TOUCH, this, &KDBattlefieldUserPortrait::onTouch);
    addEventListener(Event::ENTER_FRAME, this, &KDBattlefieldUserPortrait::spinFrame);
}

void KDBattlefieldUserPortrait::unload() {
    forceCleanBulletsAnimations();
    // Walks over a copy, because removeChild changes the list of children during the loop. The
    // frame container stays, so the portrait keeps its face, name and hit points.
    for (const auto& child : std::vector(getChildren())) {
        if (const auto animation = as<CardAnimation>(child)) animation->unload(true);
        if (child != mFrameContainer) removeChild(child);
    }
    mPersonalFrame->setRotation(0);
}

void KDBattlefieldUserPortrait::dispose() {
    forceCleanBulletsAnimations();
    // None of these is sure to be among the portrait's children: the loader is not a display
    // object, the chat text hangs on the screen, and the shield is a child only while shown.
    disposeAll(mPictureLoader, mChatTextfield, mInvulnerableSprite);
    Component::dispose();
}

// Building

void KDBattlefieldUserPortrait::createFrame(const Likeness& likeness) {
    mFrameContainer = addNew<Component>();
    mFrameImage = make<KDImage>(FRAME_BG_NAME);
    mFrameContainer->addChild(mFrameImage);

    mPersonalFrame = make<KDImage>(likeness.frameName);
    mPersonalFrame->alignPivot();
    mPersonalFrame->setPosition(mFrameImage->getWidth() / 2, mFrameImage->getHeight() * WINDOW_CENTRE);

    // The corners of the turning square would make the portrait's bounds swell and shrink.
    const auto window = make<FrameWindow>(mFrameImage->getBounds());
    window->addChild(mPersonalFrame);
    mFrameContainer->addChild(window);
}

void KDBattlefieldUserPortrait::createUserPortrait(const Likeness& likeness) {
    constexpr double SHARE_OF_FRAME = 0.82;
    const double size = mPersonalFrame->getWidth() * SHARE_OF_FRAME;
    mUserImage = likeness.picture;
    mUserImage->setSize(size, size);
    mUserImage->setPosition(mPersonalFrame->getX() - size / 2, mPersonalFrame->getY() - size / 2);
    // At index 0 the picture lies behind the panel and the ring. For a ring 100 wide it is 82 wide
    // and starts 41 left of the ring's centre.
    mFrameContainer->addChildAt(mUserImage, 0);
    if (!likeness.pictureUrl.empty()) loadProfilePicture(likeness.pictureUrl);
}

void KDBattlefieldUserPortrait::loadProfilePicture(const std::string& url) {
    const auto onError = [](const std::string& error) { KDDebug::debugTrace("[ IOLoadingError ] Err: " + error); };
    // The picture from the likeness stays up until a texture arrives; a failed load is traced and
    // changes nothing on screen.
    mPictureLoader = make<PictureLoader>(Callback<const Ref<Texture>&>(mUserImage, &KDImage::setTexture), onError);
    mPictureLoader->load(url);
}

void KDBattlefieldUserPortrait::createName(const Likeness& likeness) {
    const auto plate = make<KDImage>(NAME_FRAME_BG_NAME);
    // Scaled before it is measured, so the text field gets the plate's final size. Plate and text
    // are siblings, which keeps the scale off the letters.
    plate->setScale(0.75 * Layout::getFontMultiplier());

    const auto name = make<KDTextfield>(plate->getWidth() * 0.88, plate->getHeight() * 0.9, toUpperCase(likeness.name));
    name->setFontName(likeness.nameFont);
    name->setHAlign(HAlign::Left);
    name->setPosition(centred(plate->getWidth(), name->getWidth()), centred(plate->getHeight(), name->getHeight()));

    mNameFrame = make<Component>();
    mNameFrame->addChild(plate);
    mNameFrame->addChild(name);
    mFrameContainer->addChild(mNameFrame);
}

void KDBattlefieldUserPortrait::createPlayerHPViewer() {
    mHPViewer = make<PlayerHPViewer>();
    mHPViewer->setPosition(centred(mFrameImage->getWidth(), mHPViewer->getWidth()),
                           mPersonalFrame->getY() + mPersonalFrame->getHeight() * 0.38);
    mFrameContainer->addChild(mHPViewer);
}

void KDBattlefieldUserPortrait::createRankFrame(const Likeness& likeness) {
    const auto plate = make<KDImage>(likeness.rankFrameName);
    // Its left edge lines up with the ring's, and its top lies one name plate's height down, clear
    // of the name.
    plate->setPosition(mPersonalFrame->getX() - mPersonalFrame->getWidth() / 2, mNameFrame->getHeight());
    mFrameContainer->addChild(plate);

    const auto texture = likeness.rank ? Root::assets()->findTexture(likeness.rank->getBGImageName()) : nullptr;
    // Without a rank, or without an image for it, the empty plate remains.
    if (!texture) return;
    const auto insignia = make<KDImage>(texture);
    insignia->alignPivot();
    insignia->setPosition(plate->getX() + plate->getWidth() / 2, plate->getY() + plate->getHeight() * 0.45);
    mFrameContainer->addChild(insignia);
}

// A panel 100 wide counts as 140, or on iOS as 118 on a tablet and 128 on a phone.
double KDBattlefieldUserPortrait::getUsefulWidth() const {
    if (!Utils::isIOS()) return mFrameImage->getWidth() * 1.4;
    return mFrameImage->getWidth() * (Utils::isTablet() ? 1.18 : 1.28);
}

// The side's state

void KDBattlefieldUserPortrait::updateHP() {
    // Info portraits have no viewer, and a portrait may not have its side's battle info yet; both
    // are passed over.
    if (mHPViewer && mUserBattleInfo) mHPViewer->updateHP(mUserBattleInfo->getHP());
}

void KDBattlefieldUserPortrait::spinFrame() {
    // While spinning, the factor is held at 1, so the slowing down starts from full speed whenever
    // the flag is cleared.
    if (mSpinning) mSpinFactor = 1;
    if (mSpinFactor <= 0) return;
    mPersonalFrame->setRotation(mPersonalFrame->getRotation() + SPIN_STEP * mSpinFactor);
    if (!mSpinning) mSpinFactor -= SLOW_DOWN_STEP;
}

void KDBattlefieldUserPortrait::createShield() {
    const auto image = make<KDImage>("shield");
    mInvulnerableTextfield = make<KDTextfield>(image->getWidth(), image->getHeight());

    mInvulnerableSprite = make<Component>();
    mInvulnerableSprite->setName(SHIELD_NAME);
    mInvulnerableSprite->addChild(image);
    mInvulnerableSprite->addChild(mInvulnerableTextfield);
}

void KDBattlefieldUserPortrait::setPlayerInvulnerable(bool invulnerable) {
    // The shield is built on first use and kept, so that later calls only attach or fade it.
    if (!mInvulnerableSprite) createShield();
    mInvulnerableTextfield->setText(std::to_string(InstanceMng::getBattleEngine()->getTurnsWithoutTakingDamage()));

    if (invulnerable) {
        // The shield may be fading out or bouncing. A fade left running would remove it again, and
        // a bounce cut short leaves it displaced, hence the fresh alpha and height below.
        Tweens::killTweensOf(mInvulnerableSprite);
        mInvulnerableSprite->setAlpha(ALPHA_SHOWN);
        mInvulnerableSprite->setY(mInvulnerableSprite->getHeight() / 2);
        addChild(mInvulnerableSprite);
    } else if (mInvulnerableSprite->getParent()) {
        fadeAndRemove(mInvulnerableSprite, SHIELD_FADE_SECONDS);
    }
}

void KDBattlefieldUserPortrait::performInvulnerableAnim() {
    const auto& shield = mInvulnerableSprite;
    // A second bounce would take a height reached in mid-air as its base, and the shield would
    // drift upwards. The check also keeps a bounce from starting during the fade.
    if (!shield || !shield->getParent() || Tweens::isTweening(shield)) return;
    SpecialFX::createYoYoTransition(shield, {shield->getX(), shield->getY() - SHIELD_BOUNCE_HEIGHT});
}

// As a target

void KDBattlefieldUserPortrait::activateSpecialHighlightParticle(std::optional<Rgba> startColor,
                                                                 std::optional<Rgba> endColor) {
    mFrameContainer->activateSpecialHighlightParticle(startColor, endColor);
    setTouchable(true);
}

void KDBattlefieldUserPortrait::deactivateSpecialHighlightParticle() {
    mFrameContainer->deactivateSpecialHighlightParticle();
    setTouchable(false);
}

void KDBattlefieldUserPortrait::onTouch(TouchEvent& event) {
    if (!event.isSingleTap(this)) return;
    const auto ability = InstanceMng::getBattleEngine()->getAbilityWaitingForTarget();
    // A tap means something only while an ability is waiting for its target.
    if (!ability) return;

    const auto card = ability->getParentCard();
    if (card && card->checkIfNeedsToBeStoredInSaveObj()) {
        // The choice is noted on the stored card before the ability receives its target. The flag
        // is true for the owner's portrait.
        PvPConnectionMng::updateStoredBFCardWithAbilityLockTargetInfo(*card, BoardCodes::portraitTarget(!mIsOpponent));
    }
    ability->onTargetSelected(AbilityTargets{getUserBattleInfo()});
}

void KDBattlefieldUserPortrait::showAbilityBeingAppliedIcon(const Ability& ability) {
    // An ability with an animation of its own needs no icon.
    if (ability.hasAnimation()) return;
    const auto face = mFrameContainer->getBounds();
    const auto icon = addNew<KDImage>(ability.getAbilityDef()->getBGXLImageName());
    icon->setPosition(centred(face.width, icon->getWidth()), centred(face.height, icon->getHeight()));
    fadeAndRemove(icon, ABILITY_ICON_SECONDS);
}

void KDBattlefieldUserPortrait::setCardAnimationAttached(const Ref<CardAnimation>& animation) {
    // A new bullets animation unloads the one attached before it; any other kind just takes its
    // place here.
    if (as<BulletsAnim>(animation)) forceCleanBulletsAnimations();
    mCardAnimationAttached = animation;
}

void KDBattlefieldUserPortrait::forceCleanBulletsAnimations() {
    // The member is emptied before unload runs, so a call coming back in from there finds nothing
    // and the animation is not unloaded twice.
    if (const auto animation = std::exchange(mCardAnimationAttached, nullptr)) animation->unload(true);
}

// Chat

void KDBattlefieldUserPortrait::showMessage(const std::string& text) {
    const auto engine = InstanceMng::getBattleEngine();
    // Lines that arrive without a battle or after its end are dropped.
    if (!engine || engine->isBattleOver()) return;

    if (!mChatTextfield) {
        mChatTextfield =
            make<KDTextfield>(getWidth() * 2, getHeight(), "", mIsOpponent ? OPPONENT_CHAT_COLOR : OWNER_CHAT_COLOR);
        mChatTextfield->setFontName(KDResourceMng::FONT_STD_DESC);
        mChatTextfield->setHAlign(HAlign::Left);
    }
    mChatTextfield->setText(text);
    // On the screen the text is free of the portrait's bounds and is drawn over it, but needs
    // global coordinates, worked out below.
    InstanceMng::getCurrentScreen()->addChild(mChatTextfield);
    // Brings the portrait in front of its siblings; it must have a parent by now.
    getParent()->addChild(this);

    // The pivot is the centre in the ring's own coordinates, so twice its value is the true width,
    // whereas the measured width changes as the ring turns. With a width of 180 the text starts
    // 100 right of the centre and rises by 180.
    const double frameSize = mPersonalFrame->getPivotX() * 2;
    const Point start = localToGlobal({mPersonalFrame->getX() + frameSize / 1.8, mPersonalFrame->getY()});
    // The last line may still be rising or fading; its tweens would move the new line or remove it
    // too early.
    Tweens::killTweensOf(mChatTextfield);
    mChatTextfield->setAlpha(ALPHA_SHOWN);
    mChatTextfield->setPosition(start.x, start.y);
    // The fade starts only when the rise ends, so a line stays for 4 + 5 = 9 seconds unless
    // another replaces it.
    SpecialFX::createTransition(mChatTextfield, {start.x, start.y - frameSize}, CHAT_RISE_SECONDS, 0,
                                {this, [this] { fadeAndRemove(mChatTextfield, CHAT_FADE_SECONDS); }});
}

}  // namespace brackmoor
