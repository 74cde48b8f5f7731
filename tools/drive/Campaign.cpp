#include "drive/Campaign.h"

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "drive/Autoplay.h"
#include "drive/DeckBuilding.h"
#include "drive/Driver.h"
#include "drive/GameState.h"
#include "drive/SceneSearch.h"
#include "drive/StageSearch.h"
#include "drive/player/DeckChoice.h"
#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/battle/TutorialMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/model/rules/BoostDef.h"
#include "game/model/rules/ConfigDef.h"
#include "game/model/rules/LevelDef.h"
#include "game/screens/Screen.h"
#include "game/userdata/ServerClock.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/decks/DeckSelectorMini.h"
#include "game/view/decks/DeckTitleDeckSelector.h"
#include "game/view/popups/Popup.h"
#include "game/view/shop/KDShopPack.h"
#include "platform/core/Error.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/tween/Tweens.h"

namespace brackmoor::drive {
namespace {

/// More battles than this on one level, and the campaign gives up.
constexpr int MOST_BATTLES_PER_LEVEL = 40;
/// A player who looks at the game this long without anything to do is stuck.
constexpr double LONGEST_IDLE_SECONDS = 60;
constexpr int MOST_TAPS = 20;
constexpr std::array WAYS_OUT = {Constants::ACCEPT_BUTTON_UP_NAME, "ok_button", Constants::ACCEPT_GREEN_BUTTON_UP_NAME,
                                 Constants::CLOSE_BUTTON_UP_NAME};
/// What a player waiting for a life or a map does with the clock: looks again a minute later.
constexpr double CLOCK_STEP_SECONDS = 60;
constexpr double LONGEST_CLOCK_WAIT_SECONDS = 4 * 24 * 3600;
/// After this many defeats on a level, a player takes the boosts that are offered.
constexpr int DEFEATS_BEFORE_BOOSTS = 2;
/// The deck that the campaign builds and plays with, once the collection fills one.
constexpr int DECK_INDEX = 0;

Ref<UserData> getOwner() {
    return InstanceMng::getUserDataMng()->getOwnerUserData();
}

bool isFull(const CardCatalog& deck) {
    return DictionaryUtils::getCardsAmountPerCatalog(deck) >= Config::getConfig()->getDeckCardsAmount();
}

std::string nameIn(const Ref<DisplayObject>& parent, std::string_view name) {
    return fmt::format("{}>{}", parent->getClassName(), name);
}

/// The campaign, one look at the screen and one action at a time.
class Campaign {
public:
    Campaign(Driver& driver, std::string lastLevelSku) : mDriver(driver), mLastLevelSku(std::move(lastLevelSku)) {}

    Json run();

private:
    struct Record {
        int battles = 0;
        int stars = 0;
        int boosts = 0;  ///< taken before a battle or to keep playing after a defeat
        bool won = false;
    };

    /// Once the last level is won and the results are read, back on the map.
    bool isOver() const;
    void findLastLevel();

    /// Answers whether it did anything.
    bool act();
    bool declineDialog();
    bool actOnPopup(const Ref<Popup>& popup);
    bool actOnMap();
    bool actOnBattle();
    bool actOnShop();
    bool actOnDeckBuilder();
    /// The best deck of the collection for the next level, when it fills a deck and differs from the one built.
    std::optional<CardCatalog> findBetterDeck() const;
    void chooseOwnDeck(const Ref<Popup>& levelPopup);
    Record& getCurrentRecord();
    bool isWorthBoosting();
    void chooseBoosts(const Ref<Popup>& levelPopup);
    bool isShopWorthAVisit() const;

    void start(const Ref<Popup>& levelPopup);
    void fight();
    void countStars(const Ref<Popup>& victory);
    void closeBy(const Ref<Popup>& popup, std::string_view button);
    void awaitClock(const std::function<bool()>& isDone, std::string_view what);

    Json describe() const;

