/*
 * Checks the definition files as raw XML: skus are unique and well formed, references lead to
 * existing records, required attributes are filled in, and names the code asks for are present.
 * The tables at the top drive the generic checks, so a new reference or required attribute is
 * covered by adding an entry there. Most checks go through elementsOf(), while the portrait and
 * rank checks use the loaded catalogues. The last test compares the attributes found in the files
 * with the names DefReader has been asked for.
 */
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include <gmock/gmock.h>
#include <pugixml.hpp>

#include "content/ContentTest.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/KickstarterBackerDefMng.h"
#include "game/controller/rules/PortraitsDefMng.h"
#include "game/controller/rules/RanksDefMng.h"
#include "game/controller/rules/RulesMng.h"
#include "game/model/rules/DefReader.h"
#include "game/utils/CardCatalog.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

using ContentReferences = ContentTest;

/// Attributes that mean the same in every file, with the files whose skus they may name.
const std::map<std::string, std::vector<std::string>> REFERENCES = {
    {"abilitiesSku", {"abilities"}},
    {"attachedToSubcategorySku", {"subcategories"}},
    {"backgroundSku", {"backgrounds"}},
    {"boostSku", {"boosts"}},
    {"boosts", {"boosts"}},
    {"cardsSku", {"units", "attachments", "actions"}},
    {"categorySku", {"categories"}},
    {"editionSku", {"editions"}},
    {"factionSku", {"factions"}},
    {"gameModeSku", {"gameModes"}},
    {"heroSku", {"heroes"}},
    {"IAActionsSku", {"actions"}},
    {"IAAttachmentsSku", {"attachments"}},
    {"IAUnitsSku", {"units"}},
    {"killCategory", {"categories"}},
    {"killSpecCard", {"units"}},
    {"killSubCategory", {"subcategories"}},
    {"levelSku", {"levels"}},
    {"packSku", {"packs"}},
    {"playCategory", {"categories"}},
    {"playSubCategory", {"subcategories"}},
    {"portraitSku", {"portraits"}},
    {"preBoosts", {"boosts"}},
    {"previousUpgradeSku", {"units", "attachments"}},
    {"rankSku", {"ranks"}},
    {"raritySku", {"rarities"}},
    {"restrictionSku", {"restrictions"}},
    {"rewardSku", {"rewards"}},
    {"subCategoryAllowedSku", {"subcategories"}},
    {"subCategorySku", {"subcategories"}},
    {"triggeredOnMapSku", {"maps"}},
    {"unitsSku", {"units", "attachments", "actions"}},
    {"upgradeSku", {"units", "attachments"}},
};

/// Lists of "sku:count", from which the game silently drops an item without a count.
const std::set<std::string> COUNTED_LISTS = {"cardsSku",     "IAActionsSku",   "IAAttachmentsSku", "IAUnitsSku",
                                             "killCategory", "killSpecCard",   "killSubCategory",  "playCategory",
                                             "unitsSku",     "playSubCategory"};

/// Attributes that the game takes for granted, by file.
const std::map<std::string, std::vector<std::string>> REQUIRED = {
    {"abilities", {"name", "desc", "bg", "bgXL", "triggerIndex", "targetIndex", "duration"}},
    {"actions", {"name", "bg", "bgXL", "factionSku", "raritySku", "categorySku", "cardValue", "abilitiesSku"}},
    {"attachments", {"name", "bg", "bgXL", "factionSku", "raritySku", "categorySku", "cardValue"}},
    {"comicStrips", {"triggeredOnMapSku", "bg", "fadeTime", "zoomAmount"}},
    {"conversations", {"levelSku", "heroSku", "text", "turn", "startTime", "fadeTime"}},
    {"factions", {"name", "bg", "bgXL", "bgBack", "iconBGName"}},
    {"heroes", {"name", "bg", "rankSku", "portraitSku"}},
    {"levels", {"gameModeSku", "restrictionSku", "backgroundSku", "HP", "IAHP", "actionPoints", "IAActionsPoints"}},
    {"maps", {"name", "desc", "path", "comicName", "comicThumbnail"}},
    {"restrictions", {"subCategoryAllowedSku"}},
    {"subcategories", {"name", "gameModeName"}},
    {"units", {"name", "bg", "bgXL", "factionSku", "raritySku", "categorySku", "cardValue", "subCategorySku"}},
};

