#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/rules/DefRef.h"
#include "platform/assets/Xml.h"

namespace brackmoor {

class AbilityDef;
class CardDef;

/// The base of the content check: the game's own catalogues, filled from the files under data/.
class ContentTest : public testing::Test {
protected:
    void SetUp() override;

    /// The XML files of a folder of data/, in name order.
    static std::vector<std::filesystem::path> filesIn(std::string_view folder);
    static std::vector<std::filesystem::path> definitionFiles();
    static Xml readXml(const std::filesystem::path& file);

    /// The elements of a definitions file as written, for what the records drop or do not read.
    static std::vector<Xml> elementsOf(std::string_view fileName);

    static DefList<CardDef> allCards();
    static DefRef<CardDef> findCard(std::string_view sku);
    static DefList<AbilityDef> abilitiesOf(const CardDef& card);

    /// Where a designer should look: "levels.xml, level_07, IAUnitsSku: ".
    static std::string at(std::string_view fileName, std::string_view sku, std::string_view attribute);
    static std::string at(const CardDef& card, std::string_view attribute);
};

}  // namespace brackmoor
