/*
 * Stretches the splash over the whole stage and puts a percentage and a spinner on top of it.
 * Progress reports then change nothing but the text, in the same format as the loading view's.
 */
#include "game/screens/base/StartupView.h"

#include "game/Main.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/base/LoadingView.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/indicators/LoadingAnimations.h"
#include "platform/text/VectorFont.h"

namespace brackmoor {

namespace {

constexpr double TEXT_WIDTH_SHARE = 0.07;
constexpr double TEXT_TOP_SHARE = 0.8;
constexpr double TEXT_PADDING = 10;
constexpr double TEXT_SIZE = 25;

}  // namespace

StartupView::StartupView(const Ref<Texture>& splash) {
    const auto picture = addNew<KDImage>(splash);
    picture->setSize(stageWidth(), stageHeight());

    // Starts empty, so no figure shows before the first report.
    mProgressText = addNew<KDTextfield>(stageWidth() * TEXT_WIDTH_SHARE,
                                        KDResourceMng::FONT_STD_TITLE_SIZE + TEXT_PADDING, "", WHITE, TEXT_SIZE);
    mProgressText->setFontName(Main::getGameFont()->getName());
    // Measured from the picture's stretched height: on a stage 600 high, the text starts at 480.
    mProgressText->setPosition(centred(stageWidth(), mProgressText->getWidth()), picture->getHeight() * TEXT_TOP_SHARE);

    const auto preloader = addNew<KDCircularPreloader>();
    preloader->setPosition(stageWidth() - preloader->getWidth() / 2, preloader->getHeight() / 2);
}

void StartupView::setProgress(double ratio) {
    mProgressText->setText(formatPercent(ratio));
}

}  // namespace brackmoor