    Driver& mDriver;
    std::string mLastLevelSku;
    int mLastLevelIndex = 0;  // known once the map has loaded the levels
    std::map<int, Record> mRecords;
    int mLevelFought = 0;
    bool mKeepsPlaying = false;    // the lost battle goes on with a boost
    bool mHasKeptPlaying = false;  // once a battle
    int mLifeWaits = 0;
    int mDecksBuilt = 0;
    bool mSawPacks = false;
    int mCheapestPack = std::numeric_limits<int>::max();
    int mGoldLeftInShop = 0;
};

Json Campaign::run() {
    try {
        mDriver.until([] { return !getLoadedScreenId().empty(); }, "a screen");
        for (int idleFrames = 0; !isOver();) {
            if (act()) {
                idleFrames = 0;
                continue;
            }
            if (++idleFrames > LONGEST_IDLE_SECONDS * Runtime::FRAMES_PER_SECOND)
                fail(fmt::format("Nothing to do on {} for {} s", getLoadedScreenId(), LONGEST_IDLE_SECONDS));
            mDriver.step();
        }
    } catch (const std::exception& error) {
        // Say where the campaign got stuck: a wait that timed out does not know the level.
        const auto owner = InstanceMng::getUserDataMng() ? getOwner() : nullptr;
        fail(fmt::format("On {}: {}", owner ? owner->getCurrentLevelSku() : "no profile yet", error.what()));
    }
    return describe();
}

bool Campaign::isOver() const {
    const auto screen = InstanceMng::getCurrentScreen();
    return mRecords.contains(mLastLevelIndex) && mRecords.at(mLastLevelIndex).won &&
           getLoadedScreenId() == Constants::MAP_SCREEN_NAME && screen->isFullyLoaded() &&
           !InstanceMng::getPopupMng()->getPopupShown();
}

void Campaign::findLastLevel() {
    for (const auto& level : InstanceMng::getLevelsDefMng()->getAllDefs())
        if (mLastLevelSku.empty() || level.getSku() == mLastLevelSku)
            mLastLevelIndex = std::max(mLastLevelIndex, level.getLevelIndex());
    if (mLastLevelIndex < 1) fail("Not a level of the campaign: " + mLastLevelSku);
}

bool Campaign::act() {
    const auto screen = InstanceMng::getCurrentScreen();
    const auto id = getLoadedScreenId();
    if (id.empty() || !screen->isFullyLoaded()) return false;
    if (declineDialog()) return true;
    if (id == Constants::BATTLE_SCREEN_NAME && actOnBattle()) return true;
    if (const Ref<Popup> popup = InstanceMng::getPopupMng()->getPopupShown()) return actOnPopup(popup);
    if (id == Constants::MENU_SCREEN_NAME) {
        mDriver.tap("TID_GEN_PLAY");
        return true;
    }
    if (id == Constants::MAP_SCREEN_NAME) return actOnMap();
    if (id == Constants::SHOP_SCREEN_NAME) return actOnShop();
    if (id == Constants::DECK_BUILDER_SCREEN_NAME) return actOnDeckBuilder();
    return false;
}

// The system's own dialogs, such as the request for a rating, are declined by their last button.
bool Campaign::declineDialog() {
    const auto dialogs = findAll<SystemDialog>();
    if (dialogs.empty()) return false;
    Ref<DisplayObject> last;
    for (const auto& object : listVisible(dialogs.back()))
        if (is<Button>(*object)) last = object;
    if (!last) return false;
    mDriver.tap(last);
    return true;
}

bool Campaign::actOnPopup(const Ref<Popup>& popup) {
    const auto kind = popup->getClassName();
    if (popup->isClosed() || Tweens::isTweening(popup)) return false;
    if (kind == "KDPopupPlayLevel") {
        start(popup);
    } else if (kind == "PopupLevelCompleted") {
        countStars(popup);
        closeBy(popup, Constants::ACCEPT_BUTTON_UP_NAME);
    } else if (kind == "PopupPostBoost" && !mHasKeptPlaying && isWorthBoosting()) {
        ++getCurrentRecord().boosts;
        mKeepsPlaying = mHasKeptPlaying = true;
        closeBy(popup, Constants::KEEP_PLAYING_BUTTON_UP_NAME);
    } else if (kind == "PopupLives") {
        ++mLifeWaits;
        closeBy(popup, Constants::CLOSE_BUTTON_UP_NAME);
        awaitClock([] { return getOwner()->getLives() > 0; }, "a life");
    } else if (kind == "PopupUnlockMap") {
        // The next map opens on a timer; the popup turns into a congratulation once it has.
        const auto congratulation = nameIn(popup, Constants::ACCEPT_BUTTON_UP_NAME);
        awaitClock([&] { return !findAll(congratulation).empty(); }, "the next map");
        closeBy(popup, Constants::ACCEPT_BUTTON_UP_NAME);
    } else if (kind == "PopupRankPromote") {
        // It listens once its banner has risen.
        for (int taps = 0; InstanceMng::getPopupMng()->getPopupShown() == popup; ++taps) {
            if (taps == MOST_TAPS) fail(kind + " does not answer taps");
            mDriver.tap(popup->getStageBounds().center());
            mDriver.wait(0.5);
        }
    } else {
        // Anything else a player reads and sends away, by the first button that is there.
        const auto button =
            std::ranges::find_if(WAYS_OUT, [&](const char* name) { return !findAll(nameIn(popup, name)).empty(); });
        if (button == WAYS_OUT.end()) return false;
        closeBy(popup, *button);
    }
    return true;
}

bool Campaign::actOnMap() {
    if (mLastLevelIndex == 0) findLastLevel();
    const auto screen = InstanceMng::getCurrentScreen();
    if (screen->isShowingComic()) {
        mDriver.tap(Point{Stage::current()->getStageWidth() / 2, Stage::current()->getStageHeight() / 2});
        return true;
    }
    mSawPacks = false;
    if (isShopWorthAVisit()) {
        mDriver.tap("TID_GEN_MENU_SHOP");
        mDriver.until([&] { return InstanceMng::getCurrentScreen() != screen; }, "the shop");
        return true;
    }
    if (findBetterDeck()) {
        mDriver.tap("TID_GEN_MENU_DECK");
        mDriver.until([&] { return InstanceMng::getCurrentScreen() != screen; }, "the deck builder");
        return true;
    }
    // The marker of the next level, once nothing is in front of it.
    const auto marker = findInScene(getOwner()->getCurrentLevelSku());
    if (!marker || !findTouchPoint(marker)) return false;
    mDriver.tap(getOwner()->getCurrentLevelSku());
    mDriver.until(
        [&] { return InstanceMng::getPopupMng()->getPopupShown() || InstanceMng::getCurrentScreen() != screen; },
        "the level's popup");
    return true;
}

// The shop opens after the first lessons, and only where the server's clock can be read.
bool Campaign::isShopWorthAVisit() const {
    const int gold = getOwner()->getGold();
    const bool cheapestUnknown = mCheapestPack == std::numeric_limits<int>::max();
    return TutorialMng::isTutorialOver() && ServerClock::isAvailable() && gold > mGoldLeftInShop &&
           (cheapestUnknown || gold >= mCheapestPack);
}

// The best pack that the gold pays for, as long as there is one; then back to the map.
bool Campaign::actOnShop() {
    const auto packs = findAll<KDShopPack>();
    if (packs.empty() && !mSawPacks) {
        mDriver.tap("TID_SHOP_PACKS");
        mDriver.until([] { return !findAll<KDShopPack>().empty(); }, "the packs");
        mSawPacks = true;
        return true;
    }
    Ref<KDShopPack> best;
    for (const auto& pack : packs) {
        if (pack->costsGold()) mCheapestPack = std::min(mCheapestPack, pack->getGoldCost());
        if (!pack->costsGold() || !pack->isAffordable()) continue;
        if (!best || pack->getGoldCost() > best->getGoldCost()) best = pack;
    }
    if (!best) {
        // The shop keeps the player until a pack that is owed has opened, so this may take more than one press.
        mGoldLeftInShop = getOwner()->getGold();
        mDriver.pressBackKey();
        mDriver.wait(0.5);
        return true;
    }
    const auto buttons = listVisible(best);
    const auto button = std::ranges::find_if(buttons, [](const auto& object) { return is<KDButton>(*object); });
    if (button == buttons.end()) return false;
    mDriver.tap(*button);
    mDriver.until([] { return InstanceMng::getPopupMng()->getPopupShown() != nullptr; }, "the pack to open");
    return true;
}

bool Campaign::actOnDeckBuilder() {
    if (const auto deck = findBetterDeck()) {
        buildDeck(mDriver, DECK_INDEX, *deck);
        ++mDecksBuilt;
    }
    const auto screen = InstanceMng::getCurrentScreen();
    mDriver.pressBackKey();
    mDriver.until([&] { return InstanceMng::getCurrentScreen() != screen; }, "the map");
    return true;
}

std::optional<CardCatalog> Campaign::findBetterDeck() const {
    const auto owner = getOwner();
    const auto level = InstanceMng::getLevelsDefMng()->getDefBySku(owner->getCurrentLevelSku());
    if (!level || !TutorialMng::isTutorialOver()) return std::nullopt;
    auto deck = chooseDeck(owner->getCardCollection(), *level);
    if (!isFull(deck) || deck == owner->getDeck(DECK_INDEX)) return std::nullopt;
    return deck;
}

// Once there is a deck of the player's own, the level is played with it, unless the level brings its own cards.
void Campaign::chooseOwnDeck(const Ref<Popup>& levelPopup) {
    const auto owner = getOwner();
    if (owner->getSelectedDeckIndex() == DECK_INDEX || !isFull(owner->getDeck(DECK_INDEX))) return;
    for (const auto& object : listVisible(levelPopup)) {
        const auto chooser = as<DeckSelectorMini>(object);
        if (!chooser) continue;
        mDriver.tap(chooser->getDeckTitleByIndex(DECK_INDEX));
        mDriver.until([&] { return owner->getSelectedDeckIndex() == DECK_INDEX; }, "the deck to be chosen");
        return;
    }
}

// The level on offer is always the next one: won levels are not played again.
Campaign::Record& Campaign::getCurrentRecord() {
    return mRecords[InstanceMng::getLevelsDefMng()->getDefBySku(getOwner()->getCurrentLevelSku())->getLevelIndex()];
}

bool Campaign::isWorthBoosting() {
    const auto& record = getCurrentRecord();
    return record.battles - (record.won ? 1 : 0) >= DEFEATS_BEFORE_BOOSTS;
}

// Every boost that the level's popup offers: one that the player lacks is given by a first tap.
void Campaign::chooseBoosts(const Ref<Popup>& levelPopup) {
    const auto owner = getOwner();
    for (const auto& object : listVisible(levelPopup)) {
        const auto item = as<BoostItem>(object);
        if (!item) continue;
        const auto sku = item->getBoostDef()->getSku();
        if (owner->getPreBoosts().contains(sku)) continue;
        if (owner->getBoostAmount(sku) == 0) {
            mDriver.tap(item);
            mDriver.until([&] { return owner->getBoostAmount(sku) > 0; }, "a boost to be given");
        }
        mDriver.tap(item);
        mDriver.until([&] { return owner->getPreBoosts().contains(sku); }, "a boost to be chosen");
        ++getCurrentRecord().boosts;
    }
}

bool Campaign::actOnBattle() {
    const auto engine = InstanceMng::getBattleEngine();
    if (!engine || engine->isBattleOver()) return false;
    fight();
    return true;
}

void Campaign::fight() {
    mLevelFought = InstanceMng::getBattleEngine()->getLevelDef()->getLevelIndex();
    auto& record = mRecords[mLevelFought];
    if (!std::exchange(mKeepsPlaying, false)) {
        mHasKeptPlaying = false;
        if (++record.battles > MOST_BATTLES_PER_LEVEL)
            fail(fmt::format("Level {} is not won in {} battles", mLevelFought, MOST_BATTLES_PER_LEVEL));
    }
    record.won = autoplay(mDriver) || record.won;
}

// The battle starts, in place after a defeat, unless there is no life left for it.
void Campaign::start(const Ref<Popup>& popup) {
    chooseOwnDeck(popup);
    if (isWorthBoosting()) chooseBoosts(popup);
    closeBy(popup, Constants::ACCEPT_BUTTON_UP_NAME);
    const auto isStarted = [] {
        const auto engine = InstanceMng::getBattleEngine();
        return (engine && !engine->isBattleOver() && getLoadedScreenId() == Constants::BATTLE_SCREEN_NAME) ||
               InstanceMng::getPopupMng()->getPopupShown();
    };
    mDriver.until(isStarted, "the battle");
}

void Campaign::countStars(const Ref<Popup>& victory) {
    // The stars light one a second once the popup has opened, the third after three seconds.
    mDriver.wait(4);
    auto& record = mRecords[mLevelFought];
    record.stars = std::max(record.stars, static_cast<int>(findAll(nameIn(victory, "star_XL_on")).size()));
}

void Campaign::closeBy(const Ref<Popup>& popup, std::string_view button) {
    mDriver.tap(nameIn(popup, button));
    mDriver.until([&] { return InstanceMng::getPopupMng()->getPopupShown() != popup; },
                  fmt::format("{} to close", popup->getClassName()));
}

void Campaign::awaitClock(const std::function<bool()>& isDone, std::string_view what) {
    for (double waited = 0; !isDone(); waited += CLOCK_STEP_SECONDS) {
        if (waited > LONGEST_CLOCK_WAIT_SECONDS) fail(fmt::format("Waited {} s for {}", waited, what));
        Clock::advance(CLOCK_STEP_SECONDS);
        mDriver.step();
    }
}

Json Campaign::describe() const {
    Json levels = Json::array();
    int battles = 0;
    int stars = 0;
    int boosts = 0;
    for (const auto& [index, record] : mRecords) {
        levels.push_back({{"level", index},
                          {"battles", record.battles},
                          {"stars", record.stars},
                          {"boosts", record.boosts},
                          {"won", record.won}});
        battles += record.battles;
        stars += record.stars;
        boosts += record.boosts;
    }
    return {{"levels", levels},
            {"totals",
             {{"levels", mRecords.size()},
              {"battles", battles},
              {"stars", stars},
              {"boosts", boosts},
              {"lifeWaits", mLifeWaits},
              {"decksBuilt", mDecksBuilt}}}};
}

}  // namespace

Json playCampaign(Driver& driver, const std::string& lastLevelSku) {
    return Campaign(driver, lastLevelSku).run();
}

}  // namespace brackmoor::drive
