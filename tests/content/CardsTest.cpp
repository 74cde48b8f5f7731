/*
 * Holds the card and ability definitions under data/ to the rules that a playable set of cards
 * must keep: chains of tiers, stat budgets, targets and triggers, animation keys, and what packs,
 * rewards and levels hand out. The base fixture fills the catalogues in SetUp before each test
 * body, and the tests then walk them through InstanceMng. Where the loaded record can differ from
 * what was written, a test reads the raw XML through elementsOf and compares the two. The checks
 * are EXPECTs whose messages mostly start with at(), so one run reports many breaches, each with
 * its place in the data.
 */
#include <array>
#include <map>
#include <regex>
#include <set>

#include <gmock/gmock.h>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/battle/AbilitiesMng.h"
#include "game/controller/battle/KDCardAnimsMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/CategoriesDefMng.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/RaritiesDefMng.h"
#include "game/controller/rules/RewardsDefMng.h"
#include "game/model/board/ability/SpecialEffect.h"
#include "game/model/rules/ActionDef.h"
#include "game/model/rules/RarityDef.h"
#include "game/model/rules/UnitDef.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

// Also sets the number of columns in the budget tables, so a new tier needs a new column there.
constexpr int TOP_TIER = 3;
// This is compared with getTriggerIndex(), while the two constants below are compared with
// getTargetIndex(); the number 5 would mean something else as a target.
constexpr int ON_PLAY = 5;
constexpr int TARGET_SELF = 13;
constexpr int NO_TARGET = -1;

bool isUnit(const CardDef& card) {
    return card.getCategoryIndex() == CategoriesDefMng::CATEGORY_UNITS;
}

bool isOrder(const CardDef& card) {
    return card.getCategoryIndex() == CategoriesDefMng::CATEGORY_ACTIONS;
}

// Both ends belong to the range, so (9, 12) accepts 9, 10, 11 and 12. NO_TARGET is -1 and lies
// below each range used here, so an ability without a target fits none of them.
bool targetsWithin(const AbilityDef& ability, int first, int last) {
    return first <= ability.getTargetIndex() && ability.getTargetIndex() <= last;
}

// The ranges in these helpers adjoin: 9 to 12 are picked, 13 is TARGET_SELF, 14 to 16 are
// positional and 17 to 19 are random. Moving one bound by a single step puts a target in the wrong
// group and changes which cards the tests refuse.
bool isPicked(const AbilityDef& ability) {
    return targetsWithin(ability, 9, 12);
}

bool isPositional(const AbilityDef& ability) {
    return targetsWithin(ability, 14, 16);
}

// Chance can come in by the target (17 to 19), by the MULTICAST key or by one of three random
// amounts, and one of these is enough. The amounts are compared with 0, so a negative one counts
// as well.
bool rollsDice(const AbilityDef& ability) {
    return targetsWithin(ability, 17, 19) || ability.getKeyName() == "MULTICAST" ||
           ability.getRandomHealAmount() != 0 || ability.getRandomDamageAmount() != 0 ||
           ability.getRandomDefenseAmount() != 0;
}

// Adds the set of cards that players can come to own, so that the budget and two-device tests
// leave out cards which the catalogue holds but no pack, reward or promotion leads to.
class ContentCards : public ContentTest {
protected:
    /// Whatever a pack can roll or a reward can give, with every tier that it can be promoted to.
    static std::set<std::string> ownableSkus() {
        // The empty rarity leaves that filter open and the 1 keeps to first tiers. Cards that
        // rewards and packs name outright are added below, since those may be of a higher tier.
        DefList<CardDef> cards = InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1);
        // An empty reference may be pushed here for a sku that has no card; the loop at the end
        // tests each card before using it, so such an entry adds nothing.
        const auto add = [&cards](const CardCatalog& catalog) {
            for (const auto& [sku, amount] : catalog) cards.push_back(findCard(sku));
        };
        for (const RewardDef& reward : InstanceMng::getRewardsDefMng()->getAllDefs()) add(reward.getCards());
        for (const PackDef& pack : InstanceMng::getPacksDefMng()->getAllDefs()) add(pack.getSpecialCards());

