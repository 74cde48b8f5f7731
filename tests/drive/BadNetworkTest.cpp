#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

#include "drive/Campaign.h"
#include "drive/GameState.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/decks/DeckBuilderTest.h"
#include "game/view/popups/Popup.h"
#include "platform/backend/ProfileFolder.h"
#include "platform/net/Http.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/storage/TemporaryFolder.h"
#include "support/DrivenProcess.h"
#include "support/FaultProxy.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

/// How many seeds there are: BRACKMOOR_BAD_NETWORK_SEEDS, for a soak, or those that CI runs.
int countSeeds() {
    const char* seeds = std::getenv("BRACKMOOR_BAD_NETWORK_SEEDS");
    return seeds && *seeds ? std::max(1, std::atoi(seeds)) : 24;
}

/// "unit_1,unit_2:3" and the like, as records and profiles write cards.
CardCatalog cardsIn(const std::string& text) {
    CardCatalog cards;
    for (const auto& item : split(text, ',')) {
        if (item.empty()) continue;
        const auto colon = item.find(':');
        cards[item.substr(0, colon)] += colon == std::string::npos ? 1 : std::stoi(item.substr(colon + 1));
    }
    return cards;
}

int levelIndex(const std::string& sku) {
    return std::stoi(sku.substr(sku.find('_') + 1));
}

std::string levelSku(int index) {
    return fmt::format("level_{:02}", index);
}

/// Numbers may be stored as texts.
std::string textOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

/// A player on a bad mobile network: the real game, by touches, plays levels, buys packs with the gold won, recycles
/// cards and takes a gift, online, through a proxy that spoils a share of the requests from the seed. Once the network
/// is good again, the server holds all that the game holds, and a fresh install on the device restores all of it.
/// A failing seed prints the faults it met; BRACKMOOR_VERBOSE=1 adds the game's trace.
class BadNetwork : public DeckBuilderFixture<OnlineGameTest>, public testing::WithParamInterface<int> {
protected:
    // The game's patience, short so that a held request costs little time.
    static constexpr int PATIENCE_MS = 400;
    static constexpr auto GIFT_SKU = "unit_294";

    BadNetwork() : mProxy(mServer, {.seed = static_cast<std::uint64_t>(GetParam()), .patienceMs = PATIENCE_MS}) {
        mProxy.setCalm(true);
        mGameServerUrl = mProxy.getUrl();
    }

    void TearDown() override {
        if (HasFailure()) {
            std::cerr << "The faults of seed " << GetParam() << ":\n";
            for (const auto& line : mProxy.getLog()) std::cerr << "  " << line << '\n';
        }
        DeckBuilderFixture<OnlineGameTest>::TearDown();
    }

    void start() {
        launch(
            {.seed = static_cast<std::uint64_t>(GetParam()), .verbose = std::getenv("BRACKMOOR_VERBOSE") != nullptr});
        game().step();
        Http::setDefaultIdleTimeout(PATIENCE_MS);
        untilLoggedIn();
        mFirstCards = owner()->getCardCollection();
        mProxy.setCalm(false);
    }

    /// From the map, by touches.
    void enter(const char* button, const char* screen) {
        game().until("mapScreen");
        game().until([] { return !Root::assets()->isLoading(); }, "the map's loads");
        // Such as the news that the collection fills a deck.
        for (int presses = 0; presses < 5 && InstanceMng::getPopupMng()->getPopupShown(); ++presses) {
            isVisible("close_button_up") ? game().tap("close_button_up") : game().pressBackKey();
            game().wait(1);
        }
        game().tap(button);
        game().until(screen);
    }

    void backToMap() {
        for (int presses = 0; presses < 5 && drive::getLoadedScreenId() != "mapScreen"; ++presses) {
            if (InstanceMng::getPopupMng()->getPopupShown()) {
                game().tap(isVisible("TID_GEN_BUTTON_OK") ? "TID_GEN_BUTTON_OK" : "close_button_up");
            } else if (isVisible("back_button")) {
                game().tap("back_button");
            } else {
                game().pressBackKey();
            }
            game().wait(2);
        }
        game().until("mapScreen");
    }

    /// The server's gift of a card, taken in the shop by touches: as many times as it takes while it lasts.
    void takeGift() {
        mServer.operate({"gift", owner()->getAccountId(), GIFT_SKU, "1"});
        enter("TID_GEN_MENU_SHOP", "shopScreen");
        const int before = DictionaryUtils::getCardAmount(owner()->getCardCollection(), GIFT_SKU);
        for (int tries = 0; tries < 3; ++tries) {
            game().wait(2);
            if (isVisible("gift_button")) game().tap("gift_button");
            game().wait(3);
            if (isVisible("x1")) game().tap("x1");
            game().wait(10);  // beyond the shop's watchdog
            if (DictionaryUtils::getCardAmount(owner()->getCardCollection(), GIFT_SKU) > before) break;
        }
        backToMap();
    }

