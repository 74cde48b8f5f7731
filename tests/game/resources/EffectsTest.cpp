/*
 * Checks what the game gives out by name: particle systems, display filters and the soundtrack.
 * The fixture starts the game first, and the tests then ask AssetsParticles, Filters and the
 * shared resource manager for their objects. Effects and filters are found by exact,
 * case-sensitive keys, and other keys yield null, which callers have to expect.
 */
#include <set>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/particles/AssetsParticles.h"
#include "game/resources/KDResourceMng.h"
#include "game/utils/Filters.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

using namespace testing;

/// On the title screen, where views ask for their effects.
struct Effects : GameTest {
    void SetUp() override { game(); }
};

TEST_F(Effects, EveryEffectIsBuiltStoppedOnOneOfThreePictures) {
    const char* names[] = {"snow",         "smoke",        "smoke_fire", "fire",           "sand",      "fire_house",
                           "pack_unfold",  "flamethrower", "heal",       "debuff",         "explosion", "bullets_mix",
                           "ap_highlight", "epic_card",    "rare_card",  "card_highlight", "promote"};
    std::set<const Texture*> textures;
    for (const char* name : names) {
        const auto system = AssetsParticles::requestParticleSystem(name);
        // A null ends the test at once, because the next lines dereference the system.
        ASSERT_TRUE(system) << name;
        EXPECT_FALSE(system->isEmitting()) << name;
        EXPECT_GT(system->getMaxParticles(), 0) << name;
        ASSERT_TRUE(system->getTexture()) << name;
        textures.insert(system->getTexture().get());
    }
    // The seventeen draw from three particle pictures, shared by the systems alive at once so that they batch.
    EXPECT_EQ(textures.size(), 3U);

    // Names without an effect, the empty name and known names in another case give null.
    for (const char* name : {"fog", "wind", "water", "forest", "", "SAND", "Heal"}) {
        EXPECT_FALSE(AssetsParticles::requestParticleSystem(name)) << name;
    }
}

TEST_F(Effects, WeatherEffectsStandWhereTheySweepTheStageFrom) {
    const double width = Main::getDefaultStageWidth();
    const auto sand = AssetsParticles::requestParticleSystem("sand");
    // Sand stands 50 units left of the stage and fire 50 units right of it, so both lie outside
    // its edges.
    EXPECT_EQ(sand->getPosition(), Point(-50, 0));
    const auto fire = AssetsParticles::requestParticleSystem("fire");
    EXPECT_EQ(fire->getPosition(), Point(width + 50, 0));
    const auto smoke = AssetsParticles::requestParticleSystem("smoke");
    // Both coordinates come from the width: on a stage 960 wide the smoke would stand at 640, 320.
    EXPECT_NEAR(smoke->getX(), width / 1.5, 1e-9);
    EXPECT_NEAR(smoke->getY(), width / 3, 1e-9);
    EXPECT_DOUBLE_EQ(smoke->getScaleX(), 1.2);
    EXPECT_DOUBLE_EQ(AssetsParticles::requestParticleSystem("smoke_fire")->getScaleX(), 0.35);
}

TEST_F(Effects, FiltersComeNewForEachKeyAndOnlyForExactKeys) {
    using Kind = Filter::Kind;
    const std::pair<const char*, Kind> kinds[] = {
        {Constants::FILTER_DROPSHADOW, Kind::Halo},   {Constants::FILTER_DROPSHADOW_CARD_BACK, Kind::Halo},
        {Constants::FILTER_GRAYSCALE, Kind::Recolor}, {Constants::FILTER_GLOW_GREEN, Kind::Halo},
        {Constants::FILTER_IDENTITY, Kind::Recolor},  {Constants::FILTER_BLUR, Kind::Blur},
        {Constants::FILTER_GLOW_RED, Kind::Halo},     {Constants::FILTER_GLOW_BLUE, Kind::Halo},
        {Constants::FILTER_GLOW_ORANGE, Kind::Halo},  {Constants::FILTER_GLOW_YELLOW, Kind::Halo},
        {Constants::FILTER_INVERT, Kind::Recolor},    {Constants::FILTER_SATURATION, Kind::Recolor},
        {Constants::FILTER_CONTRAST, Kind::Recolor},  {Constants::FILTER_BRIGHTNESS, Kind::Recolor},
        {Constants::FILTER_HUE, Kind::Recolor},
    };
    for (const auto& [key, kind] : kinds) {
        const auto filter = Filters::requestFilter(key);
        ASSERT_TRUE(filter) << key;
        EXPECT_EQ(filter->getSettings().kind, kind) << key;
        // The first filter is still held here, so a different address proves a second object and
        // not a reused one.
        EXPECT_NE(filter, Filters::requestFilter(key)) << key;
    }

    const auto red = Filters::requestFilter(Constants::FILTER_GLOW_RED_XL);
    EXPECT_EQ(red->getSettings().color, Rgba::of(0xFF0000));
    const auto shadow = Filters::requestFilter(Constants::FILTER_DROPSHADOW_CARD_BACK)->getSettings();
    EXPECT_LT(shadow.offset.x, 0);  // the card's back throws its shadow to the left and down
    EXPECT_GT(shadow.offset.y, 0);
    for (const char* key : {"GlowRed", "glowred", "", "glowPurple"}) EXPECT_FALSE(Filters::requestFilter(key)) << key;
}

TEST_F(Effects, TheSoundtrackComesByNameInEveryOrder) {
    std::set<std::vector<std::string>> orders;
    // Five tracks have 120 orders. A fair shuffle gives about 47 different ones in 60 draws, so
    // the bound of 20 leaves room for chance, while a fixed or rarely changing order fails.
    for (int i = 0; i < 60; ++i) orders.insert(InstanceMng::getResourcesMng()->getSoundTrack());
    // Just the first order in the set is looked at, as this checks the names and not their order.
    EXPECT_THAT(*orders.begin(), UnorderedElementsAre("track_02", "track_03", "track_04", "track_05", "track_06"));
    EXPECT_GT(orders.size(), 20U);
}

}  // namespace
}  // namespace brackmoor