        std::set<std::string> skus;
        // Climbs from each card to the top of its chain, or to a sku that is already in the set.
        // Stopping there is enough, because whatever put that sku in went on climbing from it, and
        // it also ends a chain that leads back to itself. A first tier with two promotions adds
        // three skus; a reward that names its second tier then adds none.
        for (auto card : cards) {
            while (card && skus.insert(card->getSku()).second) card = card->getUpgradeDef();
        }
        return skus;
    }
};

// Looks at each link of a chain from its lower card. As a next tier must be one higher and a card
// of tier 3 must have no next, a chain that starts at tier 1 and passes has at most three cards
// and cannot loop.
TEST_F(ContentCards, EachTierLeadsToTheNextOfTheSameCard) {
    for (const auto& card : allCards()) {
        if (card->getTier() == 1) {
            EXPECT_GT(card->getGoldOnSell(), 0) << at(*card, "goldOnSell");
        }
        if (isUnit(*card)) {
            EXPECT_GT(card->getDefense(), 0) << at(*card, "defense");
        }

        const auto next = card->getUpgradeDef();
        // Compares two truth values, so it fails in both directions. A unit of tier 2 without a
        // next gives true against false; an order that does have a next gives false against true.
        EXPECT_EQ(!next, isOrder(*card) || card->getTier() == TOP_TIER) << at(*card, "upgradeSku");
        if (!next) continue;

        // std::tie binds to lvalues, so these getters have to return references that outlive the
        // call. The tuples hold those references and are compared by the values behind them,
        // without copying strings.
        const auto identity = [](const CardDef& tier) {
            return std::tie(tier.getFactionSku(), tier.getCardRarity(), tier.getCategorySku(), tier.getSubCategorySku(),
                            tier.getName(), tier.getBGImageName(), tier.getBGXLImageName());
        };
        EXPECT_EQ(next->getTier(), card->getTier() + 1) << at(*next, "tier");
        EXPECT_EQ(identity(*next), identity(*card)) << at(*card, "upgradeSku") << "another card";
        EXPECT_EQ(next->getPreviousUpgradeSku(), card->getSku()) << at(*next, "previousUpgradeSku");
        if (isUnit(*card)) {
            // The price of a promotion is the number of the tier being left: 1 to go from tier 1
            // to tier 2, and 2 to go from tier 2 to tier 3.
            EXPECT_EQ(card->getUpgradeCost(), card->getTier()) << at(*card, "upgradeCost");
        }

        // A tier that lists no abilities keeps those it had, and an attachment changes tier both ways while dragged.
        const bool has = !card->getAbilities().empty();
        const bool nextHas = !next->getAbilities().empty();
        // A unit without abilities is skipped, so it may gain its first ones by promotion, while a
        // unit that has some must go on listing them. An attachment has to agree both ways: one
        // that lists nothing at tier 1 and something at tier 2 fails.
        if (has || !isUnit(*card)) {
            EXPECT_EQ(nextHas, has) << at(*next, "abilitiesSku");
        }
    }
}

TEST_F(ContentCards, StatsKeepToTheBudgetOfTheirRarity) {
    using ByRarityAndTier = std::array<std::array<int, TOP_TIER>, 4>;
    // The row is the index of the rarity and the column is the tier less one, so a unit of rarity
    // index 1 and tier 3 has UNIT_BUDGET[1][2], which is 16. The lookup below uses at(), so a
    // rarity index above 3 or a tier outside 1 to 3 throws and fails the test instead of reading
    // past the table.
    constexpr ByRarityAndTier UNIT_BUDGET = {{{5, 9, 14}, {6, 10, 16}, {7, 12, 18}, {9, 14, 21}}};
    constexpr ByRarityAndTier ATTACHMENT_BUDGET = {{{3, 5, 7}, {4, 6, 9}, {5, 8, 11}, {7, 10, 14}}};
    constexpr double LEEWAY = 1;

    std::map<std::string, double> abilityPoints;
    // The points are taken from the file as written, and points that do not parse as a number
    // count as 0.
    for (const Xml& ability : elementsOf("abilities")) {
        abilityPoints[ability.getAttribute("sku")] = parseReal(ability.getAttribute("points")).value_or(0);
    }
    for (const std::string& sku : ownableSkus()) {
        // The set was filled from the skus of loaded cards, which is why the result is
        // dereferenced without a test.
        const CardDef& card = *findCard(sku);
        if (isOrder(card)) continue;

        double spent = card.getDamage() + card.getDefense();
        // operator[] creates an entry of 0 for a sku that the file does not hold, so an unknown
        // ability costs nothing here.
        for (const std::string& ability : card.getAbilities()) spent += abilityPoints[ability];
        const int budget = (isUnit(card) ? UNIT_BUDGET : ATTACHMENT_BUDGET)
                               .at(static_cast<std::size_t>(card.getRarityDef()->getIndex()))
                               .at(static_cast<std::size_t>(card.getTier() - 1));
        // A difference of exactly 1 still passes. For a unit of tier 1 and rarity index 0 the
        // budget is 5: damage 2, defense 3 and an ability of 0.5 points make 5.5 and pass, while
        // an ability of 1.5 points makes 6.5 and fails.
        EXPECT_NEAR(spent, budget, LEEWAY) << at(card, "damage and defense");
    }
}

