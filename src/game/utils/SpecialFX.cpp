/*
 * Describes animations as tracks, each a property with its end and sometimes its start value, and
 * hands them to Tweens, which runs them and calls back. Fades, plain moves and rotation ask the
 * configuration first; the zoom, yoyo, tint, volume and counting tweens do not. The typewriter is
 * no tween but a chain of delayed calls, and the one pending call holds all its state.
 */
#include "game/utils/SpecialFX.h"

#include <cmath>
#include <numbers>

#include "game/Constants.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/model/rules/ConfigDef.h"
#include "game/utils/NumberText.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/indicators/KDProgressBar.h"
#include "platform/audio/SoundChannel.h"
#include "platform/core/Strings.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace brackmoor {
namespace SpecialFX {
namespace {

bool effectsAreOn() {
    return Config::getConfig()->getShowSpecialFX();
}

Ease easeOf(ZoomPace pace) {
    return pace == ZoomPace::Steady ? Ease::Linear : Ease::BackIn;
}

std::vector<TweenTrack> scaleTo(double scale) {
    return {{Prop::SCALE_X, scale}, {Prop::SCALE_Y, scale}};
}

std::vector<TweenTrack> moveTo(const KDCoordinate& to) {
    return {{Prop::X, to.getX()}, {Prop::Y, to.getY()}};
}

/// The number that a text field shows while it counts.
class Counter : public Object {
public:
    // Counts on from the number that the field shows now, or from 0 if its text is no number.
    explicit Counter(Ref<KDTextfield> field) : mField(std::move(field)), mValue(readInteger(mField->getText())) {}

    double getValue() const { return mValue; }
    // Only the text is rounded. The fraction stays in mValue, so slow counts do not get stuck
    // between two whole numbers.
    void setValue(double value) {
        mValue = value;
        mField->setText(std::to_string(std::lround(value)));
    }

