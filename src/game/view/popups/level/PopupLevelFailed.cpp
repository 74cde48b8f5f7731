/*
 * Shows the results of a lost level and offers two ways out. Accepting closes the popup and then
 * opens the play popup for the same level; closing it sweeps the cards off the board and shows the
 * map. Both go through leave, which takes the next step as a callback for closePopup. The score
 * count starts from the end of the opening transition, not while the UI is built.
 */
#include "game/view/popups/level/PopupLevelFailed.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/controller/SoundManager.h"
#include "game/controller/TextManager.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/buttons/KDButton.h"

namespace brackmoor {

namespace {

constexpr const char* DEFEAT_ART = "bg_level_defeat";

void sweepBoardAndShowMap() {
    // The cast gives null when the current screen is not a battle; nothing is swept then. showMap
    // is handed over as the callback of the sweep.
    if (const auto battle = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) {
        battle->performCardsLeavingFX(0, {battle, &KDBattleScreen::showMap});
    }
}

}  // namespace

std::vector<std::string> PopupLevelFailed::getPopupTextures() const {
    return {DEFEAT_ART};
}

void PopupLevelFailed::createUI() {
    PopupLevelFinished::createUI();
    mAcceptButton->setText(TextManager::getText("TID_GEN_BUTTON_RETRY"));
    mAcceptButton->setFontSize(KDResourceMng::FONT_STD_DEFAULT_SIZE);
    createResults(DEFEAT_ART, "TID_GEN_LEVEL_DEFEAT");
    centreAt(*addObjectives(/*isBriefing=*/false, mBox->getWidth() * 0.8), mBox->getHeight() * 0.3);
}

void PopupLevelFailed::onPopupOpenTransitionOver() {
    PopupLevelFinished::onPopupOpenTransitionOver();
    showScore(/*won=*/false);
}

// Clears the background popup before closing, and moves `then` away, so it can't be used here
// afterwards.
void PopupLevelFailed::leave(Event& event, Callback<> then) {
    event.stopImmediatePropagation();
    InstanceMng::getPopupMng()->setPopupInBackground(nullptr);
    closePopup(std::move(then));
}

void PopupLevelFailed::onAccept(Event& event) {
    leave(event, {this, &PopupLevelFailed::retry});
}

void PopupLevelFailed::retry() {
    // Only the defeat sound is stopped here, while onClose ends the outcome music as a whole.
    SoundManager::getInstance().stopSound(Constants::SOUND_DEFEAT);
    InstanceMng::getPopupMng()->openPlayLevelPopup(mLevelDef->getSku());
}

void PopupLevelFailed::onClose(Event& event) {
    SoundManager::getInstance().endOutcomeMusic();
    leave(event, &sweepBoardAndShowMap);
}

void PopupLevelFailed::removeFromStage() {
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::LEVEL_FAILED_POPUP_NAME);
    PopupLevelFinished::removeFromStage();
}

}  // namespace brackmoor
