/*
 * Moves a comic panel to its target position and scale while a second tween fades it. The caller's
 * callback hangs on the move, whose tween is returned.
 */
#include "game/model/rules/ComicStripDef.h"
#include "game/utils/SpecialFX.h"
#include "game/view/comics/ComicStrip.h"
#include "game/view/components/Look.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {

Ref<Tween> SpecialFX::createComicStripZoomTransition(const Ref<ComicStrip>& panel, double scale, double duration,
                                                     double alpha, Callback<> onComplete) {
    const auto def = panel->getComicStripDef();
    KDCoordinate to = panel->getPlaceOnPage();
    Ease ease = Ease::SineOut;

    if (panel->rotates()) {
        ease = Ease::QuadOut;
        // For a rotating panel the duration is a factor of the fade time: 0.5 with a fade time of
        // 2 gives a move of 1 beside a turn of 2.
        duration *= def->getFadeTime();
        tweenRotate(panel, def->getFadeTime(), ONCE, ease);
    } else if (!def->getIsBG() && scale != 1) {
        // A background, or a panel at scale 1, keeps its place on the page.
        to = {centred(stageWidth(), panel->getWidth() * scale), centred(stageHeight(), panel->getHeight() * scale)};
    }
    tweenToAlpha(panel, alpha, duration, ONCE);
    return Tweens::to(panel, duration,
                      {{Prop::X, to.getX()}, {Prop::Y, to.getY()}, {Prop::SCALE_X, scale}, {Prop::SCALE_Y, scale}},
                      {.ease = ease, .onComplete = std::move(onComplete)});
}

}  // namespace brackmoor
