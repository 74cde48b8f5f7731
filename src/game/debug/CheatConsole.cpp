/*
 * Turns a typed line into one call on the running game. The first word, in capitals, is looked up
 * in a table of plain commands and in one of commands that take the second word as their argument.
 * The commands reach the game through `InstanceMng` and keep no state of their own. Those that
 * need a battle, a map marker or the definitions read with the map test for them first and
 * otherwise leave the game as it is.
 */
#include "game/debug/CheatConsole.h"

#include <algorithm>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/Root.h"
#include "game/config/KDDebug.h"
#include "game/controller/SoundManager.h"
#include "game/controller/pvp/PvPMatchEvents.h"
#include "game/controller/rules/DailyRewardsDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/pvp/MatchRecord.h"
#include "game/screens/Navigation.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/screens/map/KDMapScreen.h"
#include "game/userdata/UserBattleInfo.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/credits/KDAppRating.h"
#include "game/view/map/LevelItemContainer.h"
#include "game/view/social/SocialScoresBar.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor::CheatConsole {
namespace {

using KDDebug::debugTrace;

// Stands in where a popup needs a level and no battle can supply one.
constexpr const char* SAMPLE_LEVEL = "level_10";

Ref<KDPopupMng> popups() {
    return InstanceMng::getPopupMng();
}

Ref<UserDataMng> userData() {
    return InstanceMng::getUserDataMng();
}

Ref<UserData> owner() {
    return userData()->getOwnerUserData();
}

// A result that is not null also proves that there is a battle engine, so callers test this one
// value before they use either.
Ref<KDBattleScreen> battleScreen() {
    return InstanceMng::getBattleEngine() ? as<KDBattleScreen>(InstanceMng::getCurrentScreen()) : nullptr;
}

DefRef<LevelDef> findLevel(std::string_view sku) {
    return InstanceMng::getLevelsDefMng()->getDefBySku(sku);
}

// The battle's own level while one is on, so that the popup shows what is being played; otherwise
// the sample.
DefRef<LevelDef> levelForPopups() {
    return battleScreen() ? InstanceMng::getBattleEngine()->getLevelDef() : findLevel(SAMPLE_LEVEL);
}

// Uses the screen without a test, because `doAction` runs no command before there is one.
void navigate(std::string_view event) {
    InstanceMng::getCurrentScreen()->dispatchEventWith(event, true);
}

// The deck builder, the shop and a battle use the catalogues that are read with the first map, so until then their
// commands only say so, as a command for another screen does nothing.
bool hasMapCatalogues() {
    if (InstanceMng::getApplication()->areOnDemandDefinitionsInitialized()) return true;
    debugTrace("[CHEAT CONSOLE] - open the map first: that needs what the map reads");
    return false;
}

void navigateOnceTheMapIsRead(std::string_view event) {
    if (hasMapCatalogues()) navigate(event);
}

void startSampleBattle() {
    if (hasMapCatalogues()) InstanceMng::getCurrentScreen()->startBattle("level_50", false);
}

// The profile

/// A stock changed by the typed number, and kept from going negative or overflowing. None if that is no number.
std::optional<int> changedBy(int stock, std::string_view argument) {
    // The sum is made in 64 bits and then clamped. A stock of 100 changed by "-250" comes to -150
    // and is kept at 0; 2147483000 changed by "1000" comes to 2147484000 and is kept at
    // 2147483647.
    constexpr std::int64_t LARGEST = std::numeric_limits<int>::max();
    const auto change = parseInteger(argument);
    // A change beyond the range of an int is refused, not clamped: "3000000000" leaves the stock
    // alone. The limit also means that the sum below cannot overflow 64 bits.
    if (!change || *change > LARGEST || *change < -LARGEST) return std::nullopt;
    return static_cast<int>(std::clamp<std::int64_t>(stock + *change, 0, LARGEST));
}

void addGold(std::string_view argument) {
    // An argument that is no number gives no value, so neither the profile nor `updateGold` is
    // touched. A change of 0 still passes through both calls.
    if (const auto gold = changedBy(owner()->getGold(), argument)) {
        owner()->setGold(*gold);
        userData()->updateGold();
    }
}

void addExp(std::string_view argument) {
    if (const auto exp = changedBy(owner()->getExp(), argument)) {
        owner()->setExp(*exp);
        userData()->updateExp();
    }
}

void levelUp() {
    // Does nothing if the profile names a level that has no definition.
    if (const auto level = findLevel(owner()->getCurrentLevelSku())) owner()->increaseCurrentLevelSku(*level);
}

// Battles

void endBattle(bool won) {
    // Exactly one of the two flags is set, so `BattleEngine::onBattleOver` goes straight to a win
    // or a final defeat and does not ask the objectives.
    if (battleScreen()) InstanceMng::getBattleEngine()->onBattleOver(won, !won);
}

void refillActionPoints() {
    const auto screen = battleScreen();
    if (!screen) return;
    // Sets the points to 3 whatever was left, so repeated use does not add up. The screen is told
    // afterwards, when the new number is in place.
    InstanceMng::getBattleEngine()->getOwnerBattleInfo()->setActionPointsLeft(3);
    screen->updateActionPointsLeft();
}

void showChatLine() {
    const auto screen = battleScreen();
    // The screen is tested first because the engine on its right may be used only if there is one.
    // The line also needs an online match and the owner's chat flag.
    if (!screen || !InstanceMng::getBattleEngine()->isOnlineMatch() || !owner()->flagsChatOn()) return;
    SoundManager::getInstance().playSound(Constants::SOUND_CHAT, SoundManager::TYPE_SFX);
    screen->getOpponentPortrait()->showMessage("This is a very long chat test, and stuff");
}

void createFakeMatches() {
    constexpr int MATCHES = 10;
    for (int match = 0; match < MATCHES; ++match) {
        // Drawn in a statement of its own, so the rating takes the first random number and the
        // other value the second. As two arguments of one call their order would be unspecified.
        const int rating = Utils::randomInt(850, 1500);
        InstanceMng::getServerConnection()->createMatchInstance(rating, Utils::randomInt(10, 200));
    }
}

// The map and its popups

void centreCamera() {
    const auto map = KDMapScreen::current();
    // Null both without a map and on a map that has no current marker.
    const auto marker = map ? map->getCurrentLevelItem() : nullptr;
    if (!marker) return;

    const auto spell = [](const Vector3& point) { return fmt::format("({}, {}, {})", point.x, point.y, point.z); };
    // Copied before the centring at the end, so the traces show where the camera stood when the
    // command was given.
    const Vector3 camera = Main::mScene3DView->getCamera().position;
    debugTrace("curr level item pos: " + spell(marker->getPosition()));
    debugTrace("curr level space global item pos: " + spell(marker->getScenePosition()));
    debugTrace(fmt::format("cam.z: {}", camera.z));
    debugTrace("cam position: " + spell(camera));
    map->centerCamerOnCurrentLevelItem();
}

void addSocialBar() {
    const auto screen = InstanceMng::getCurrentScreen();
    Screen::addResourcesFolderByName("social");
    // The folder has to be added before the loading that draws on it. The bar is made in the
    // callback, not here, and joins the screen that was current when the command was typed, even
    // if another has since taken its place.
    screen->loadAssets({screen, [screen] { screen->addChild(make<SocialScoresBar>(nullptr)); }});
}

// These two need definitions that are first read for the map.
void unfoldDailyPack() {
    const auto pack = InstanceMng::getPacksDefMng()->getDefBySku("pack_24");
    if (pack && InstanceMng::getApplication()->areOnDemandDefinitionsInitialized())
        popups()->openUnfoldDailyRewardPackPopup(pack);
}

void offerDailyReward() {
    // Silent when the definitions are not there, unlike the commands that go through
    // `hasMapCatalogues`, which trace a hint.
    if (InstanceMng::getApplication()->areOnDemandDefinitionsInitialized())
        popups()->openDailyRewardsPopup(InstanceMng::getDailyRewardsDefMng()->getDefByDay(1));
}

// Keys must be in capitals, since `run` raises the typed word before the lookup. A word belongs in
// one table only: `run` consults both and would carry out both entries.
const std::map<std::string_view, void (*)(std::string_view)> COMMANDS_WITH_ARGUMENT = {
    {"ADDGOLD", addGold},
    {"ADDEXP", addExp},
};

// The entries are plain function pointers, so a lambda here cannot capture anything. What a
// command needs it must fetch when it runs, which also keeps it from holding on to a screen or
// battle that has gone.
const std::map<std::string_view, void (*)()> COMMANDS = {
    {"SAVE", [] { userData()->persistenceSaveData(); }},
    {"LEVEL_UP", levelUp},
    {"FAKELIVES", [] { userData()->updateLifeSent("0,1,2,3,4,5,6,7"); }},

    {"MENU", [] { navigate(Navigation::GO_TO_MENU); }},
    {"MAP", [] { navigate(Navigation::GO_TO_MAP); }},
    {"DECK", [] { navigateOnceTheMapIsRead(Navigation::GO_TO_DECK_BUILDER); }},
    {"SHOP", [] { navigateOnceTheMapIsRead(Navigation::GO_TO_SHOP); }},
    {"GOTO", startSampleBattle},
    {"CENTER", centreCamera},

    {"WIN", [] { endBattle(true); }},
    {"LOSE", [] { endBattle(false); }},
    {"AP", refillActionPoints},
    {"SHAKE", [] { InstanceMng::getApplication()->requestScreenShake(1); }},
    {"ELO", [] { PvPMatchEvents::startPvPBattle(1000, "TestOpponent"); }},
    {"CHAT", showChatLine},

    {"COMPLETED", [] { popups()->openLevelCompletedPopup(levelForPopups()); }},
    {"FAILED", [] { popups()->openLevelFailedPopup(levelForPopups()); }},
    {"RANK", [] { popups()->openRankPromotePopup(findLevel(SAMPLE_LEVEL)); }},
    {"OPPONENTFOUND", [] { popups()->openOpponentFoundPopup("1", "", MatchRecord()); }},
    {"UNLOCK", [] { popups()->openUnlockMapPopup(); }},
    {"POPUP_UNLOCK", [] { popups()->openUnlockMapPopup(); }},
    {"CARDS", [] { popups()->openMinCardsAchievedPopup(); }},
    {"NOTFRIENDS", [] { popups()->openInviteFriendsPopup(); }},
    {"DAILY_REWARD", offerDailyReward},
    {"DAILY_UNFOLD_REWARD", unfoldDailyPack},
    {"SOCIAL_BAR", addSocialBar},
    {"RATE", [] { make<KDAppRating>(); }},

    {"LOGIN", [] { InstanceMng::getServerConnection()->loginUser(); }},
    {"APPUSERS", [] { InstanceMng::getServerConnection()->getAppUsersList(); }},
    {"FAKE_PVP_MATCHES", createFakeMatches},
    {"TRACK", [] { InstanceMng::getApplication()->initializeWebAnalyticsTracker(); }},
    {"EVENT", [] { KDTracker::trackEvent(KDTracker::CATEGORY_TEST, "test"); }},

    {"RANDOM", [] { debugTrace(fmt::format("Random value: {}", Utils::randomInt(0, 2))); }},
    {"ERROR", [] { fail("An error raised from the console"); }},
    {"ACTIVATE", Root::onActivate},
    {"DEACTIVATE", Root::onDeactivate},
    {"REBOOT", [] { InstanceMng::getApplication()->rebootApp(); }},
};

void run(std::string_view text) {
    const auto pieces = split(text, ' ');
    const auto word = toUpperCase(pieces.front());
    if (COMMANDS.contains(word)) COMMANDS.at(word)();
    // "addgold 500" calls `addGold` with "500", and words after the second are ignored. Without an
    // argument nothing is called.
    if (COMMANDS_WITH_ARGUMENT.contains(word) && pieces.size() > 1) COMMANDS_WITH_ARGUMENT.at(word)(pieces[1]);
}

}  // namespace

void doAction(std::string_view text) {
    // Until the first screen stands there is no game to command.
    if (InstanceMng::getCurrentScreen()) guarded([&] { run(text); });
    // Traced for unknown words and before the first screen too, so the line shows what was
    // entered, not that it had an effect.
    debugTrace(fmt::format("[CHEAT CONSOLE] - code entered > {}", text));
}

}  // namespace brackmoor::CheatConsole
