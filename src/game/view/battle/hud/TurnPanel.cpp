/*
 * Shows a banner with a line of text that zooms and fades in, and later out again. The caller puts
 * the banner on a parent before performFadeIn; performFadeOut takes it off when its tween ends, so
 * it has to be added anew for the next turn.
 */
#include "game/view/battle/hud/TurnPanel.h"

#include "game/resources/KDResourceMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

TurnPanel::TurnPanel() {
    const auto banner = addNew<KDImage>("turn_panel");
    mTextfield = addNew<KDTextfield>(banner->getWidth() * 0.8, banner->getHeight() * 0.9, "", WHITE,
                                     KDResourceMng::FONT_STD_TITLE_SIZE * 1.5);
    mTextfield->setPosition(centred(banner->getWidth(), mTextfield->getWidth()),
                            banner->getHeight() - mTextfield->getHeight());
    // Taken after the children are in place, as the centre depends on their size; the zoom runs
    // about this point.
    alignPivot();
    setTouchable(false);
    setVisible(false);
}

void TurnPanel::performFadeIn(const std::string& text, const std::string& fontName) {
    mShown = true;
    mTextfield->setFontName(fontName);
    mTextfield->setText(text);
    setVisible(true);
    SpecialFX::createZoomAlphaTween(this, FADE_SECONDS, 0, 1, 0, 1, SpecialFX::ZoomPace::WindUp);
}

void TurnPanel::performFadeOut() {
    // Cleared before the tween, so isShown already answers false while the banner is still
    // visible.
    mShown = false;
    SpecialFX::createZoomAlphaTween(this, FADE_SECONDS, 1, 0, 1, 0, SpecialFX::ZoomPace::WindUp,
                                    {this, &TurnPanel::unload});
}

void TurnPanel::unload() {
    setVisible(false);
    removeFromParent();
}

}  // namespace brackmoor