// Treats the abilities of an order as its levels, in the order in which the card lists them, and
// asks each level for a cost and for the target of the first.
TEST_F(ContentCards, EveryOrderCanBeCompletedAndReplayed) {
    for (const auto& card : allCards()) {
        const auto order = card.as<ActionDef>();
        if (!order) continue;

        const auto levels = abilitiesOf(*order);
        EXPECT_LE(levels.size(), 3U) << at(*order, "abilitiesSku");
        // abilitiesOf leaves out a sku without a definition but keeps repeats, while the set does
        // the reverse. A, A, B gives 2 against 3, and A, X with an unknown X gives 2 against 1.
        EXPECT_EQ(std::set(order->getAbilities().begin(), order->getAbilities().end()).size(), levels.size())
            << at(*order, "abilitiesSku") << "a level that is missing or given twice";
        EXPECT_EQ(order->getUpgradeCosts().size(), levels.size()) << at(*order, "upgradeCosts");
        for (const auto& level : levels) {
            const int cost = order->getUpgradeCostByAbilitySku(level->getSku());
            EXPECT_TRUE(1 <= cost && cost <= 3) << at(*order, "upgradeCosts") << cost;

            const std::string target = at("abilities", level->getSku(), "targetIndex");
            // The range shuts out no target (-1), the card itself (13), positional targets (14 to
            // 16) and random ones (17 to 19).
            EXPECT_TRUE(targetsWithin(*level, 0, 12)) << target << "not a target for an order";
            // front() is reached only inside the loop, so there is at least one level; the first
            // is compared with itself.
            EXPECT_EQ(level->getTargetIndex(), levels.front()->getTargetIndex()) << target << "unlike the first level";
            EXPECT_EQ(level->getTierIndex(), 0) << at("abilities", level->getSku(), "tierIndex");
            EXPECT_EQ(level->getTargetTierIndex(), 0) << at("abilities", level->getSku(), "targetTierIndex");
        }
    }
}

// A turn holds one picked target for each card, and only the playing of a unit waits for it.
TEST_F(ContentCards, APickedTargetIsTheLastThingThatAPlayedUnitDoes) {
    for (const auto& card : allCards()) {
        if (isOrder(*card)) continue;
        const auto abilities = abilitiesOf(*card);
        for (const auto& ability : abilities) {
            if (!isPicked(*ability)) continue;
            // Different picked abilities on one unit cannot all be the last, so the earlier ones
            // fail. An attachment fails with any picked ability, whatever its trigger.
            EXPECT_TRUE(isUnit(*card) && ability->getTriggerIndex() == ON_PLAY && ability == abilities.back())
                << at(*card, "abilitiesSku") << ability->getSku();
        }
    }
}

TEST_F(ContentCards, NoCardThatAPlayerCanOwnMakesTwoDevicesDiverge) {
    for (const std::string& sku : ownableSkus()) {
        const CardDef& card = *findCard(sku);
        for (const auto& ability : abilitiesOf(card)) {
            const std::string place = at(card, "abilitiesSku") + ability->getSku();
            EXPECT_FALSE(rollsDice(*ability)) << place << " would be rolled on each device";
            // It takes both halves to fail: a positional target is accepted with another trigger,
            // and an ability that fires on play is accepted with a target that does not depend on
            // position.
            EXPECT_FALSE(ability->getTriggerIndex() == ON_PLAY && isPositional(*ability))
                << place << " would fire elsewhere once the card has been moved";
        }
    }
}

