/*
 * Lays out the loading picture from its own bounds, with the spinner at its centre and everything
 * else placed from the spinner's lower edge. After construction, progress reports change just the
 * text, while the rotation is driven separately by calls to `turnSpinner`.
 */
#include "game/screens/base/LoadingView.h"

#include "game/Constants.h"
#include "game/controller/TextManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

namespace {

constexpr Point PROGRESS_TEXT_SIZE = {100, 25};
constexpr double TIP_WIDTH_SHARE = 0.8;
constexpr double TIP_LINES = 2.75;

/// The tips are numbered from 1; the first gap ends them.
std::vector<std::string> collectTips() {
    std::vector<std::string> tips;
    while (auto tip = TextManager::findText("TID_TIP_" + std::to_string(tips.size() + 1), TextManager::RAW)) {
        tips.push_back(std::move(*tip));
    }
    return tips;
}

void centreOn(DisplayObject& object, Point centre) {
    object.alignPivot();
    object.setPosition(centre.x, centre.y);
}

}  // namespace

std::string formatPercent(double ratio) {
    // Cuts the fraction off instead of rounding, so 0.999 gives "99%" and "100%" does not appear
    // before the load is complete.
    return std::to_string(static_cast<int>(ratio * 100)) + "%";
}

LoadingView::LoadingView() {
    setTouchable(false);

    const auto picture = addNew<KDImage>(Constants::LOADING_BG_NAME);
    picture->setBlendMode(BlendMode::Opaque);
    const auto area = picture->getBounds();

    mSpinner = addNew<KDImage>("loading_spinner");
    centreOn(*mSpinner, area.center());
    // Read after centring, since the bounds depend on the spinner's position.
    const double spinnerBottom = mSpinner->getBounds().bottom();

    mProgressText =
        addNew<KDTextfield>(PROGRESS_TEXT_SIZE.x, PROGRESS_TEXT_SIZE.y, TextManager::getText("TID_GEN_LOADING"));
    // The text box ends level with the spinner's lower edge, so it stays clear of the tip area
    // that begins there.
    mProgressText->setPosition(centred(area.width, PROGRESS_TEXT_SIZE.x), spinnerBottom - PROGRESS_TEXT_SIZE.y);

    addTip(Rectangle::fromEdges(0, spinnerBottom, area.width, area.height));
}

void LoadingView::addTip(const Rectangle& area) {
    const auto tip = Utils::getRandomItemFromArr(collectTips());
    // With no tips in the texts, the panel is left out too.
    if (!tip) return;

    const double fontSize = KDResourceMng::FONT_STD_SUBTITLE_SIZE;
    // Added before the text, which would otherwise lie beneath it.
    centreOn(*addNew<KDImage>("tip_panel"), area.center());
    centreOn(*addNew<KDTextfield>(area.width * TIP_WIDTH_SHARE, fontSize * TIP_LINES, *tip, WHITE, fontSize),
             area.center());
}

void LoadingView::setProgress(double ratio) {
    mProgressText->setText(formatPercent(ratio));
}

void LoadingView::turnSpinner() {
    mSpinner->setRotation(mSpinner->getRotation() + Constants::ROTATION_VALUE);
}

}  // namespace brackmoor
