/*
 * Shows the result of a won battle and then leads to the reward pack or the map. The level gives
 * the reward and the reward gives the pack; both are looked up anew at each use, from loading to
 * removal, and either may be missing. createUI prepares stars, rewards and scores, and they start
 * to move only once the popup has opened. Accepting closes the popup first and decides in moveOn
 * where to go.
 */
#include "game/view/popups/level/PopupLevelCompleted.h"

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/LevelDef.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/level/RewardsPanel.h"
#include "game/view/level/SocialScoresDock.h"
#include "game/view/level/StarRow.h"

namespace brackmoor {

namespace {

constexpr const char* VICTORY_ART = "bg_level_victory";

}  // namespace

void PopupLevelCompleted::setupPopup(DefRef<LevelDef> level, bool isNewLevel) {
    // Set before setLevel starts the load, since createUI and moveOn rely on it.
    mIsNewLevel = isNewLevel;
    setLevel(level);
}

DefRef<RewardDef> PopupLevelCompleted::getReward() const {
    return mLevelDef ? InstanceMng::getRewardsDefMng()->getDefBySku(mLevelDef->getRewardSku()) : nullptr;
}

DefRef<PackDef> PopupLevelCompleted::getRewardPack() const {
    const auto reward = getReward();
    return reward ? InstanceMng::getPacksDefMng()->getDefBySku(reward->getPackSku()) : nullptr;
}

std::vector<std::string> PopupLevelCompleted::getPopupTextures() const {
    return {VICTORY_ART, RewardsPanel::BG_REWARDS_PANEL_IMG_NAME};
}

void PopupLevelCompleted::queueResources(Screen& screen) {
    PopupLevelFinished::queueResources(screen);
    SocialScoresDock::queueResources(screen);
    // The reward's card pictures are loaded along with the popup, ahead of the panel that
    // slideInRewards fills.
    if (const auto reward = getReward()) InstanceMng::getResourcesMng()->loadCardImagesByCatalog(reward->getCards());
    if (const auto pack = getRewardPack()) {
        screen.addResourceToLoad("packs/" + pack->getBGXLImageName(), Screen::TYPE_TEXTURE_PNG);
    }
}

void PopupLevelCompleted::createUI() {
    PopupLevelFinished::createUI();
    createResults(VICTORY_ART, "TID_GEN_LEVEL_VICTORY");
    mStars = addNew<StarRow>(mLevelDef, 0.8, 1);
    centreAt(*mStars, mBox->getHeight() * 0.265);

    // A replay gets no rewards panel, so mRewardsPanel stays empty and the opening skips its
    // slide.
    if (mIsNewLevel) {
        mRewardsPanel = addNew<RewardsPanel>();
        mRewardsPanel->setX(mBox->getWidth() + SIDE_PANEL_GAP);
        mRewardsPanel->setVisible(false);
    }
    mSocialScores = make<SocialScoresDock>(mLevelDef);
}

void PopupLevelCompleted::onPopupOpenTransitionOver() {
    constexpr double STAR_INTERVAL_SECONDS = 1;
    PopupLevelFinished::onPopupOpenTransitionOver();
    // showScore also returns the score, which decides the stars to light.
    mStars->lightUp(showScore(/*won=*/true), STAR_INTERVAL_SECONDS);
    if (mRewardsPanel) slideInRewards();
    mSocialScores->slideIn();
}

void PopupLevelCompleted::slideInRewards() {
    mRewardsPanel->setRewardDef(getReward());
    // The height is read only after the reward is set. The panel starts its whole height above its
    // resting place at 0, so one 200 high drops from -200.
    mRewardsPanel->setY(-mRewardsPanel->getHeight());
    mRewardsPanel->setVisible(true);
    SpecialFX::createTransition(mRewardsPanel, {mRewardsPanel->getX(), 0}, SIDE_PANEL_SLIDE_SECONDS, 0,
                                {mRewardsPanel, &RewardsPanel::performHypeTransition}, Ease::SineOut);
}

void PopupLevelCompleted::onAccept(Event& event) {
    event.stopImmediatePropagation();
    InstanceMng::getPopupMng()->setPopupInBackground(nullptr);
    mSocialScores->close();
    closePopup({this, &PopupLevelCompleted::moveOn});
}

void PopupLevelCompleted::moveOn() {
    const auto pack = getRewardPack();
    // The pack is opened only for a new level that has one. A replay, or a reward without a pack,
    // goes straight to the map.
    if (mIsNewLevel && pack) return InstanceMng::getPopupMng()->openUnfoldRewardPackPopup(pack);
    returnToMap();
}

void PopupLevelCompleted::returnToMap() {
    // On any other screen there is no battle to leave, but the music is ended all the same.
    if (const auto battle = as<KDBattleScreen>(InstanceMng::getCurrentScreen())) battle->showMap();
    SoundManager::getInstance().endOutcomeMusic();
}

void PopupLevelCompleted::removeFromStage() {
    disposeAll(mRewardsPanel, mStars);
    // The pack's picture is not in getPopupTextures, so the base class would not free it. It was
    // queued with its folder but is removed by its bare name.
    if (const auto pack = getRewardPack()) Root::assets()->removeTexture(pack->getBGXLImageName());
    InstanceMng::getPopupMng()->removePopup(KDPopupMng::LEVEL_COMPLETED_POPUP_NAME);
    PopupLevelFinished::removeFromStage();
}

}  // namespace brackmoor