TEST_F(ContentCards, AnAttachmentAimsAtItselfOnlyWithWhatReachesItsUnit) {
    // The empty string admits abilities without a key. A key has to be added here before an
    // attachment may carry it with TARGET_SELF.
    const std::set<std::string> reachTheUnit = {
        "", "DISCIPLINE", "POISON", "AUTOSABOTAGE", "UNBLOCKABLE", "MASSUNBLOCKABLE", "PERMANENTUNBLOCKABLE"};
    for (const auto& card : allCards()) {
        // Attachments are recognised as what is left once units and orders are ruled out, so a
        // fourth category would be counted among them.
        const bool isAttachment = !isUnit(*card) && !isOrder(*card);
        for (const auto& ability : abilitiesOf(*card)) {
            // This reads as an implication: units and orders pass, attachments that aim elsewhere
            // pass, and the key matters only for an attachment that aims at itself.
            EXPECT_TRUE(!isAttachment || ability->getTargetIndex() != TARGET_SELF ||
                        reachTheUnit.contains(ability->getKeyName()))
                << at(*card, "abilitiesSku") << ability->getSku();
            // It drops the attachment that carries it, from its unit, and nothing else.
            EXPECT_TRUE(ability->getKeyName() != AbilitiesMng::SPECIAL_AUTOSABOTAGE ||
                        (isAttachment && ability->getTargetIndex() == TARGET_SELF))
                << at(*card, "abilitiesSku") << ability->getSku();
        }
    }
}

TEST_F(ContentCards, EveryAbilityCanActAndLeavesNoIconBehind) {
    // regex_match below wants the whole key to fit, so POISON, MASSPOISON and SELFRISING count as
    // lasting, while SELFPOISON and PERMANENTUNBLOCKABLE do not.
    const std::regex lastingStatus(
        "(MASS)?(CAPTURED|UNBLOCKABLE|CODEINTERCEPTION|TACTICALMASTER|POISON)|(MASS|SELF|MASSIVE)?RISING");
    std::map<std::string, std::size_t> chanceItems;
    for (const Xml& element : elementsOf("abilities")) {
        const std::string items = element.getAttribute("chancesMultiplier");
        // Counts the multipliers as written, to be set against the number that the record kept.
        // Three items in the file with two chances in the record fail below. An empty attribute
        // counts as 0 without being split.
        chanceItems[element.getAttribute("sku")] = items.empty() ? 0 : split(items, ',').size();
    }
    for (const AbilityDef& ability : InstanceMng::getAbilitiesDefMng()->getAllDefs()) {
        const auto place = [&](std::string_view attribute) { return at("abilities", ability.getSku(), attribute); };
        const std::string& key = ability.getKeyName();

        // Only 0 is refused; a negative duration passes.
        EXPECT_NE(ability.getDuration(), 0) << place("duration");
        // Apart from DISCIPLINE, the flag and the key go together: a key without the flag fails,
        // and so does the flag without a key.
        if (key != "DISCIPLINE") {
            EXPECT_EQ(ability.isSpecial(), !key.empty()) << place("special");
        }
        if (key == "EQUIP") {
            EXPECT_NE(ability.getFactionSku(), "") << place("factionSku");
        }
        // A passive that could fire would also apply its values as a plain effect.
        if (AbilitiesMng::isPassiveKey(key)) {
            EXPECT_TRUE(ability.getTriggerIndex() == AbilitiesMng::TRIGGERS_SPECIAL ||
                        ability.getTargetIndex() == NO_TARGET)
                << place("triggerIndex") << key << " is passive";
        }
        // Each chance takes over from its start upwards, so a later one that starts lower hides the earlier.
        const auto chances = ability.getChances();
        EXPECT_EQ(key == "MULTICAST", !chances.empty()) << place("chancesMultiplier");
        // The first start has to be 0, and each later one must be above the one before and at most
        // 99. Starts of 0, 50, 80 pass; in 0, 50, 50 the third fails because its lowest is 51.
        // Nothing can follow a start of 99, since the lowest would be 100.
        for (std::size_t i = 0; i < chances.size(); ++i) {
            const int lowest = i == 0 ? 0 : chances[i - 1].startPercent + 1;
            const int highest = i == 0 ? 0 : 99;
            EXPECT_TRUE(lowest <= chances[i].startPercent && chances[i].startPercent <= highest)
                << place("chancesMultiplier") << "the starts must rise from 0 to below 100";
        }
        EXPECT_EQ(chances.size(), chanceItems[ability.getSku()]) << place("chancesMultiplier") << "a multiplier twice";
        if (std::regex_match(key, lastingStatus)) {
            EXPECT_THAT(ability.getAnimKey(), testing::AnyOf("ICON_ZOOM", "ICON_ROTATE")) << place("anim");
            EXPECT_NE(ability.getAnimIconName(), "") << place("animIcon");
        }
    }
}

