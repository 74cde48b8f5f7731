/*
 * Checks which sound files may be drawn for a card at a given moment, judged by the tags in their
 * file names. A small set of rules gives cards with different factions, categories and
 * subcategories, and resources whose names fit some of them. As the choice is random, the tests
 * draw many times and compare the whole set of names that turned up.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/InstanceMng.h"
#include "game/controller/battle/KDSoundFXMng.h"
#include "game/controller/rules/CardDefMng.h"
#include "support/SmallRules.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

class KDSoundFXMngTest : public testing::Test {
protected:
    // Some rows are there to be told apart from the rest. The drone's subcategory has an index
    // that matches no known kind. fx_d has a second dot in its file name, and the expected name
    // ends before the first one. The tune carries every tag that suits the rifle but lies in the
    // music folder, so it must never be drawn.
    KDSoundFXMngTest() {
        loadSmallRules({
            {"factions", R"(<definition sku="faction_01" index="0"/><definition sku="faction_02" index="1"/>)"},
            {"subcategories", R"(<definition sku="scategory_01" index="0"/><definition sku="scategory_02" index="1"/>
                <definition sku="scategory_09" index="7"/>)"},
            {"units", R"(
                <definition sku="rifle" factionSku="faction_01" categorySku="category_01"
                            subCategorySku="scategory_01,scategory_02"/>
                <definition sku="drone" factionSku="faction_02" categorySku="category_01"
                            subCategorySku="scategory_09"/>)"},
            {"actions", R"(<definition sku="order" factionSku="faction_01" categorySku="category_03"/>)"},
            {"resources", R"(
                <definition sku="fx_a" folderSku="audio_on_demand/fx" path="audio/fx/selected_unit_infantry_german_a.mp3"/>
                <definition sku="fx_b" folderSku="audio_on_demand/fx" path="audio/fx/selected_unit_armored_german_b.mp3"/>
                <definition sku="fx_c" folderSku="audio_on_demand/fx"
                            path="audio/fx/selected_played_unit_scatuniversal_factionuniversal_c.mp3"/>
                <definition sku="fx_d" folderSku="audio_on_demand/fx" path="audio/fx/played_action_german_d.v2.mp3"/>
                <definition sku="fx_e" folderSku="audio_on_demand/fx"
                            path="audio/fx/selected_catuniversal_infantry_american_e.mp3"/>
                <definition sku="fx_f" folderSku="audio_on_demand/fx" path="audio/fx/selected_unit_armored_american_f.mp3"/>
                <definition sku="tune" folderSku="audio_on_demand/music"
                            path="audio/music/selected_unit_infantry_german_g.mp3"/>)"},
        });
    }

    /// Every name that turns up in many draws.
    static std::set<std::string> soundsOf(const char* sku, KDSoundFXMng::Moment moment) {
        const auto card = InstanceMng::getCardsDefMng()->getDefBySku(sku);
        std::set<std::string> names;
        // If two names are equally likely, the chance that 200 draws miss one of them is about 2
        // in 2^200, so the set is complete in practice.
        for (int draw = 0; draw < 200; ++draw) names.insert(KDSoundFXMng::getRandomSoundName(*card, moment));
        return names;
    }
};

// The rifle is German and infantry first, so fx_a fits it. fx_b is tagged armored, which is only
// the rifle's second subcategory, and is left out.
TEST_F(KDSoundFXMngTest, AFileFitsByEveryTagItCarriesOrByItsUniversalTag) {
    // The first subcategory counts; a subcategory of no known kind takes any subcategory tag.
    EXPECT_THAT(
        soundsOf("rifle", KDSoundFXMng::CARD_SELECTED),
        ElementsAre("selected_played_unit_scatuniversal_factionuniversal_c", "selected_unit_infantry_german_a"));
    // Of the files tagged as played, fx_c is for units and fx_d for actions, so the rifle gets
    // only the first.
    EXPECT_THAT(soundsOf("rifle", KDSoundFXMng::CARD_MOVED_TO_BF),
                ElementsAre("selected_played_unit_scatuniversal_factionuniversal_c"));
    EXPECT_THAT(
        soundsOf("drone", KDSoundFXMng::CARD_SELECTED),
        ElementsAre("selected_catuniversal_infantry_american_e",
                    "selected_played_unit_scatuniversal_factionuniversal_c", "selected_unit_armored_american_f"));

    // A card without subcategories is not held to one; nothing fitting is silence.
    EXPECT_THAT(soundsOf("order", KDSoundFXMng::CARD_MOVED_TO_BF), ElementsAre("played_action_german_d"));
    // fx_c is tagged as selected and fits any faction and subcategory, but it is meant for units
    // and this card is an action.
    EXPECT_THAT(soundsOf("order", KDSoundFXMng::CARD_SELECTED), ElementsAre(""));
}

}  // namespace
}  // namespace brackmoor
