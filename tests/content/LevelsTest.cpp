/*
 * Checks that the levels and the tables around them can be played through: maps and levels match,
 * decks hold units that can end a battle, objectives can be met, and scores, computer moves,
 * conversations and comics have the rows they need. Most tests walk campaign(), which leaves out
 * the PvP level; that one has a test of its own. Lookups in a numbered series are guarded by
 * ASSERT, which ends the test before an empty result is used, while EXPECT lets a loop go on to
 * the next breach.
 */
#include <numeric>
#include <set>

#include <gmock/gmock.h>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/AIMovementsDefMng.h"
#include "game/controller/rules/BoostsDefMng.h"
#include "game/controller/rules/ComicStripsDefMng.h"
#include "game/controller/rules/ConversationsDefMng.h"
#include "game/controller/rules/GameScoreDefMng.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/controller/rules/MapsDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/TurnScoresDefMng.h"
#include "game/controller/rules/TutorialDefMng.h"
#include "game/model/rules/AbilityDef.h"
#include "game/model/rules/UnitDef.h"

namespace brackmoor {
namespace {

using testing::AnyOf;

// Adds the questions that several level tests share: which levels form the campaign, and whether a
// deck holds a unit of a certain kind.
class ContentLevels : public ContentTest {
protected:
    static DefList<LevelDef> campaign() {
        DefList<LevelDef> levels;
        for (const LevelDef& level : InstanceMng::getLevelsDefMng()->getAllDefs()) {
            // The PvP level is told apart by its sku alone. If it were kept, the count in
            // TheMapsHoldExactlyTheLevels would be one higher than the sum over the maps.
            if (level.getSku() != "level_pvp") levels.emplace_back(level);
        }
        return levels;
    }

    // This declaration hides both at() overloads of the base class, so tests of this fixture write
    // ContentTest::at when they report on another file.
    static std::string at(const LevelDef& level, std::string_view attribute) {
        return ContentTest::at("levels", level.getSku(), attribute);
    }

    // Looks at which cards are in the deck and ignores their amounts. Attachments and orders are
    // passed over, since as<UnitDef>() gives nothing for them.
    template <class Predicate>
    static bool holdsUnit(const CardCatalog& deck, Predicate fits) {
        return std::ranges::any_of(deck, [&fits](const auto& entry) {
            // The type of entry is deduced, so the compiler needs the word template to read
            // as<UnitDef> as a template call.
            const auto unit = findCard(entry.first).template as<UnitDef>();
            return unit && fits(*unit);
        });
    }