TEST_F(ContentCards, EveryAnimationKeyIsOneThatTheBattleCanPlay) {
    for (const auto& card : allCards()) {
        if (const auto unit = DefRef<CardDef>(*card).as<UnitDef>()) {
            EXPECT_THAT(KDCardAnimsMng::getDamageKeys(), testing::Contains(unit->getDealDamageAnimSku()))
                << at(*card, "dealDamageAnimSku");
        }
    }
    const std::regex showsItsOwnPicture("ICON_.*|RANDOMIZE_POS|SPRITESHEET");
    for (const AbilityDef& ability : InstanceMng::getAbilitiesDefMng()->getAllDefs()) {
        if (!ability.hasAnimation()) continue;
        EXPECT_THAT(KDCardAnimsMng::getAbilityKeys(), testing::Contains(ability.getAnimKey()))
            << at("abilities", ability.getSku(), "anim");
        // Fails both ways: a key that matches the pattern needs an icon name, and a key that does
        // not match must have none.
        EXPECT_EQ(std::regex_match(ability.getAnimKey(), showsItsOwnPicture), !ability.getAnimIconName().empty())
            << at("abilities", ability.getSku(), "animIcon");

        // The flame is aimed at a card, and the glow of the action points at a commander.
        const int target = ability.getTargetIndex();
        // The first group contains the second, as 3 lies in 0 to 3, and 7 and 8 lie in 7 to 10.
        // Target 0 therefore allows neither of the two animations, target 5 allows the flame, and
        // target 7 allows the highlight.
        const bool reachesCommanders = targetsWithin(ability, 0, 3) || targetsWithin(ability, 7, 10);
        const bool reachesOnlyCommanders = target == 3 || target == 7 || target == 8;
        EXPECT_FALSE(ability.getAnimKey() == AbilitiesMng::FLAMETHROWER_ANIM && reachesCommanders)
            << at("abilities", ability.getSku(), "targetIndex");
        EXPECT_TRUE(ability.getAnimKey() != AbilitiesMng::AP_HIGHLIGHT_ANIM || reachesOnlyCommanders)
            << at("abilities", ability.getSku(), "targetIndex");
    }
}

// A rule that no card carries is a rule that no player has seen work.
TEST_F(ContentCards, EveryRuleOfTheBattleIsOnSomeCard) {
    // std::less<> lets contains() take a string_view directly; with the default comparator a
    // std::string would be needed for each lookup.
    std::set<std::string, std::less<>> keys;
    std::set<std::string, std::less<>> animations;
    std::set<std::string, std::less<>> damageAnimations;
    std::set<int> triggers;
    std::set<int> targets;
    for (const auto& card : allCards()) {
        if (const auto unit = card.as<UnitDef>()) damageAnimations.insert(unit->getDealDamageAnimSku());
        // Abilities are gathered through the cards, so one that is defined but listed by no card
        // does not count as seen.
        for (const auto& ability : abilitiesOf(*card)) {
            keys.insert(ability->getKeyName());
            animations.insert(ability->getAnimKey());
            triggers.insert(ability->getTriggerIndex());
            targets.insert(ability->getTargetIndex());
        }
    }

    // This is a local copy, since the passive keys and DISCIPLINE are appended to it.
    auto working = SpecialEffect::getKeyNames();
    std::ranges::copy(AbilitiesMng::getPassiveKeys(), std::back_inserter(working));
    working.emplace_back(AbilitiesMng::SPECIAL_DISCIPLINE);
    for (const std::string_view key : working) EXPECT_TRUE(keys.contains(key)) << "no card has the key " << key;
    // Both ends are included, and each index between them must be in use on a card. A trigger
    // added after TRIGGERS_ON_PLAY is not asked for until this bound moves; the same holds for
    // TARGET_CARD below.
    for (int trigger = AbilitiesMng::TRIGGERS_SPECIAL; trigger <= AbilitiesMng::TRIGGERS_ON_PLAY; ++trigger) {
        EXPECT_TRUE(triggers.contains(trigger)) << "no card has the trigger " << trigger;
    }
    for (int target = NO_TARGET; target <= AbilitiesMng::TARGET_CARD; ++target) {
        EXPECT_TRUE(targets.contains(target)) << "no card has the target " << target;
    }
    for (const std::string_view key : KDCardAnimsMng::getAbilityKeys()) {
        EXPECT_TRUE(animations.contains(key)) << "no card has the animation " << key;
    }
    for (const std::string_view key : KDCardAnimsMng::getDamageKeys()) {
        EXPECT_TRUE(damageAnimations.contains(key)) << "no unit has the damage animation " << key;
    }
}

