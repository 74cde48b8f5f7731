/*
 * Offers the one boost that answers a given kind of defeat. The boost is looked up first, since
 * the button takes its picture from it, and a tap passes that same boost to the caller's callback.
 */
#include "game/view/battle/boosts/PostBoostButton.h"

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/view/components/buttons/KDMenuButton.h"

namespace brackmoor {
namespace {

/// By `Defeat`.
constexpr std::array REMEDIES{BoostsMng::POST_BOOST_ID_HP, BoostsMng::POST_BOOST_ID_EXTRA_TURNS,
                              BoostsMng::POST_BOOST_ID_EXTRA_HP_TURNS};

}  // namespace

// The defeat's value indexes REMEDIES, so the array must keep the order of the enum; a value
// outside it makes at() throw.
PostBoostButton::PostBoostButton(Defeat defeat, const Callback<DefRef<BoostDef>>& onChosen)
    : mBoostDef(InstanceMng::getBoostsDefMng()->getBoostDefByKeyname(REMEDIES.at(defeat))) {
    // Copies onChosen, because the reference passed in may no longer be valid when the tap comes.
    const Callback<Event&> onTriggered{this, [this, onChosen] { onChosen(mBoostDef); }};
    mButton = addNew<KDMenuButton>(Constants::KEEP_PLAYING_BUTTON_UP_NAME, TextManager::getText("TID_GEN_LEVEL_KEEP"),
                                   onTriggered, mBoostDef->getBGImageName());
    mButton->setFontProperties(KDResourceMng::FONT_STD_GOLD, KDResourceMng::FONT_STD_TITLE_SIZE);
}

void PostBoostButton::setEnabled(bool enabled) {
    mButton->setEnabled(enabled);
    mButton->setVisible(enabled);
}

}  // namespace brackmoor
