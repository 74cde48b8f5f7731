/*
 * Brings the game from a loaded screen into a battle or the PvP hub, and waits in a battle until a
 * local player may move. Both ways in keep one order: wait for a loaded screen, load the campaign
 * rules, raise the profile to the level needed, then navigate. The profile comes before the last
 * switch so that its level and deck are in place when the new screen opens.
 */
#include "drive/Battles.h"

#include <algorithm>

#include "drive/Driver.h"
#include "drive/GameState.h"
#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/popups/tutorial/PopupTutorial.h"
#include "platform/core/Error.h"

namespace brackmoor::drive {
namespace {

constexpr double LONGEST_ROUND_SECONDS = 180;
constexpr const char* PVP_LEVEL_SKU = "level_30";

void reachLevel(UserData& owner, const LevelDef& target) {
    const auto levels = InstanceMng::getLevelsDefMng();
    const int frontier = LevelDefMng::getLevelIndexByLevelSku(owner.getCurrentLevelSku());
    // A profile at or past the target stays as it is, deck included, so progress is never taken
    // back.
    if (frontier >= target.getLevelIndex()) return;

    // Hands over the rewards from the current level up to the target, without the target's own:
    // from index 3 to 6 these are the rewards of 3, 4 and 5.
    for (int index = frontier; index < target.getLevelIndex(); ++index) {
        const auto level = levels->getLevelDefByLevelIndex(index);
        if (const auto reward = InstanceMng::getRewardsDefMng()->getRewardDefByLevel(level->getSku())) {
            owner.setCardCollection(reward->getCardsArr());
            owner.setCardCollection(reward->getPackCardsArr());
        }
    }
    // Read once the rewards are in, so the new deck can draw on them. The stable sort leaves cards
    // of equal value in the order of the collection.
    auto cards = owner.getCardCollectionArr();
    std::ranges::stable_sort(cards, DictionaryUtils::sortCardsByValue);
    owner.setDeck(cards, 0);
    owner.setSelectedDeckIndex(0);
    owner.setCurrentLevelSku(target.getSku());
    // Asked for after the current level is set, so that the map index can follow it.
    owner.setHighestMapUnlockedIndex(owner.getCurrentMapIndex(), false);
}

/// Asks again every frame: the game drops a switch of screens while it is busy.
void navigate(Driver& driver, const std::string& screenId, const std::function<void(Screen&)>& request) {
    const auto origin = InstanceMng::getCurrentScreen();
    driver.until(
        [&] {
            // The wait ends only on a screen other than the first, so this serves to leave a
            // screen, not to reload the one that is shown.
            if (InstanceMng::getCurrentScreen() == origin) request(*origin);
            return InstanceMng::getCurrentScreen() != origin && getLoadedScreenId() == screenId;
        },
        screenId);
}

/// The map is what loads the rules and managers of the campaign.
void loadCampaignRules(Driver& driver) {
    // The target manager stands for the whole set: if it exists, the detour over the map is
    // skipped.
    if (InstanceMng::getTargetMng()) return;
    navigate(driver, Constants::MAP_SCREEN_NAME,
             [](Screen& screen) { screen.dispatchEventWith(Navigation::GO_TO_MAP, true); });
}

}  // namespace

void enterBattle(Driver& driver, const std::string& levelSku) {
    driver.until([] { return !getLoadedScreenId().empty(); }, "a screen");
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku(levelSku);
    // An unknown level stops here, before the profile is changed.
    if (!level) fail("Unknown level: " + levelSku);

    loadCampaignRules(driver);
    reachLevel(*InstanceMng::getUserDataMng()->getOwnerUserData(), *level);
    navigate(driver, Constants::BATTLE_SCREEN_NAME, [&](Screen& screen) { screen.startBattle(levelSku, false); });
}

void enterPvPHub(Driver& driver) {
    // A login replaces the profile, so it has to be over first.
    driver.until([] { return !getLoadedScreenId().empty() && Main::smGamePlayable; }, "a playable game");
    loadCampaignRules(driver);

    const auto userData = InstanceMng::getUserDataMng();
    const auto owner = userData->getOwnerUserData();
    reachLevel(*owner, *InstanceMng::getLevelsDefMng()->getDefBySku(PVP_LEVEL_SKU));
    for (const auto& map : InstanceMng::getMapsDefMng()->getAllDefs()) owner->addComicRead(map.getSku(), false);
    owner->set30CardsPopupShown(true);
    // Saved after the last change to the profile and before the hub opens.
    userData->persistenceSaveData();
    navigate(driver, Constants::PVP_SCREEN_NAME,
             [](Screen& screen) { screen.dispatchEventWith(Navigation::GO_TO_PVP, true); });
}

void awaitOwnerMoves(Driver& driver) {
    const auto screen = as<KDBattleScreen>(InstanceMng::getCurrentScreen());
    if (!screen) fail("No battle is being fought");
    // The end of the battle counts as ready, so nobody waits for a turn that will not come.
    const auto isReady = [&] {
        return screen->getBattleEngine()->isBattleOver() ||
               (screen->isLocalPlayerMoving() && !screen->areCardAnimsON());
    };
    const auto isLessonShown = [] { return as<PopupTutorial>(InstanceMng::getPopupMng()->getPopupShown()) != nullptr; };
    // Both conditions are asked again after the extra frames, as another lesson may have opened or
    // the board may have locked since it looked ready.
    do {
        driver.until([&] { return isReady() || isLessonShown(); }, "the owner's moves", LONGEST_ROUND_SECONDS);
        if (isLessonShown()) {
            driver.tap("PopupTutorial>KDButton");
            driver.until("!PopupTutorial");
        }
        driver.step(2);  // a line that is due locks the board just after the moves have begun
    } while (!isReady() || isLessonShown());
}

}  // namespace brackmoor::drive
