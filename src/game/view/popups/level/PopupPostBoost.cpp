/*
 * Tells the player why the battle was lost and lets them either go on with a boost or accept the
 * defeat. createUI works out the cause, which picks both the message and the boost button. Either
 * choice first closes the popup and then runs a free or static function, so the follow-up needs
 * nothing from the popup itself. Using the boost puts it in the user data and wakes the battle
 * engine; declining opens the results.
 */
#include "game/view/popups/level/PopupPostBoost.h"

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/controller/battle/BoostsMng.h"
#include "game/controller/battle/TargetMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserDataMng.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/Look.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

namespace {

/// By the cause of the defeat.
constexpr std::array MESSAGES{"TID_GEN_LEVEL_OUT_LIFES", "TID_GEN_LEVEL_OUT_TURNS", "TID_GEN_LIFES_TURNS_OUT"};

void showResults() {
    // Runs after the popup has closed. If there is no battle engine by then, no results are
    // opened.
    if (const auto engine = InstanceMng::getBattleEngine()) {
        InstanceMng::getPopupMng()->openLevelFailedPopup(engine->getLevelDef(), engine->getCurrentTurnId());
    }
}

}  // namespace

void PopupPostBoost::resumeBattle(DefRef<BoostDef> boost) {
    // The boost is put in the user data before the engine is told to go on with it.
    InstanceMng::getUserDataMng()->getOwnerUserData()->setPostBoost(InstanceMng::getBoostsMng()->getBoost(boost));
    InstanceMng::getBattleEngine()->onUsePostBoostUsedOnBattleOver();
    SoundManager::getInstance().stopSound(Constants::SOUND_DEFEAT);
}

std::optional<PopupPostBoost::Defeat> PopupPostBoost::findCause(int turnLimit, int turn, bool isAlive) {
    // With a limit of 0 neither the turn nor isAlive matters. With a limit of 20, turn 20 gives
    // OUT_OF_TURNS for a living player and OUT_OF_LIFES_AND_TURNS for a dead one; turn 12 gives
    // nothing or OUT_OF_LIFES.
    if (turnLimit == 0) return Defeat::OUT_OF_LIFES;
    if (turn >= turnLimit) return isAlive ? Defeat::OUT_OF_TURNS : Defeat::OUT_OF_LIFES_AND_TURNS;
    return isAlive ? std::nullopt : std::optional(Defeat::OUT_OF_LIFES);
}

void PopupPostBoost::createUI() {
    PopupStandard::createUI();
    mAcceptButton->setText(TextManager::getText("TID_GEN_LEVEL_END"));
    mAcceptButton->setFontSize(KDResourceMng::FONT_STD_SUBTITLE_SIZE);

    const auto engine = InstanceMng::getBattleEngine();
    const auto targets = InstanceMng::getTargetMng();
    // Survival mode is turned into a limit of 0, so running out of turns is never named as the
    // cause there.
    const int turnLimit = targets->isSurvivalMode() ? 0 : targets->getCurrentLevelRequiredTurns();
    const auto cause = findCause(turnLimit, engine->getCurrentTurnId(), engine->getOwnerBattleInfo()->isAlive());
    // The cause is the index into MESSAGES, so the order of both must stay the same; at() throws
    // if an entry is lacking. Without a cause the general defeat text appears and no button is
    // made.
    setMainFieldText(TextManager::getText(cause ? MESSAGES.at(*cause) : "TID_GEN_LEVEL_DEFEAT"));
    if (cause) createOffer(*cause);
}

void PopupPostBoost::createFields() {
    mInfoTextfield = addNew<KDTextfield>(mBox->getWidth() * 0.85, mBox->getHeight() * 0.2, "", WHITE,
                                         KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mInfoTextfield->setPosition(centred(mBox->getWidth(), mInfoTextfield->getWidth()), mBox->getHeight() / 10);
}

void PopupPostBoost::createOffer(Defeat cause) {
    mKeepPlayingButton =
        addNew<PostBoostButton>(cause, Callback<DefRef<BoostDef>>{this, &PopupPostBoost::onPostBoostButtonClicked});
    mKeepPlayingButton->setPosition(mBox->getWidth() / 2, mBox->getHeight() / 2);
    // With post boosts switched off the button still exists, but it can be neither seen nor used.
    mKeepPlayingButton->setEnabled(Config::smPostBoostsEnabled);
    mKeepPlayingButton->setVisible(Config::smPostBoostsEnabled);
}

void PopupPostBoost::onPostBoostButtonClicked(DefRef<BoostDef> boost) {
    // The boost is captured by value, since this call is over when the lambda runs.
    closePopup([boost] { resumeBattle(boost); });
}

void PopupPostBoost::onAccept(Event& event) {
    event.stopImmediatePropagation();
    closePopup(&showResults);
}

void PopupPostBoost::removeButtonsEventListeners() {
    PopupStandard::removeButtonsEventListeners();
    // The button is null when no cause was found.
    if (mKeepPlayingButton) mKeepPlayingButton->setTouchable(false);
}

void PopupPostBoost::removeFromStage() {
    disposeAll(mKeepPlayingButton);
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::POST_BOOST_POPUP_NAME);
    PopupStandard::removeFromStage();
}

}  // namespace brackmoor