    void showField() {
        mField->setVisible(true);
        mField->setAlpha(ALPHA_SHOWN);
    }

private:
    Ref<KDTextfield> mField;
    double mValue;
};

// The state of one text being typed. It is handed on from each delayed call to the next, so
// dropping the pending call ends the typing.
struct Typing {
    Ref<KDTextfield> field;
    // Whole code points, so that a character of several UTF-8 bytes is never shown in part.
    std::u32string charactersLeft;
    double delay;
    Callback<> onComplete;
};

// Scheduling and stopping must name the same owner, as the pending call is looked up by this and
// by appendChar.
constexpr Object* NO_OWNER = nullptr;

void appendChar(Typing& typing);

void scheduleNextChar(Typing typing) {
    const double delay = typing.delay;
    delayedCall(delay, NO_OWNER, &appendChar, std::move(typing));
}

// Shows one character and schedules the next: "Hi" takes two calls, and the second finds nothing
// left and completes. An empty text adds nothing and ends in its first call.
void appendChar(Typing& typing) {
    typing.field->setText(typing.field->getText() + encodeUtf8(typing.charactersLeft.substr(0, 1)));
    typing.charactersLeft.erase(0, 1);
    if (!typing.charactersLeft.empty()) return scheduleNextChar(std::move(typing));

    if (!typing.onComplete) return;
    SoundManager::getInstance().stopSound(Constants::SOUND_TYPEWRITER);
    typing.onComplete();
}

}  // namespace

// The repeat count matters only to the tween: with effects off, even an endless fade completes at
// once.
void tweenToAlpha(Target target, double alpha, double duration, int repeat, Callback<> onComplete) {
    if (effectsAreOn()) {
        Tweens::to(target, duration, {{Prop::ALPHA, alpha}}, {.repeat = repeat, .onComplete = std::move(onComplete)});
        return;
    }
    target->setAlpha(alpha);
    onComplete();
}

void tweenHighlightSocketToAlpha(Target particles, double alpha, double duration, Callback<> onComplete) {
    tweenToAlpha(particles, alpha, duration, ONCE, std::move(onComplete));
}

void createVolumeTweenTransition(const Ref<SoundChannel>& channel, double volume, double duration) {
    constexpr auto VOLUME = Property::of<SoundChannel, &SoundChannel::getVolume, &SoundChannel::setVolume>();
    Tweens::to(channel, duration, {{VOLUME, volume}});
}

Ref<Tween> createYoYoAlphaTransition(Target target, double alpha, double duration) {
    return Tweens::to(target, duration, {{Prop::ALPHA, alpha}}, {.repeat = ENDLESS, .yoyo = true});
}

Ref<Tween> tweenToColor(Target target, double duration, unsigned color, int repeat) {
    // Comes before the cast, so a target that is no quad loses its tweens too, though it gets no
    // new one.
    Tweens::killTweensOf(target);
    return Tweens::to(as<Quad>(target), duration, {{Prop::COLOR, static_cast<double>(color)}},
                      {.repeat = repeat, .yoyo = true});
}

// Returns null when effects are off, after onComplete has already run, so a caller must test the
// result before using it.
Ref<Tween> createTransition(Target target, const KDCoordinate& to, double duration, double delay, Callback<> onComplete,
                            Ease ease) {
    if (!effectsAreOn()) {
        target->setPosition(to.getX(), to.getY());
        onComplete();
        return nullptr;
    }
    // Gets the same duration, delay and ease as the move, so that shadow and card travel together.
    dropShadowAlong(target, to, duration, delay, ease);
    return Tweens::to(target, duration, moveTo(to),
                      {.delay = delay, .ease = ease, .onComplete = std::move(onComplete)});
}

// The repeat count decides where the target ends: an odd one, such as THERE_AND_BACK, brings it
// back to its start, an even one leaves it at the end point.
Ref<Tween> createYoYoTransition(Target target, const KDCoordinate& to, double duration, int repeat,
                                Callback<> onComplete, Ease ease) {
    return Tweens::to(target, duration, moveTo(to),
                      {.ease = ease, .repeat = repeat, .yoyo = true, .onComplete = std::move(onComplete)});
}

// The pulse is two runs of a third of the duration each, and the move waits for the full duration
// and the pause. With 1.5 seconds the pulse ends at 1.0, and the move runs from 1.75 to 3.25.
void createPositionAndScaleTransition(Target target, const KDCoordinate& to, double scale, double duration, Ease ease) {
    constexpr double PAUSE_BEFORE_MOVE = 0.25;
    createYoYoZoomTransition(target, scale, duration / 3, THERE_AND_BACK, {}, false);
    // Copies the reference-counted pointer and the coordinate, not the references to them, so both
    // still exist when the call comes.
    delayedCall(duration, target, [=] { createTransition(target, to, duration, PAUSE_BEFORE_MOVE, {}, ease); });
}

void tweenRotate(Target target, double duration, int repeat, Ease ease, double degrees) {
    if (!effectsAreOn()) return;
    Tweens::to(target, duration, {{Prop::ROTATION, degrees * std::numbers::pi / 180}},
               {.ease = ease, .repeat = repeat});
}

// With recentre, a target of 100 by 60 at (10,10) goes to (60,40), where its new pivot belongs.
// Each such call adds half the size again, so pass false once the pivot is at the centre.
Ref<Tween> createYoYoZoomTransition(Target target, double scale, double duration, int repeat, Callback<> onComplete,
                                    bool recentre) {
    const double halfWidth = target->getWidth() / 2;
    const double halfHeight = target->getHeight() / 2;
    target->setPivot(halfWidth, halfHeight);
    if (recentre) target->setPosition(target->getX() + halfWidth, target->getY() + halfHeight);
    return Tweens::to(target, duration, scaleTo(scale),
                      {.repeat = repeat, .yoyo = true, .onComplete = std::move(onComplete)});
}

Ref<Tween> createZoomTransition(Target target, double scale, double duration, Callback<> onComplete, ZoomPace pace) {
    return Tweens::to(target, duration, scaleTo(scale), {.ease = easeOf(pace), .onComplete = std::move(onComplete)});
}

Ref<Tween> popupZoom(EffectMode mode, Target target, Callback<> onComplete) {
    constexpr double GROW_SECONDS = 0.35;
    constexpr double SHRINK_SECONDS = 0.2;
    constexpr double SHRUNK_ALPHA = 0.2;
    const TweenOptions options{.ease = Ease::CubicInOut, .onComplete = std::move(onComplete)};
    // The third value in a track is its start. Growing thus begins at scale 0 whatever the target
    // looks like, while shrinking begins from its present state, even halfway through growing.
    if (mode == EFFECT_MODE_IN) {
        return Tweens::to(target, GROW_SECONDS,
                          {{Prop::SCALE_X, 1, 0}, {Prop::SCALE_Y, 1, 0}, {Prop::ALPHA, 1, SHRUNK_ALPHA}}, options);
    }
    return Tweens::to(target, SHRINK_SECONDS, {{Prop::SCALE_X, 0}, {Prop::SCALE_Y, 0}, {Prop::ALPHA, SHRUNK_ALPHA}},
                      options);
}

void createZoomAlphaTween(Target target, double duration, double startAlpha, double endAlpha, double startScale,
                          double endScale, ZoomPace pace, Callback<> onComplete) {
    Tweens::to(target, duration,
               {{Prop::ALPHA, endAlpha, startAlpha},
                {Prop::SCALE_X, endScale, startScale},
                {Prop::SCALE_Y, endScale, startScale}},
               {.ease = easeOf(pace),
                .onUpdate = {target->getParent(), &Sprite::addChild, target},
                .onComplete = std::move(onComplete)});
}

// The fade is a tween of the field, the count one of the counter. From 10 to 20 in 1 second, the
// count takes 1.1 seconds and shows 15 after 0.55. As it ends last, showField leaves the field
// fully visible.
void createTextfieldAmountTransition(const Ref<KDTextfield>& field, int value, double duration) {
    constexpr double COUNT_OUTLASTS_FADE = 0.1;
    constexpr auto COUNT = Property::of<Counter, &Counter::getValue, &Counter::setValue>();
    if (!field) return;

    const auto counter = make<Counter>(field);
    Tweens::to(field, duration, {{Prop::ALPHA, 1, 0}});
    Tweens::to(counter, duration + COUNT_OUTLASTS_FADE, {{COUNT, static_cast<double>(value)}},
               {.ease = Ease::Linear, .onComplete = {counter, &Counter::showField}});
}

void createKDProgressBarTransition(const Ref<KDProgressBar>& bar, int value, double duration, Callback<> onComplete,
                                   Callback<int> onUpdate) {
    constexpr auto VALUE = Property::of<KDProgressBar, &KDProgressBar::getValue, &KDProgressBar::setValue>();
    Tweens::to(bar, duration, {{VALUE, static_cast<double>(value)}},
               {.onUpdate = [bar, report = onUpdate.retained()] { report(bar->getValue()); },
                .onComplete = std::move(onComplete)});
}

void typeWriterEffect(const Ref<KDTextfield>& field, const std::string& text, double delayPerCharacter,
                      Callback<> onComplete, bool withSound) {
    constexpr double VOLUME = 0.5;
    if (!field) return;

    if (withSound) {
        SoundManager::getInstance().playSound(Constants::SOUND_TYPEWRITER, SoundManager::TYPE_SFX, VOLUME, 0,
                                              SoundManager::ENDLESS);
    }
    field->setText("");
    // Must come before the new text is scheduled: later it would kill that call as well, and
    // without it the characters of both texts would mix in the field.
    stopTypeWriter();
    scheduleNextChar({field, decodeUtf8(text), delayPerCharacter, onComplete.retained()});
}

// Leaves the field with what has been typed so far.
void stopTypeWriter() {
    killDelayedCallsTo(NO_OWNER, &appendChar);
}

}  // namespace SpecialFX

}  // namespace brackmoor