    // Damage alone is not enough: a unit with damage 3 and the key SIEGE does not count as able to
    // attack.
    static bool canAttack(const UnitDef& unit) {
        const auto holdsBack = [](const auto& ability) {
            return ability->getKeyName() == "FORTIFICATION" || ability->getKeyName() == "SIEGE";
        };
        return unit.getDamage() > 0 && std::ranges::none_of(abilitiesOf(unit), holdsBack);
    }
};

TEST_F(ContentLevels, TheMapsHoldExactlyTheLevels) {
    // The number runs on from map to map, so the order of the maps decides which levels each one
    // holds. With maps of 10 and 12 levels, the second asks for levels 11 to 22. It is raised
    // before the lookup, so level indexes start at 1.
    int number = 0;
    for (const MapDef& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        for (int onMap = 0; onMap < map.getLevelsAmount(); ++onMap) {
            const auto level = InstanceMng::getLevelsDefMng()->getLevelDefByLevelIndex(++number);
            ASSERT_TRUE(level) << ContentTest::at("maps", map.getSku(), "levelsAmount") << "no level " << number;
            EXPECT_EQ(level->getRewardSku(), numberedSku("reward_", number)) << at(*level, "rewardSku");
            EXPECT_NE(level->getHeroSku(), "") << at(*level, "heroSku");
        }
    }
    // By now the number is the sum of all levelsAmount values. The loop has shown that each of
    // those levels exists, so a higher count here means a level that no map reaches.
    EXPECT_EQ(std::ssize(campaign()), number) << "levels.xml holds levels that are on no map";
}

TEST_F(ContentLevels, EveryCardHasASocketAndCanBeDealt) {
    // Fetched once, because the same list is walked again for each level.
    const auto everyCard = allCards();
    for (const LevelDef& level : InstanceMng::getLevelsDefMng()->getAllDefs()) {
        EXPECT_EQ(level.getColumnsAmount(), 3) << at(level, "columnsAmount");
        EXPECT_THAT(level.getRowsAmount(), AnyOf(1, 2)) << at(level, "rowsAmount");
        EXPECT_THAT(level.getDeckCards(), AnyOf(1, 2, 4, 5, 6)) << at(level, "deckCards");

        for (const auto& card : everyCard) {
            // Outside the tutorial levels any card may be in a deck, so all are checked. A
            // tutorial level is held only to the cards in its own two lists of units.
            const bool inADeck = !level.isTutorialLevel() || level.getUnits().contains(card->getSku()) ||
                                 level.getIAUnits().contains(card->getSku());
            EXPECT_TRUE(!inADeck || level.isCardAllowedInThisLevel(card))
                << at(level, "restrictionSku") << card->getSku() << " would never be dealt";
        }
    }
}

// A battle ends only with a death or at the turn limit.
TEST_F(ContentLevels, NoneCanStall) {
    for (const auto& level : campaign()) {
        const bool wonByKilling = level->isKillEnemyRequired() || level->getObjectiveCompleteOnEnemyKilled();
        // A turn limit is required in survival mode, and also where killing the enemy does not
        // decide the battle. A level that is won by killing and is not a survival level may have 0
        // turns.
        if (level->isSurvivalMode() || !wonByKilling) {
            EXPECT_GT(level->getTurnsAmount(), 0) << at(*level, "turns");
        }

        // With a single row, a unit that begins on the attack lane does not count for the
        // computer; with two rows it does. The player's deck below is judged by canAttack alone.
        const auto computerCanAttackWith = [&level](const UnitDef& unit) {
            return canAttack(unit) && (level->getRowsAmount() > 1 || !unit.getBeginsOnAttackLane());
        };
        EXPECT_TRUE(holdsUnit(level->getIAUnits(), computerCanAttackWith)) << at(*level, "IAUnitsSku");
        // Only a tutorial level brings the player's deck with it, so only there can the test look
        // for an attacker on that side.
        if (level->isTutorialLevel()) {
            EXPECT_TRUE(holdsUnit(level->getUnits(), canAttack)) << at(*level, "unitsSku");
        }
        EXPECT_GT(level->getActionPointsPerTurn(), 0) << at(*level, "actionPoints");
    }
}

TEST_F(ContentLevels, ObjectivesAskOnlyForWhatTheEnemyBrings) {
    for (const auto& level : campaign()) {
        for (const auto& objective : level->getKillSubcategoryCatalog()) {
            // The objective is keyed by one character, which is compared with the first character
            // of the unit's sub-category. Sub-categories that start alike are therefore the same
            // to this check. at(0) throws on an empty sku, which fails the test.
            const auto counts = [&](const UnitDef& unit) { return unit.getSubCategorySku().at(0) == objective.first; };
            EXPECT_TRUE(holdsUnit(level->getIAUnits(), counts)) << at(*level, "killSubCategory") << objective.first;
        }
        for (const auto& [sku, amount] : level->getKillSpecCardsCatalog()) {
            EXPECT_TRUE(level->getIAUnits().contains(sku)) << at(*level, "killSpecCard") << sku;
            // Each tier has a sku of its own, so a card that is asked for by sku has to be the
            // last of its chain.
            EXPECT_FALSE(findCard(sku)->getUpgradeDef())
                << at(*level, "killSpecCard") << sku << " would stop counting once promoted";
        }
        for (const auto& [category, amount] : level->getKillCategoryCatalog()) {
            // One card of the category in any of the computer's three decks is enough. Each entry
            // is dereferenced, so the decks must name cards that exist.
            const auto holdsOne = [&category](const CardCatalog& deck) {
                return std::ranges::any_of(
                    deck, [&](const auto& entry) { return findCard(entry.first)->getCategorySku() == category; });
            };
            EXPECT_TRUE(holdsOne(level->getIAUnits()) || holdsOne(level->getIAAttachments()) ||
                        holdsOne(level->getIAActions()))
                << at(*level, "killCategory") << category;
        }
        // The reference can be empty. That matters only if the level has such an objective, which
        // then fails, because the kind must be listed among those that the restriction allows.
        const auto restriction = InstanceMng::getRestrictionsDefMng()->getDefBySku(level->getRestrictionSku());
        for (const auto& [kind, amount] : level->getPlaySubcategoryCatalog()) {
            EXPECT_TRUE(restriction && std::ranges::count(restriction->getSubCategoryAllowedSku(), kind) > 0)
                << at(*level, "playSubCategory") << kind << " is never dealt here";
        }
        EXPECT_TRUE(level->getPlayCategoryCatalog().empty()) << at(*level, "playCategory") << "has no tile in battle";
    }
}

// The first levels hand the player a deck and teach one thing each; from level_05 on the player brings their own.
TEST_F(ContentLevels, OnlyTheFirstFourLevelsDealTheirOwnDeck) {
    constexpr int TUTORIAL_LEVELS = 4;
    for (const auto& level : campaign()) {
        // The equality works both ways: a level up to 4 must be a tutorial level, and a level from
        // 5 on must not be.
        EXPECT_EQ(level->isTutorialLevel(), level->getLevelIndex() <= TUTORIAL_LEVELS) << at(*level, "unitsSku");
    }
    // This loop reads the file as written instead of using campaign(), so it has to skip the PvP
    // level itself.
    for (const Xml& level : elementsOf("levels")) {
        const std::string sku = level.getAttribute("sku");
        if (sku == "level_pvp") continue;
        EXPECT_NE(level.getAttribute("name"), "") << ContentTest::at("levels", sku, "name");
        EXPECT_NE(level.getAttribute("desc"), "") << ContentTest::at("levels", sku, "desc") << "the map types it out";
    }
    const auto lessonInPromotion = InstanceMng::getLevelsDefMng()->getDefBySku("level_04");
    EXPECT_TRUE(lessonInPromotion->isUpgradeAllowed()) << at(*lessonInPromotion, "restrictionSku");

    const auto steps = InstanceMng::getTutorialDefMng();
    // Steps are counted from 1 while the index they carry starts at 0, so step 1 must hold index
    // 0. The number of records sets the end of the loop: with steps 1, 2 and 4 it runs to 3 and
    // stops there.
    for (int number = 1; number <= steps->getDefsAmount(); ++number) {
        const auto step = steps->getTutorialDefByIndex(number);
        ASSERT_TRUE(step) << "tutorial.xml has no " << numberedSku("tutorial_", number);
        EXPECT_EQ(step->getIndex(), number - 1) << ContentTest::at("tutorial", step->getSku(), "index");
    }
}

// A friendly line holds the player up until it goes, and the battle screen loads its speaker's pictures.
TEST_F(ContentLevels, ConversationsComeInTheirTurnAndGo) {
    for (const ConversationDef& line : InstanceMng::getConversationsDefMng()->getAllDefs()) {
        const auto place = [&line](std::string_view name) {
            return ContentTest::at("conversations", line.getSku(), name);
        };
        // Turns count from 1. A line may start at once, with a startTime of 0, but a fadeTime of 0
        // is refused.
        EXPECT_GE(line.getTurn(), 1) << place("turn");
        EXPECT_GE(line.getStartTime(), 0) << place("startTime");
        EXPECT_GT(line.getFadeTime(), 0) << place("fadeTime");

        const auto hero = InstanceMng::getHeroCharactersDefMng()->getDefBySku(line.getHeroSku());
        // The hero is dereferenced in the checks that follow, so the test has to end here if there
        // is none.
        ASSERT_TRUE(hero) << place("heroSku");
        EXPECT_TRUE(InstanceMng::getRanksDefMng()->getDefBySku(hero->getRankSku()))
            << ContentTest::at("heroes", hero->getSku(), "rankSku");
        EXPECT_TRUE(InstanceMng::getPortraitsDefMng()->getDefBySku(hero->getPortraitSku()))
            << ContentTest::at("heroes", hero->getSku(), "portraitSku");
        EXPECT_EQ(hero->isEnemy(), line.isEnemy()) << place("isEnemy") << "speaks from the other side";
    }
}

// Every deed of the score has its points, and every count of turns to spare up to the top row its bonus.
TEST_F(ContentLevels, TheScoreTablesHaveNoGaps) {
    // The two loops close the table from both sides. The first refuses a row outside 1 to 17 and
    // the second wants exactly one row for each number, so a table that passes both has 17 rows.
    constexpr int FIRST_DEED = 1;
    constexpr int LAST_DEED = 17;
    const auto deeds = InstanceMng::getGameScoresDefMng();
    for (const GameScoreDef& row : deeds->getAllDefs()) {
        EXPECT_TRUE(FIRST_DEED <= row.getIndex() && row.getIndex() <= LAST_DEED)
            << ContentTest::at("gameScores", row.getSku(), "index") << "no deed has it";
    }
    for (int deed = FIRST_DEED; deed <= LAST_DEED; ++deed) {
        EXPECT_EQ(std::ranges::count(deeds->getAllDefs(), deed, &GameScoreDef::getIndex), 1)
            << "gameScores.xml: deed " << deed << " needs one row";
    }

    const auto bonuses = InstanceMng::getTurnScoresDefMng();
    // The number of rows sets the highest count, so n rows must hold each of 1 to n once. Rows for
    // 1, 2 and 4 make the loop ask for 3, which fails.
    for (int turnsLeft = 1; turnsLeft <= bonuses->getDefsAmount(); ++turnsLeft) {
        EXPECT_EQ(std::ranges::count(bonuses->getAllDefs(), turnsLeft, &TurnScoreDef::getTurnsLeft), 1)
            << "turnScores.xml: " << turnsLeft << " turns left needs one row";
    }
}

TEST_F(ContentLevels, StarsRise) {
    for (const auto& level : campaign()) {
        EXPECT_GT(level->getAverageTurns(), 0) << at(*level, "averageTurns");
        // The first threshold is above 0 and each next one is strictly higher, so equal thresholds
        // fail: 100, 100, 200 is reported at medScore.
        EXPECT_GT(level->getMinScore(), 0) << at(*level, "minScore");
        EXPECT_GT(level->getMedScore(), level->getMinScore()) << at(*level, "medScore");
        EXPECT_GT(level->getMaxScore(), level->getMedScore()) << at(*level, "maxScore");
    }
}

TEST_F(ContentLevels, BoostsAreOfferedWhereTheyWork) {
    const auto boosts = InstanceMng::getBoostsDefMng();
    for (const auto& level : campaign()) {
        for (const std::string& sku : level->getPreBoostsArr()) {
            // The lookup is dereferenced directly, so a level has to name boosts that exist.
            const BoostDef& boost = *boosts->getDefBySku(sku);
            EXPECT_THAT(boost.getKeyName(), AnyOf("PRE_HP", "MINOR_STRIKE", "PROMOTE", "PERFECT_HAND"))
                << at(*level, "preBoosts");
            // The value is added to the enemy's health, so a negative one takes health away. With
            // 20 health, a value of -19 leaves 1 and passes, while -20 leaves 0 and fails.
            EXPECT_GT(level->getIAHP() + boost.getValue(), 0) << at(*level, "preBoosts") << sku << " wins outright";
        }
        EXPECT_LE(level->getBoostsArr().size(), 4U) << at(*level, "boosts");
        for (const std::string& sku : level->getBoostsArr()) {
            // The keys allowed here and those allowed before the battle do not overlap, so no
            // boost passes in both lists.
            EXPECT_THAT(boosts->getDefBySku(sku)->getKeyName(),
                        AnyOf("RESHUFFLE", "FILL_AP", "PERMANENT_FILL_AP", "BARRIER", "POST_HP"))
                << at(*level, "boosts");
        }
    }
}

// Each device plays the owner's side, so the two sides must be alike.
TEST_F(ContentLevels, ThePvPLevelIsTheSameFromBothSides) {
    const LevelDef& level = *InstanceMng::getLevelsDefMng()->getDefBySku("level_pvp");
    EXPECT_EQ(level.getRowsAmount(), 2) << at(level, "rowsAmount");
    EXPECT_EQ(level.getHP(), level.getIAHP()) << at(level, "IAHP");
    EXPECT_EQ(level.getActionPointsPerTurn(), level.getAIActionPointsPerTurn()) << at(level, "IAActionsPoints");
    // With 2 points the first mover still has 1 left in the opening turn.
    EXPECT_GE(level.getActionPointsPerTurn(), 2) << at(level, "actionPoints") << "the first mover loses one";
    EXPECT_EQ(level.getTurnsAmount(), 0) << at(level, "turns");
    EXPECT_FALSE(level.isTutorialLevel()) << at(level, "unitsSku");
    // The first entry spells out std::pair and so fixes the type for the braces after it. The
    // catalogues are held by address to avoid copying them, which needs getters that return
    // references.
    for (const auto& [attribute, objectives] : {std::pair{"killSpecCard", &level.getKillSpecCardsCatalog()},
                                                {"killCategory", &level.getKillCategoryCatalog()},
                                                {"killSubCategory", &level.getKillSubcategoryCatalog()},
                                                {"playCategory", &level.getPlayCategoryCatalog()},
                                                {"playSubCategory", &level.getPlaySubcategoryCatalog()}}) {
        EXPECT_TRUE(objectives->empty()) << at(level, attribute) << "PvP is won by defeating the opponent alone";
    }
}

TEST_F(ContentLevels, TheComputerHasAMoveForEveryBoard) {
    // Three columns of two rows, the largest board that EveryCardHasASocketAndCanBeDealt accepts,
    // make 6 sockets. Counting from 0 on both sides gives 7 times 7, or 49 boards that each need a
    // row.
    constexpr int SOCKETS = 6;
    const auto moves = InstanceMng::getAIMovementsDefMng();
    for (int own = 0; own <= SOCKETS; ++own) {
        for (int players = 0; players <= SOCKETS; ++players) {
            const auto row = moves->getMovementByUnitsAmounts(own, players);
            ASSERT_TRUE(row) << "AIMovements.xml has no row for " << own << " against " << players;

            const auto chances = {row->getUnitChance(), row->getUpgradeChance(), row->getAttachmentChance(),
                                  row->getActionChance()};
            const std::string place = ContentTest::at("AIMovements", row->getSku(), "chances");
            // The four chances share out 100, so 40, 30, 20 and 10 pass, and raising one means
            // lowering another.
            EXPECT_EQ(std::reduce(chances.begin(), chances.end()), 100) << place;
            // When both sides are full, the smallest of the four must still be above 0, so that no
            // kind of move is ruled out.
            if (own == SOCKETS && players == SOCKETS) {
                EXPECT_GT(std::min(chances), 0) << place << "the retry row";
            }
        }
    }
}

TEST_F(ContentLevels, EveryMapHasAComicThatPlaysToItsEnd) {
    for (const MapDef& map : InstanceMng::getMapsDefMng()->getAllDefs()) {
        const auto panels = InstanceMng::getComicStripsDefMng()->getComicStripsDefsByMapSku(map.getSku());
        EXPECT_FALSE(panels.empty()) << "comicStrips.xml has no panel for " << map.getSku();

        std::set<int> indexes;
        std::set<int> turns;
        for (const auto& panel : panels) {
            const auto place = [&](std::string_view name) {
                return ContentTest::at("comicStrips", panel->getSku(), name);
            };
            const int turn = panel->getShowOrder();
            EXPECT_TRUE(indexes.insert(panel->getIndex()).second) << place("index");
            // Being in range and not yet taken together force the orders to fill 0 to n - 1. Three
            // panels pass with 0, 1 and 2 in any sequence, while 1, 2, 3 fails at the 3. The range
            // is tested first, so a number outside it is not entered in the set.
            EXPECT_TRUE(0 <= turn && turn < std::ssize(panels) && turns.insert(turn).second) << place("showOrder");
            if (panel->getIsBG()) {
                EXPECT_GE(panel->getStartTime(), 0) << place("startTime");
            }
            // Loaded by the whole path, played by the name after the slash.
            const std::string& sound = panel->getSound();
            const auto slash = sound.find('/');
            // Asks for one slash with text on both sides, or no sound at all: "a/b" passes, while
            // "b", "/b", "a/" and "a/b/c" fail. npos is greater than 0, so it needs a test of its
            // own, and that test must come before slash + 1, which would wrap round to 0.
            EXPECT_TRUE(sound.empty() || (slash > 0 && slash != std::string::npos && slash + 1 < sound.size() &&
                                          sound.find('/', slash + 1) == std::string::npos))
                << place("sound") << sound;
        }
    }
}

}  // namespace
}  // namespace brackmoor