/// A lone digit between underscores or at the end, as in "move_1_10".
bool hasShortNumber(std::string_view sku) {
    // Each pass looks at the text between one underscore and the next. In "move_1_10" the first
    // underscore is at 4 and the next at 6, so the length is 6 - 4 - 1 = 1 and "1" is reported.
    // After the last underscore find() gives npos, and substr() cuts the huge length down to the
    // end of the text, so "level_5" is caught too.
    for (std::size_t start = sku.find('_'); start != std::string_view::npos; start = sku.find('_', start + 1)) {
        const auto number = sku.substr(start + 1, sku.find('_', start + 1) - start - 1);
        // The cast is needed because isdigit() is undefined for negative values, which a plain
        // char may hold.
        if (number.size() == 1 && std::isdigit(static_cast<unsigned char>(number.front()))) return true;
    }
    return false;
}

// Works in two passes. The first gathers the skus of all files, the second resolves references
// against them; merged into one, a reference to a file that comes later in the walk would be
// reported as broken.
TEST_F(ContentReferences, SkusAreUniqueAndEveryReferenceResolves) {
    // Lists sort by sku as text, which is the order of the numbers only when they have the same width.
    const std::set<std::string> numberedFiles = {"abilities",    "actions",       "attachments", "categories",
                                                 "config",       "editions",      "factions",    "rarities",
                                                 "restrictions", "subcategories", "units"};
    // regex_match() has to cover the whole sku: "unit_07" and "unit_120" pass, "unit_7" and
    // "unit_07_b" do not.
    const std::regex numbered("[a-z]+_[0-9]{2,}");
    std::map<std::string, std::set<std::string>> skusByFile;
    for (const auto& path : definitionFiles()) {
        const std::string file = path.stem();
        for (const Xml& element : elementsOf(file)) {
            const std::string sku = element.getAttribute("sku");
            // insert() reports false when the sku is already in the set of this file. The same sku
            // in two different files is accepted.
            EXPECT_TRUE(skusByFile[file].insert(sku).second) << at(file, sku, "sku") << "given twice";
            EXPECT_TRUE(file == "resources" || !hasShortNumber(sku))
                << at(file, sku, "sku") << "catalogues walk in text order: write numbers with two digits";
            // Reads as an implication: files outside numberedFiles pass whatever their skus look
            // like.
            EXPECT_TRUE(!numberedFiles.contains(file) || std::regex_match(sku, numbered))
                << at(file, sku, "sku") << "a word, an underscore and a number of two digits or more";
        }
    }

    // Checks one attribute of one element, item by item, so a list with two broken skus gives two
    // failures. The attribute must be a key of REFERENCES, since at() throws for an unknown one.
    const auto checkList = [&](const std::string& file, const Xml& element, const std::string& attribute) {
        const std::string place = at(file, element.getAttribute("sku"), attribute);
        for (const std::string& item : split(element.getAttribute(attribute), ',')) {
            const auto parts = splitPair(item);
            // at() also throws when no element was read for the target file, so a name added to
            // REFERENCES must be the stem of a definition file that has records.
            const auto holdsIt = [&](const std::string& target) { return skusByFile.at(target).contains(parts.first); };
            // One target holding the sku is enough: a card in "cardsSku" may come from units,
            // attachments or actions.
            EXPECT_TRUE(std::ranges::any_of(REFERENCES.at(attribute), holdsIt)) << place << "no such sku: " << item;
            // The count must be above zero exactly when the list is a counted one. In "cardsSku"
            // the item "unit_03:2" passes and "unit_03:0" fails; in "boosts" an item with a count
            // such as "boost_05:2" fails.
            EXPECT_EQ(parseInteger(parts.second) > 0, COUNTED_LISTS.contains(attribute)) << place << item;
        }
    };
    for (const auto& [file, skus] : skusByFile) {
        for (const Xml& element : elementsOf(file)) {
            for (const auto& [attribute, targets] : REFERENCES) {
                // An absent attribute is no error here; whether it may be absent is decided by
                // REQUIRED.
                if (element.hasAttribute(attribute)) checkList(file, element, attribute);
            }
        }
    }
}

TEST_F(ContentReferences, NoRequiredAttributeIsMissing) {
    for (const auto& [file, attributes] : REQUIRED) {
        // A file without elements passes, because the check runs per element.
        for (const Xml& element : elementsOf(file)) {
            for (const std::string& attribute : attributes) {
                EXPECT_NE(element.getAttribute(attribute), "") << at(file, element.getAttribute("sku"), attribute);
            }
        }
    }
}

