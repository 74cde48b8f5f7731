/*
 * Shows an ability's icon on the target in step with the base effect. After the base start, the
 * icon is created, offered to the unit or player as a status icon, and then faded in while it
 * zooms to its resting size. Landing decides its end: a persistent icon stays, and any other waits
 * 1 s and fades for 2 s. The two variants hook in at different points, one adding a turn at the
 * start and the other adding hops on landing.
 */
#include "game/view/anims/IconZoomAnimation.h"

#include <algorithm>

#include "game/Constants.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/model/board/ability/Ability.h"
#include "game/model/board/card/KDUnit.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/components/KDImage.h"

namespace brackmoor {
namespace {

constexpr double LANDED_SCALE = 0.75;
constexpr double ZOOM_OUT_DURATION = 0.75;
constexpr double FADE_OFF_DELAY = 1;
constexpr double FADE_OFF_DURATION = 2;
// The whole life of an icon that fades: 0.75 + 1 + 2 = 3.75 s.
constexpr double TRANSITION_DURATION = ZOOM_OUT_DURATION + FADE_OFF_DELAY + FADE_OFF_DURATION;

/// Where a unit, and a player, keep the icon of the status that an ability gives.
struct StatusIcon {
    std::string_view keyName;
    void (KDUnit::*onUnit)(const Ref<KDImage>&);
    // Null where the status has no icon slot on a player; a portrait then just shows the icon.
    void (UserBattleInfo::*onPlayer)(const Ref<KDImage>&) = nullptr;
};

// Keys are matched whole, so each variant of an ability needs its own row even where the setter is
// the same.
constexpr StatusIcon STATUS_ICONS[] = {
    {"RISING", &KDUnit::setInvulnerableIcon, &UserBattleInfo::setInvulnerableIcon},
    {"MASSIVERISING", &KDUnit::setInvulnerableIcon, &UserBattleInfo::setInvulnerableIcon},
    {"MASSRISING", &KDUnit::setInvulnerableIcon},
    {"SELFRISING", &KDUnit::setInvulnerableIcon},
    {"CAPTURED", &KDUnit::setLockingAbilityIconOnCard},
    {"MASSCAPTURED", &KDUnit::setLockingAbilityIconOnCard},
    {"UNBLOCKABLE", &KDUnit::setUnblockableIcon},
    {"MASSUNBLOCKABLE", &KDUnit::setUnblockableIcon},
    {"PERMANENTUNBLOCKABLE", &KDUnit::setUnblockableIcon},
    {"CODEINTERCEPTION", &KDUnit::setCodeInterceptionIcon},
    {"MASSCODEINTERCEPTION", &KDUnit::setCodeInterceptionIcon},
    {"TACTICALMASTER", &KDUnit::setTacticalMasterIcon},
    {"MASSTACTICALMASTER", &KDUnit::setTacticalMasterIcon},
    {"POISON", &KDUnit::setPoisonIcon, &UserBattleInfo::setPoisonIcon},
    {"MASSPOISON", &KDUnit::setPoisonIcon, &UserBattleInfo::setPoisonIcon},
};

}  // namespace

void IconZoomAnimation::start() {
    CardAnimation::start();
    // Leaving here keeps mIconImage null, which IconRotateAnimation checks before it turns the
    // icon.
    if (!mAttachedToComponent || mAbility->getAbilityDef()->getAnimIconName().empty()) return;
    mIconImage = make<KDImage>(mAbility->getAbilityDef()->getAnimIconName());
    mIconImage->setTouchable(false);
    handOverStatusIcon();
    triggerIconZoomTransition();
}

void IconZoomAnimation::handOverStatusIcon() const {
    const auto status = std::ranges::find(STATUS_ICONS, mAbility->getAbilityDef()->getKeyName(), &StatusIcon::keyName);
    if (status == std::end(STATUS_ICONS)) return;

    if (const auto unit = as<KDUnit>(mAttachedToComponent)) {
        std::invoke(status->onUnit, *unit, mIconImage);
    } else if (const auto portrait = getTargetPortrait(); portrait && status->onPlayer) {
        std::invoke(status->onPlayer, *portrait->getUserBattleInfo(), mIconImage);
    }
}

void IconZoomAnimation::triggerIconZoomTransition() {
    const Point centre = getTargetArea().center();
    mIconImage->setAlpha(ALPHA_HIDDEN);
    mIconImage->alignPivot();
    mIconImage->setPosition(centre.x, centre.y);
    // The icon is a child of the target and not of this animation, so it can stay after the
    // animation has left the display list.
    mAttachedToComponent->addChild(mIconImage);

    const std::string& sound = mAbility->getAbilityDef()->getSoundName();
    playEffect(sound.empty() ? Constants::SOUND_ICON_ZOOM_ANIM : sound);
    // Takes 0.5 s against the zoom's 0.75 s, so the icon is fully visible before it lands.
    SpecialFX::tweenToAlpha(mIconImage, ALPHA_SHOWN, MAX_DURATION / 2, SpecialFX::ONCE);
    // The landing callback points to a virtual method, so RandomizePosAnimation gets its own
    // version called.
    SpecialFX::createZoomTransition(mIconImage, LANDED_SCALE, ZOOM_OUT_DURATION,
                                    {this, &IconZoomAnimation::onIconLanded}, SpecialFX::ZoomPace::WindUp);
}

void IconZoomAnimation::onIconLanded() {
    if (AbilitiesMng::isPersistentAbilityIcon(mAbility)) return;
    // Captures the icon by value, so the delayed fade does not depend on the member.
    delayedCall(FADE_OFF_DELAY, [icon = mIconImage] { fadeAndRemove(icon, FADE_OFF_DURATION); });
}

void IconRotateAnimation::start() {
    IconZoomAnimation::start();
    if (mIconImage) SpecialFX::tweenRotate(mIconImage, TRANSITION_DURATION);
}

void RandomizePosAnimation::onIconLanded() {
    constexpr int HOPS = 2;
    constexpr double HOP_SECONDS = MAX_DURATION / 4;
    constexpr double RIM = 0.2;
    // The target is held weakly and may be gone by the time the icon lands.
    if (!mAttachedToComponent) return;

    const Rectangle area = getTargetArea();
    // Hops start 0.25 s and 0.5 s after landing and last 0.25 s, so they end at 0.75 s, before the
    // fade that the base method books for 1 s.
    for (int hop = 1; hop <= HOPS; ++hop) {
        // Keeps the icon's centre off the outer fifth of each side: a face 100 wide that starts at
        // x = 0 gives an x between 20 and 80.
        const KDCoordinate to{area.x + area.width * Utils::randomNumber(RIM, 1 - RIM),
                              area.y + area.height * Utils::randomNumber(RIM, 1 - RIM)};
        SpecialFX::createTransition(mIconImage, to, HOP_SECONDS, hop * HOP_SECONDS);
    }
    IconZoomAnimation::onIconLanded();
}

}  // namespace brackmoor
