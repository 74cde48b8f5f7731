#pragma once

#include <optional>
#include <string>

#include "game/utils/KDCoordinate.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

class ComicStrip;
class DisplayObject;
class KDCard;
class KDProgressBar;
class KDTextfield;
class LevelItemContainer;
class SoundChannel;

/// The named animations that all views share. Durations are seconds. With special effects switched off, fades and
/// `createTransition` jump to their end and complete before they return, and nothing rotates.
namespace SpecialFX {

using Target = const Ref<DisplayObject>&;

/// Repeat counts: the number of runs after the first.
inline constexpr int ONCE = 0;
inline constexpr int THERE_AND_BACK = 1;
inline constexpr int ENDLESS = TweenOptions::ENDLESS;

inline constexpr int ZOOM_IN_SCALE_FACTOR = 2;

/// A zoom runs at a steady speed, or backs off a little before it sets out.
enum class ZoomPace { Steady, WindUp };

enum EffectMode { EFFECT_MODE_IN, EFFECT_MODE_OUT };

// Fades and tints

void tweenToAlpha(Target target, double alpha, double duration = 3, int repeat = ENDLESS, Callback<> onComplete = {});
void tweenHighlightSocketToAlpha(Target particles, double alpha, double duration = 3, Callback<> onComplete = {});
void createVolumeTweenTransition(const Ref<SoundChannel>& channel, double volume, double duration = 0.5);
Ref<Tween> createYoYoAlphaTransition(Target target, double alpha = 0.5, double duration = 2);

/// Stops every other tween of the target first. Only quads and images have a tint: anything else gets no tween.
Ref<Tween> tweenToColor(Target target, double duration = 1, unsigned color = 0xFFFFFF, int repeat = ENDLESS);

// Moves

/// A card's shadow follows it.
Ref<Tween> createTransition(Target target, const KDCoordinate& to, double duration = 1, double delay = 0,
                            Callback<> onComplete = {}, Ease ease = Ease::QuadOut);
Ref<Tween> createYoYoTransition(Target target, const KDCoordinate& to, double duration = 1, int repeat = THERE_AND_BACK,
                                Callback<> onComplete = {}, Ease ease = Ease::QuadOut);

/// Pulses the target where it stands, then moves it.
void createPositionAndScaleTransition(Target target, const KDCoordinate& to, double scale = 1, double duration = 1,
                                      Ease ease = Ease::QuadOut);
void tweenRotate(Target target, double duration = 3, int repeat = ENDLESS, Ease ease = Ease::Linear,
                 double degrees = 360);

// Zooms

/// Moves the pivot to the target's centre; with `recentre` the target is shifted so that it stays in place.
Ref<Tween> createYoYoZoomTransition(Target target, double scale = 1.3, double duration = 1, int repeat = THERE_AND_BACK,
                                    Callback<> onComplete = {}, bool recentre = true);
Ref<Tween> createZoomTransition(Target target, double scale = 1.3, double duration = 1, Callback<> onComplete = {},
                                ZoomPace pace = ZoomPace::Steady);

/// Grows the target out of nothing, or shrinks it away.
Ref<Tween> popupZoom(EffectMode mode, Target target, Callback<> onComplete = {});
/// Keeps the target in front of its siblings while it runs.
void createZoomAlphaTween(Target target, double duration, double startAlpha, double endAlpha, double startScale,
                          double endScale, ZoomPace pace = ZoomPace::Steady, Callback<> onComplete = {});

// Numbers and texts

/// Fades the field in while its number counts to `value`.
void createTextfieldAmountTransition(const Ref<KDTextfield>& field, int value, double duration);
void createKDProgressBarTransition(const Ref<KDProgressBar>& bar, int value, double duration,
                                   Callback<> onComplete = {}, Callback<int> onUpdate = {});

/// Types `text` into the field. There is one typewriter: a text still being typed stops and never completes.
void typeWriterEffect(const Ref<KDTextfield>& field, const std::string& text, double delayPerCharacter = 0.03,
                      Callback<> onComplete = {}, bool withSound = false);
void stopTypeWriter();

// Cards

/// Opens the card's detail view.
void zoomIn(const Ref<KDCard>& card);

/// Closes the detail view and returns the card to its socket, by default in the configured time.
void zoomOut(const Ref<KDCard>& card, std::optional<double> duration = {}, bool landingSound = true);

/// Hiding a zoomed view also frees it.
void setCardVisibilityOnScreen(const Ref<KDCard>& card, bool show);

/// Scales a card while its shadow lifts.
Ref<Tween> createCardZoomTransition(const Ref<KDCard>& card, double scale = 1.3, double duration = 1,
                                    bool bounce = true);

/// Drops the shadow of a moving card onto the place that it moves to. Does nothing for other targets.
void dropShadowAlong(Target target, const KDCoordinate& to, double duration, double delay, Ease ease);

// Comics and the map

/// At scale 1 the panel goes to its place on the page, at any other to the centre of the stage.
Ref<Tween> createComicStripZoomTransition(const Ref<ComicStrip>& panel, double scale = 2, double duration = 1,
                                          double alpha = 0.999, Callback<> onComplete = {});
void zoomInLevelItem(const Ref<LevelItemContainer>& marker, double duration = 0.3);
void zoomOutLevelItem(const Ref<LevelItemContainer>& marker, Callback<> onComplete = {}, double duration = 0.3);

}  // namespace SpecialFX
}  // namespace brackmoor