// Every item is cut to what a deck may hold: more copies need the item repeated.
TEST_F(ContentCards, NoListGivesMoreCopiesThanADeckMayHold) {
    // Pairs each file with the attributes that list cards with a count. A new attribute of that
    // kind has to be entered here to be checked.
    const std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
        {"levels", {"unitsSku", "IAUnitsSku", "IAAttachmentsSku", "IAActionsSku"}},
        {"packs", {"cardsSku"}},
        {"rewards", {"cardsSku"}}};
    for (const auto& [file, attributes] : lists) {
        for (const Xml& element : elementsOf(file)) {
            for (const std::string& attribute : attributes) {
                if (element.getAttribute(attribute).empty()) continue;
                for (const std::string& item : split(element.getAttribute(attribute), ',')) {
                    const auto [sku, count] = splitPair(item);
                    const auto card = findCard(sku);
                    // An unknown sku fails before the card is dereferenced, under the same
                    // message. A count that does not parse is taken as 0 and passes the limit.
                    // With a limit of 2, an item that asks for 3 copies fails, while two items of
                    // 2 and 1 pass.
                    EXPECT_TRUE(card && parseInteger(count).value_or(0) <= card->getMaxAmountOndeck())
                        << at(file, element.getAttribute("sku"), attribute) << item << " would be cut";
                }
            }
        }
    }
}

TEST_F(ContentCards, EachFactionHasFullLinesOfEveryRarity) {
    // These are lower bounds, so adding cards passes and falling below them fails.
    constexpr int UNIT_LINES = 112;
    constexpr int ATTACHMENT_LINES = 46;
    constexpr int ORDERS = 24;
    const auto firstTiers = [](int category) {
        // Counting first tiers counts a line of three tiers once. std::ssize gives a signed number
        // that can be compared with the int bounds.
        return std::ssize(InstanceMng::getCardsDefMng()->getAllCardsDefs({}, 1, {}, category));
    };
    EXPECT_GE(firstTiers(CategoriesDefMng::CATEGORY_UNITS), UNIT_LINES);
    EXPECT_GE(firstTiers(CategoriesDefMng::CATEGORY_ATTACHMENTS), ATTACHMENT_LINES);
    EXPECT_GE(firstTiers(CategoriesDefMng::CATEGORY_ACTIONS), ORDERS);
    // This is also what makes the count of orders above complete, since an order of another tier
    // would be left out of it.
    for (const auto& order : InstanceMng::getActionsDefMng()->getAllDefs()) {
        EXPECT_EQ(order.getTier(), 1) << at(order, "tier") << "orders have one record and no tier";
    }

    // The packs of one faction roll a card of each rarity from that faction's first tiers.
    for (const FactionDef& faction : InstanceMng::getFactionsDefMng()->getAllDefs()) {
        for (const RarityDef& rarity : InstanceMng::getRaritiesDefMng()->getAllDefs()) {
            // Asks for a card for each pair of faction and rarity, in any category: 3 factions and
            // 4 rarities would make 12 lookups.
            EXPECT_FALSE(InstanceMng::getCardsDefMng()->getAllCardsDefs(rarity.getSku(), 1, faction.getSku()).empty())
                << "no card of tier 1 of " << faction.getSku() << " and " << rarity.getSku();
        }
    }
}

}  // namespace
}  // namespace brackmoor
