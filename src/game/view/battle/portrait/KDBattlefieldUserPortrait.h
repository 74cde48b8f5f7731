#pragma once

#include <string>

#include "game/view/components/Component.h"

namespace brackmoor {

class Ability;
class CardAnimation;
class KDImage;
class KDTextfield;
class PictureLoader;
class PlayerHPViewer;
class TouchEvent;
class UserBattleInfo;
struct Likeness;

/// One side of a battle on screen: picture, name, rank and hit points. It takes taps only while it is highlighted as
/// the target of an ability.
class KDBattlefieldUserPortrait : public Component {
public:
    static constexpr const char* FRAME_BG_NAME = "player_portrait_panel";
    static constexpr const char* NAME_FRAME_BG_NAME = "name_panel";

    /// The name of the shield sprite, by which card animations know it.
    static constexpr const char* SHIELD_NAME = "SHIELD";

    /// The computer is shown as the given hero, or else as the level's. An info portrait has no hit points.
    explicit KDBattlefieldUserPortrait(bool isOwner, const std::string& levelSku = "", const std::string& heroSku = "",
                                       bool isInfoPortrait = false);
    void dispose() override;

    /// Clears away the animations and icons that a battle has left on the portrait, and turns its frame upright.
    void unload();

    Ref<UserBattleInfo> getUserBattleInfo() const { return mUserBattleInfo; }
    void setUserBattleInfo(const Ref<UserBattleInfo>& side) { mUserBattleInfo = side; }
    bool getIsOpponent() const { return mIsOpponent; }

    void updateHP();

    /// Shows the shield with the turns that it still lasts, or fades it away.
    void setPlayerInvulnerable(bool invulnerable);
    void performInvulnerableAnim();
    /// None until `setPlayerInvulnerable` has been called.
    const Ref<Component>& getInvulnerableSprite() const { return mInvulnerableSprite; }

    // The frame turns while its side is to move, and then runs down.
    void startPortraitFrameRotation() { mSpinning = true; }
    void stopPortraitFrameRotation() { mSpinning = false; }

    void activateSpecialHighlightParticle(std::optional<Rgba> startColor = {},
                                          std::optional<Rgba> endColor = {}) override;
    void deactivateSpecialHighlightParticle() override;

    /// Flashes the icon of an ability that has no animation of its own.
    void showAbilityBeingAppliedIcon(const Ability& ability);

    /// A chat line, which rises beside the portrait.
    void showMessage(const std::string& text);

    /// New bullet holes replace the animation registered before.
    void setCardAnimationAttached(const Ref<CardAnimation>& animation);
    void forceCleanBulletsAnimations();

    /// The whole face of the portrait: what highlights and animations aim at.
    const Ref<Component>& getFrameContainer() const { return mFrameContainer; }
    const Ref<KDImage>& getFrameImage() const { return mFrameImage; }
    const Ref<Component>& getNameFrame() const { return mNameFrame; }
    const Ref<KDImage>& getUserImage() const { return mUserImage; }

    /// The width that the portrait claims, with the margin to its right.
    double getUsefulWidth() const;

private:
    void createFrame(const Likeness& likeness);
    void createUserPortrait(const Likeness& likeness);
    void createName(const Likeness& likeness);
    void createPlayerHPViewer();
    void createRankFrame(const Likeness& likeness);
    void createShield();
    void loadProfilePicture(const std::string& url);

    void onTouch(TouchEvent& event);
    void spinFrame();

    bool mIsOpponent;
    Weak<UserBattleInfo> mUserBattleInfo;

    Ref<Component> mFrameContainer;
    Ref<KDImage> mFrameImage;
    Ref<KDImage> mPersonalFrame;
    Ref<KDImage> mUserImage;
    Ref<Component> mNameFrame;
    Ref<PlayerHPViewer> mHPViewer;
    Ref<Component> mInvulnerableSprite;
    Ref<KDTextfield> mInvulnerableTextfield;
    Ref<KDTextfield> mChatTextfield;
    Ref<CardAnimation> mCardAnimationAttached;
    Ref<PictureLoader> mPictureLoader;
    bool mSpinning = false;
    double mSpinFactor = 0;
};

}  // namespace brackmoor
