/*
 * Lays a number over a panel picture and rewrites it whenever the hit points change.
 */
#include "game/view/battle/portrait/PlayerHPViewer.h"

#include "game/resources/KDResourceMng.h"
#include "game/utils/Layout.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"

namespace brackmoor {

PlayerHPViewer::PlayerHPViewer() {
    // The number gets three quarters of the panel each way: on a panel 80 wide it has 60, with 10
    // left on either side.
    constexpr double TEXT_SHARE = 0.75;
    const auto panel = addNew<KDImage>("hp_panel");
    mTextfield = addNew<KDTextfield>(panel->getWidth() * TEXT_SHARE, panel->getHeight() * TEXT_SHARE, "", WHITE,
                                     KDResourceMng::FONT_STD_TITLE_SIZE * Layout::getFontMultiplier());
    mTextfield->setFontName(KDResourceMng::FONT_STD_NUM_WHITE);
    mTextfield->setPosition(centred(panel->getWidth(), mTextfield->getWidth()),
                            centred(panel->getHeight(), mTextfield->getHeight()));
}

// Until the first call the plate is blank, since the text starts empty.
void PlayerHPViewer::updateHP(int points) {
    mTextfield->setText(std::to_string(points));
}

}  // namespace brackmoor
