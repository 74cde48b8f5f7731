/*
 * Pins the values of the configuration, the rarities and a few abilities to the numbers and names
 * that other code and data rely on. The tests put the expected values in a table, read the actual
 * ones through the loaded catalogues and compare them under the sku and attribute they belong to.
 * Changing one of these values in the data therefore means changing the table here as well.
 */
#include <map>
#include <tuple>

#include <fmt/ranges.h>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/config/Config.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/RaritiesDefMng.h"

namespace brackmoor {
namespace {

using ContentRulesTables = ContentTest;

// The code takes these for granted: the board is 3 wide, a deck is 30 cards, names fit their fields, and the
// animation times were tuned against the factor 1.5.
TEST_F(ContentRulesTables, TheConfigurationHoldsTheValuesThatTheGameWasTunedFor) {
    // The checks below speak of one configuration, config_01, so any other number of records ends
    // the test at once.
    ASSERT_EQ(InstanceMng::getConfigDefMng()->getDefsAmount(), 1) << at("config", "config_01", "sku");
    EXPECT_EQ(elementsOf("config").front().getAttribute("name"), "") << at("config", "config_01", "name");

    const ConfigDef& config = *Config::getConfig();
    // Pairs the actual value with the expected one. Whole numbers such as 30 convert to double
    // exactly, which lets counts and durations share one table.
    const std::map<std::string, std::pair<double, double>> values = {
        {"deckCardsAmount", {config.getDeckCardsAmount(), 30}},
        {"deckDefaultColumns", {config.getDeckDefaultColumns(), 3}},
        {"deckDefaultRows", {config.getDeckDefaultRows(), 2}},
        {"maxDeckNameChars", {config.getMaxDeckNameChars(), 12}},
        {"maxPlayerNameChars", {config.getMaxPlayerNameChars(), 12}},
        {"maxBoostsOnScreen", {config.getMaxBoostsOnScreen(), 4}},
        {"shopMaxCardsPerPack", {config.getShopMaxCardsPerPack(), 5}},
        {"defaultGeneralSpeedFactor", {config.getDefaultGeneralSpeedFactor(), 1.5}},
        {"defaultZoomOutTime", {config.getDefaultZoomOutTime(), 0.4}},
        {"defaultAttackAnimDuration", {config.getDefaultAttackAnimDuration(), 2.25}},
        {"defaultAttackPortraitAnimDuration", {config.getDefaultAttackPortraitAnimDuration(), 2.25}},
        {"defaultAbilityAnimDuration", {config.getDefaultAbilityAnimDuration(), 2.25}},
        {"defaultDeathAnimationDuration", {config.getDefaultDeathAnimDuration(), 1.5}},
        {"defaultDelayPromoteRemoveTierFrameAnimDuration",
         {config.getDefaultDelayPromoteRemoveTierFrameAnimDuration(), 0.51}},
        {"defaultDelayPromoteFadeTextfieldsAnimDuration",
         {config.getDefaultDelayPromoteFadeTextfieldsAnimDuration(), 1.995}},
        {"defaultDelayPromoteAttachNewFrameAnimDuration",
         {config.getDefaultDelayPromoteAttachNewFrameAnimDuration(), 0.99}},
    };
    for (const auto& [key, value] : values) {
        // Allows for rounding in the last places of a double only. A value that had passed through
        // float would fail for 0.4, though not for 1.5 or 2.25, which float holds exactly.
        EXPECT_DOUBLE_EQ(value.first, value.second) << at("config", "config_01", key);
    }
    // The temporary map lives until the loop ends, because the loop itself holds a reference to
    // it.
    for (const auto& [key, on] :
         std::map<std::string, bool>{{"showSpecialFX", config.getShowSpecialFX()},
                                     {"allowFilters", config.getAllowFilters()},
                                     {"cardShadowsEnabled", config.getCardShadowsEnabled()},
                                     {"showShinningFX", config.getShowShinningFX()},
                                     {"defaultTextsUpperCase", config.getDefaultTextsUpperCase()}}) {
        EXPECT_TRUE(on) << at("config", "config_01", key);
    }

    // A friend's match is accepted like any other, and each handshake ends well within a minute.
    constexpr int HANDSHAKE_LIMIT = 60;
    EXPECT_EQ(config.getPvPFBOpponentFoundTime(), config.getPvPOpponentFoundTime())
        << at("config", "config_01", "PvPFBOpponentFoundTime");
    for (const auto& [key, seconds] :
         std::map<std::string, int>{{"PvPOpponentFoundTime", config.getPvPOpponentFoundTime()},
                                    {"PvPFBOpponentFoundTime", config.getPvPFBOpponentFoundTime()},
                                    {"PvPWaitingForOpponentTime", config.getPvPWaitingForOpponentTime()}}) {
        // Both bounds are excluded: 1 to 59 seconds pass, 0 and 60 fail.
        EXPECT_TRUE(0 < seconds && seconds < HANDSHAKE_LIMIT) << at("config", "config_01", key) << seconds;
    }
}

// Frame names are made from the rarity's picture, and deck caps from its maximum.
TEST_F(ContentRulesTables, TheFourRaritiesAreAsTheCardsExpect) {
    // Holds what cannot be worked out from the sku; the picture names are built from it in the
    // loop.
    struct Rarity {
        int index;
        std::string socket;
        int maxAmountPerDeck;
    };
    const std::map<std::string, Rarity> rarities = {{"rarity_01", {0, "open_shop_pack_socket_1", 2}},
                                                    {"rarity_02", {1, "open_shop_pack_socket_1", 2}},
                                                    {"rarity_03", {2, "open_shop_pack_socket_2", 2}},
                                                    {"rarity_04", {3, "open_shop_pack_socket_3", 1}}};
    const auto catalogue = InstanceMng::getRaritiesDefMng();
    // Together with the lookups below, the count rules out a fifth rarity as well as a missing
    // one. std::ssize() gives a signed size.
    EXPECT_EQ(catalogue->getDefsAmount(), std::ssize(rarities)) << at("rarities", "any record", "sku");
    for (const auto& [sku, expected] : rarities) {
        const auto rarity = catalogue->getDefBySku(sku);
        ASSERT_TRUE(rarity) << at("rarities", sku, "sku") << "missing";
        // The underscore stays in the text: "rarity_02" gives "_02", from which come
        // "frame_rarity_02", "frame_rarity_02_XL" and "pack_rarity_02". The picture names thus
        // have to follow the sku.
        const std::string number = sku.substr(sku.find('_'));
        EXPECT_EQ(rarity->getIndex(), expected.index) << at("rarities", sku, "index");
        EXPECT_EQ(rarity->getMaxAmountPerDeck(), expected.maxAmountPerDeck) << at("rarities", sku, "maxAmountPerDeck");
        EXPECT_EQ(rarity->getBGShopSocket(), expected.socket) << at("rarities", sku, "bgShopSocket");
        EXPECT_EQ(rarity->getBGImageName(), "frame_rarity" + number) << at("rarities", sku, "bg");
        EXPECT_EQ(rarity->getBGXLImageName(), "frame_rarity" + number + "_XL") << at("rarities", sku, "bgXL");
        EXPECT_EQ(rarity->getBGPack(), "pack_rarity" + number) << at("rarities", sku, "bgPack");
    }
}

// The oldest cards were balanced around these.
TEST_F(ContentRulesTables, TheFirstAbilitiesAreAsTheOldestCardsExpect) {
    // Trigger, target, key name, heal, defense, subcategory, animation.
    using Ability = std::tuple<int, int, std::string, int, int, std::string, std::string>;
    const std::map<std::string, Ability> given = {
        {"ability_01", {-1, -1, "ARTILLERY", 0, 0, "", ""}},
        {"ability_04", {5, -1, "DEPLOY", 0, 0, "", ""}},
        {"ability_05", {-1, -1, "REINFORCED", 0, 1, "", ""}},
        {"ability_08", {0, 13, "", 1, 0, "", ""}},
        {"ability_14", {5, 12, "", -2, 0, "scategory_01", "FLAMETHROWER"}},
    };
    for (const auto& [sku, expected] : given) {
        const auto ability = InstanceMng::getAbilitiesDefMng()->getDefBySku(sku);
        ASSERT_TRUE(ability) << at("abilities", sku, "sku") << "missing";
        const auto& subcategories = ability->getSubCategorySku();
        // The subcategories are joined into one text to fit the tuple: an empty list gives "", a
        // single entry gives its sku, and two would be parted by a comma.
        const Ability actual{ability->getTriggerIndex(), ability->getTargetIndex(),
                             ability->getKeyName(),      ability->getHeal(),
                             ability->getDefense(),      fmt::format("{}", fmt::join(subcategories, ",")),
                             ability->getAnimKey()};
        // Compares all seven values at once, which is why the message lists all their attributes.
        EXPECT_EQ(actual, expected) << at("abilities", sku,
                                          "triggerIndex, targetIndex, keyName, heal, defense, "
                                          "subCategorySku, anim");
        EXPECT_EQ(ability->getDuration(), -1) << at("abilities", sku, "duration");
        // Element 2 is the key name. An ability must be special exactly when it has one:
        // ability_01 with "ARTILLERY" is, ability_08 with an empty name is not.
        EXPECT_EQ(ability->isSpecial(), !std::get<2>(expected).empty()) << at("abilities", sku, "special");
    }
}

}  // namespace
}  // namespace brackmoor