TEST_F(ContentReferences, WhatTheCodeAsksForByNameExists) {
    // Holds the file, the attribute and the values that some record must carry. Records with other
    // values are welcome, and a value found twice is not reported.
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> wanted = {
        {"backgrounds", "sku", {"background_01"}},
        {"boosts", "keyName", {"PERMANENT_LIVES", "POST_HP", "POST_EXTRA_TURNS", "POST_EXTRA_HP_TURNS"}},
        {"categories", "index", {"0", "1", "2"}},
        {"dailyRewards", "day", {"1", "2", "3", "4", "5", "6", "7"}},
        {"deckSlots", "index", {"2", "3", "4"}},
        {"factions", "index", {"0", "1", "2", "3"}},
        {"kickstarterBackers", "kicktype", {"sponsor", "backer"}},
        {"config", "sku", {"config_01"}},
        {"levels", "sku", {"level_01", "level_10", "level_50", "level_pvp"}},
        {"packs", "sku", {"pack_24"}},
        {"portraits", "sku", {"portrait_01"}},
        {"shopBoosts", "keyName", {"FILL_LIVES", "PERMANENT_LIVES", "UNLOCK_MAP"}},
        {"subcategories", "index", {"0", "1", "2"}},
    };
    for (const auto& [file, attribute, values] : wanted) {
        std::set<std::string> found;
        // Values are compared as text, so an index written "01" would not count as "1".
        for (const Xml& element : elementsOf(file)) found.insert(element.getAttribute(attribute));
        for (const std::string& value : values) {
            EXPECT_TRUE(found.contains(value)) << at(file, "any record", attribute) << "none is " << value;
        }
    }
}

// A new player wears portrait_01 and the first rank, and climbs the ranks in their order.
TEST_F(ContentReferences, EveryPlayerStartsAtTheBottom) {
    const auto portrait = InstanceMng::getPortraitsDefMng()->getDefByIndex(0);
    ASSERT_TRUE(portrait) << "portraits.xml: none has index 0";
    EXPECT_EQ(portrait->getSku(), "portrait_01") << at("portraits", portrait->getSku(), "index");

    int index = 0;
    int gainedOnLevel = 0;
    for (const RankDef& rank : InstanceMng::getRanksDefMng()->getAllDefs()) {
        // The position in the catalogue must equal the index, so a gap, a repeated index or a
        // wrong order shows up here.
        EXPECT_EQ(rank.getIndex(), index) << at("ranks", rank.getSku(), "index");
        // The increment takes effect after the comparison: the first rank goes to the branch that
        // demands 0, and index is already right for the next one.
        if (index++ == 0) {
            EXPECT_EQ(rank.getGainedOnLevel(), 0) << at("ranks", rank.getSku(), "gainedOnLevel");
        } else {
            // The threshold must rise strictly. Ranks gained at 0, 3 and 3 fail at the third.
            EXPECT_GT(rank.getGainedOnLevel(), gainedOnLevel) << at("ranks", rank.getSku(), "gainedOnLevel");
        }
        // Stored after the comparison, so that the next rank is measured against this one and not
        // against itself.
        gainedOnLevel = rank.getGainedOnLevel();
    }

    for (const Xml& backer : elementsOf("kickstarterBackers")) {
        EXPECT_THAT(backer.getAttribute("kicktype"), testing::AnyOf("sponsor", "backer"))
            << at("kickstarterBackers", backer.getAttribute("sku"), "kicktype") << "is listed nowhere";
    }
}

// Names are matched case and all, so a misspelt attribute is silently left at its default.
TEST_F(ContentReferences, EveryAttributeIsOneThatTheGameReads) {
    // Kept in the files for the designers; nothing reads them.
    const std::map<std::string, std::set<std::string>> notes = {
        {"abilities", {"points"}},
        {"config",
         {"index", "factionsAmount", "defaultWeeklyOffersAmount", "defaultHourlyOffersAmount",
          "defaultAttachmentAddedAnimDuration", "defaultMoveToBFAnimDuration",
          "defaultPromoteRemoveTierFrameAnimDuration", "minCardsAmountForPvP", "saveMapsSWFsInCache"}},
        {"tutorial", {"character_bg"}},
    };
    // The result is not used. The call is made for the attribute names that reading the backers
    // adds to those asked of DefReader, and so it has to come before the comparison below.
    make<KickstarterBackerDefMng>(RulesMng::filesUnder("data")("kickstarterBackers"));

    // One set of names serves all files: an attribute read from one file counts as read in the
    // others too.
    const auto& read = DefReader::getAskedNames();
    for (const auto& path : definitionFiles()) {
        const std::string file = path.stem();
        std::set<std::string> reported;
        for (const Xml& element : elementsOf(file)) {
            for (const auto& node : element.getNode().attributes()) {
                const std::string attribute = node.name();
                // contains() goes first because at() throws for a file that has no notes.
                const bool isNote = notes.contains(file) && notes.at(file).contains(attribute);
                if (read.contains(attribute) || isNote) continue;
                // Reports an attribute once per file, at the first record that has it, so a name
                // misspelt in forty records gives one failure.
                if (reported.insert(attribute).second) {
                    ADD_FAILURE() << at(file, element.getAttribute("sku"), attribute) << "nothing reads it";
                }
            }
        }
    }
}

}  // namespace
}  // namespace brackmoor
