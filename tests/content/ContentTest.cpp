/*
 * Reads the game's definitions from data/ before each test and gives the tests short ways to find
 * cards, list their abilities and word a failure. The card and ability lookups rely on the
 * catalogues that SetUp fills, while the file helpers go to the disk directly.
 */
#include "content/ContentTest.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/controller/rules/AbilitiesDefMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "game/controller/rules/RulesMng.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

// The tests run in the root of the project.
const std::filesystem::path DATA = "data";

}  // namespace

void ContentTest::SetUp() {
    make<RulesMng>(RulesMng::filesUnder(DATA))->onOnDemandDefsRead();
}

std::vector<std::filesystem::path> ContentTest::filesIn(std::string_view folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(DATA / folder)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    // directory_iterator gives entries in no specified order, so sorting keeps runs alike on
    // different machines.
    std::ranges::sort(files);
    return files;
}

std::vector<std::filesystem::path> ContentTest::definitionFiles() {
    auto files = filesIn("definitions");
    // Names are in order within each folder, not across the two.
    std::ranges::copy(filesIn("definitions_on_demand"), std::back_inserter(files));
    return files;
}

Xml ContentTest::readXml(const std::filesystem::path& file) {
    return Xml::parse(readFile(file), file.string());
}

std::vector<Xml> ContentTest::elementsOf(std::string_view fileName) {
    return RulesMng::filesUnder(DATA)(fileName).value().getChildren("definition");
}

DefList<CardDef> ContentTest::allCards() {
    return InstanceMng::getCardsDefMng()->getAllCardsDefs();
}

DefRef<CardDef> ContentTest::findCard(std::string_view sku) {
    return InstanceMng::getCardsDefMng()->getDefBySku(sku);
}

DefList<AbilityDef> ContentTest::abilitiesOf(const CardDef& card) {
    DefList<AbilityDef> abilities;
    for (const std::string& sku : card.getAbilities()) {
        // A sku without a definition is left out, so the result can be shorter than the card's own
        // list.
        if (auto ability = InstanceMng::getAbilitiesDefMng()->getDefBySku(sku)) abilities.push_back(ability);
    }
    return abilities;
}

std::string ContentTest::at(std::string_view fileName, std::string_view sku, std::string_view attribute) {
    return fmt::format("{}.xml, {}, {}: ", fileName, sku, attribute);
}

std::string ContentTest::at(const CardDef& card, std::string_view attribute) {
    // The position is the category index: 0 for units, 1 for attachments, 2 for actions. Another
    // index makes at() throw.
    constexpr std::array FILE_BY_CATEGORY = {"units", "attachments", "actions"};
    return at(FILE_BY_CATEGORY.at(static_cast<std::size_t>(card.getCategoryIndex())), card.getSku(), attribute);
}

}  // namespace brackmoor
