/*
 * Swaps two prebuilt icons in the stage's corner, one for a lost connection and one for a regained
 * one. Each show method first clears timers, tweens and children, so a change during a pulse or
 * fade leaves no old animation to act on the new icon. The display list is the only record of
 * state: the connection counts as lost while that icon is a child.
 */
#include "game/screens/base/ConnectionIndicator.h"

#include "game/Root.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Texture.h"

namespace brackmoor {

namespace {

/// How far an icon's centre lies from the corner, in icon sizes.
constexpr double CORNER_INSET = 1 / 1.5;

constexpr double PULSE_SCALE = 1.3;
constexpr double PULSE_SECONDS_EACH_WAY = 1;
constexpr int PULSES = 3;

constexpr double GAINED_HOLD_SECONDS = 3;
constexpr double GAINED_FADE_SECONDS = 4;

Ref<KDImage> makeIcon(std::string_view texture) {
    auto icon = make<KDImage>(texture);
    icon->alignPivot();
    icon->setPosition(stageWidth() - icon->getWidth() * CORNER_INSET, stageHeight() - icon->getHeight() * CORNER_INSET);
    return icon;
}

}  // namespace

ConnectionIndicator::ConnectionIndicator()
    : mConnectionGained(makeIcon("internet_on")), mConnectionLost(makeIcon("internet_off")) {
    setTouchable(false);
}

void ConnectionIndicator::dispose() {
    hideIcons();
    Component::dispose();
}

void ConnectionIndicator::showLost(bool pulse) {
    hideIcons();
    // A pulse cut short may have left the icon enlarged.
    mConnectionLost->setScale(1);
    addChild(mConnectionLost);
    if (!pulse) return;
    // Five repeats after the first run make six legs of one second, which is three pulses, and the
    // last leg ends at normal size.
    Tweens::to(mConnectionLost, PULSE_SECONDS_EACH_WAY, {{Prop::SCALE_X, PULSE_SCALE}, {Prop::SCALE_Y, PULSE_SCALE}},
               {.repeat = 2 * PULSES - 1, .yoyo = true});
}

bool ConnectionIndicator::isLostShown() const {
    return contains(mConnectionLost);
}

void ConnectionIndicator::showGained() {
    hideIcons();
    mConnectionGained->setAlpha(ALPHA_SHOWN);
    addChild(mConnectionGained);
    // The fade starts after 3 seconds and ends at 7, when `hideIcons` takes the icon off.
    delayedCall(GAINED_HOLD_SECONDS, this, [this] {
        SpecialFX::tweenToAlpha(mConnectionGained, 0, GAINED_FADE_SECONDS, SpecialFX::ONCE,
                                {this, &ConnectionIndicator::hideIcons});
    });
}

// For an icon 120 wide, the centre lies 80 in and half the swollen width is 78, giving 158.
double ConnectionIndicator::getReach() {
    const auto icon = Root::assets()->getTexture("internet_off");
    return icon ? icon->getWidth() * (CORNER_INSET + PULSE_SCALE / 2) : 0;
}

void ConnectionIndicator::hideIcons() {
    Tweens::killDelayedCallsOf(*this);
    Tweens::killTweensOf(mConnectionGained);
    Tweens::killTweensOf(mConnectionLost);
    removeChildren();
}

}  // namespace brackmoor