    /// One copy of the first card shown, by touches in the deck builder's recycling, while the
    /// collection keeps the cards that it must. The game allows it only while it is online. Answers the cards that
    /// went.
    CardCatalog recycleOne() {
        enter("TID_GEN_MENU_DECK", "deckBuilderScreen");
        untilUnlocked();
        game().tap("recycle_button_up");
        game().wait(1);
        untilUnlocked();
        if (!screen()->getRecyclePanel()) {
            backToMap();
            return {};
        }
        CardCatalog sold;
        for (const auto& [sku, copies] : owner()->getCardCollection()) {
            const auto shown = tile(sku);
            if (!shown || !drive::findTouchPoint(shown)) continue;
            drop(sku);
            sold[sku] = 1;
            break;
        }
        const int goldBefore = owner()->getGold();
        if (!sold.empty()) {
            game().tap("save_button");
            if (isVisible("TID_GEN_BUTTON_OK")) game().tap("TID_GEN_BUTTON_OK");
            game().wait(3);
        }
        const bool done = owner()->getGold() > goldBefore;
        backToMap();
        return done ? sold : CardCatalog{};
    }

    /// Everything that the server says the player got and gave, on top of what the account started with.
    CardCatalog ledger() {
        CardCatalog cards = mFirstCards;
        const auto add = [&](const CardCatalog& more, int sign) {
            for (const auto& [sku, copies] : more) cards[sku] += sign * copies;
        };
        const auto rewards = InstanceMng::getRewardsDefMng();
        if (const int lastWon = levelIndex(owner()->getCurrentLevelSku()) - 1; lastWon > 0) {
            add(cardsIn(join(rewards->getRewardedCardsForLevelRanks(levelSku(1), levelSku(lastWon)), ",")), 1);
        }
        for (const auto& record : stored("goldPacksPurchased")) add(cardsIn(record.at("cards")), 1);
        for (const auto& record : stored("cardsDeleted")) add(cardsIn(record.at("cardsDeleted")), -1);
        int giftsLeft = 0;
        for (const auto& record : stored("gifts"))
            for (const auto& gift : record.at("gifts")) giftsLeft += gift.at("amount").get<int>();
        cards[GIFT_SKU] += 1 - giftsLeft;
        std::erase_if(cards, [](const auto& entry) { return entry.second == 0; });
        return cards;
    }

    void expectSame(const std::string& what, const std::string& onServer, const std::string& inGame) {
        if (onServer != inGame) ADD_FAILURE() << "Lost: " << what << " is " << inGame << " in the game, " << onServer;
    }

    FaultProxy mProxy;
    CardCatalog mFirstCards;
};

TEST_P(BadNetwork, LosesNothingThePlayerEarned) {
    start();
    drive::playCampaign(game(), "level_18");
    takeGift();
    // The game recycles only while it is online.
    CardCatalog recycled;
    for (int tries = 0; tries < 3 && recycled.empty(); ++tries) recycled = recycleOne();
    drive::playCampaign(game(), "level_20");

    mProxy.setCalm(true);
    mProxy.awaitQuiet();
    game().wait(60);
    settle();

    const Json built = UserDataMngOnline::buildBackendProfile(*owner());
    const Json profile = storedProfile();
    for (const auto& [key, value] : built.items()) {
        if (key == "currentDateMS") continue;
        expectSame("the profile's " + key, profile.contains(key) ? textOf(profile.at(key)) : "missing", textOf(value));
    }
    const CardCatalog accounted = ledger();
    CardCatalog unaccounted = owner()->getCardCollection();
    for (const auto& [sku, copies] : accounted) unaccounted[sku] -= copies;
    std::erase_if(unaccounted, [](const auto& entry) { return entry.second == 0; });
    if (!unaccounted.empty()) {
        ADD_FAILURE() << "Lost: records of cards; what the game has beyond them (below 0: less): "
                      << DictionaryUtils::catalogToString(unaccounted);
    }
    if (!recycled.empty() && stored("cardsDeleted").empty()) ADD_FAILURE() << "Lost: the recycling";
    std::set<std::string> scored;
    for (const auto& record : stored("levelsScore")) scored.insert(record.at("levelSku"));
    for (int level = 1; level < levelIndex(owner()->getCurrentLevelSku()); ++level) {
        if (!scored.contains(levelSku(level))) ADD_FAILURE() << "Lost: the score of " << levelSku(level);
    }

    for (const char* fault : {"held", "dropped", "portal page", "bad gateway", "duplicated", "late", "server killed"}) {
        EXPECT_TRUE(std::ranges::any_of(
            mProxy.getLog(),
            [&](const std::string& line) { return line.find(std::string(": ") + fault + ",") != std::string::npos; }))
            << "the network never had this fault: " << fault;
    }

    // A fresh install: only the device's id is the same.
    const TemporaryFolder device;
    const auto profileFolder = profileFolderFor(device.getPath(), mServer.getUrl());
    std::filesystem::create_directories(profileFolder);
    writeFile(profileFolder / "device-id", Runtime::get().getDeviceId());
    DrivenProcess fresh({"--server", mServer.getUrl(), "--storage", device.getPath()});
    fresh.run("until menuScreen");
    fresh.run("wait 2");
    const Json restored = fresh.run("state").at("profile");
    expectSame("the level on a fresh install", textOf(restored.at("level")), owner()->getCurrentLevelSku());
    expectSame("the gold on a fresh install", textOf(restored.at("gold")), std::to_string(owner()->getGold()));
    expectSame("the exp on a fresh install", textOf(restored.at("exp")), std::to_string(owner()->getExp()));
    expectSame("the cards on a fresh install", textOf(restored.at("cards")),
               std::to_string(DictionaryUtils::getCardsAmountPerCatalog(owner()->getCardCollection())));
    std::cout << "Seed " << GetParam() << ": " << mProxy.getLog().size() << " faults\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BadNetwork, testing::Range(1, 1 + countSeeds()));

}  // namespace
}  // namespace brackmoor
