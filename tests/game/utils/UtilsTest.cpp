/*
 * Checks small helpers that stand alone: grid layout, random choice, text conversion, a limit on
 * memory requests, and the text formats for tracking and social requests. Only the memory test
 * touches shared state, the trace sink and the clock.
 */
#include <set>

#include <gmock/gmock.h>

#include "game/controller/social/SocialNotification.h"
#include "game/utils/KDTracker.h"
#include "game/utils/Utils.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Clock.h"

namespace brackmoor {
namespace {

TEST(Utils, GridsUseWholeUnitsAndEqualGaps) {
    const auto place = [](int index, bool fromCorner) {
        // The width 100.9 counts as 100. Three columns leave 200 of 500, so four gaps of 50, and
        // two rows leave gaps of 33. Index 4 is the second column of the second row: x = 50 + 100
        // + 50 = 200, y = 33 + 100 + 33 = 166. Without fromCorner the item's centre is measured
        // from the container's centre, which gives 0 and 66.
        return Utils::getXYPositionInContainer(index, 100.9, 100, 500, 300, 3, 2, fromCorner);
    };
    EXPECT_EQ(place(4, true), KDCoordinate(200, 166));
    EXPECT_EQ(place(4, false), KDCoordinate(0, 66));
    EXPECT_EQ(place(0, false), KDCoordinate(-150, -67));
    EXPECT_DOUBLE_EQ(Utils::calculateScaleFactor(100, 100, 500, 300, 3, 2), 1.33);
    EXPECT_DOUBLE_EQ(Utils::calculateScaleFactor(100, 100, 500, 170, 3, 2), 0.9);
}

TEST(Utils, RandomIntsReachBothEndsAndShufflesEveryOrder) {
    std::set<int> drawn;
    std::set<std::vector<int>> orders;
    // If all six orders are equally likely, a given one stays unseen with a chance of (5/6)^200,
    // which is next to none.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(Utils::randomInt(-1, 1));
        std::vector items = {1, 2, 3};
        Utils::shuffle(items);
        orders.insert(items);
    }
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(orders.size(), 6);
    EXPECT_FALSE(Utils::getRandomItemFromArr(std::vector<int>()));
}

TEST(Utils, PaddingNeverCuts) {
    EXPECT_EQ(Utils::transformValueToString(7, 2), "07");
    EXPECT_EQ(Utils::transformValueToString("123", 2), "123");
}

TEST(Utils, TruthIsExactlyOneOrTrue) {
    for (const char* text : {"1", "true"}) EXPECT_TRUE(Utils::stringToBoolean(text)) << text;
    for (const char* text : {"TRUE", "True", "yes", "0", "", " 1", "true "}) {
        EXPECT_FALSE(Utils::stringToBoolean(text)) << text;
    }
}

TEST(Utils, MemoryIsAskedBackAtMostOnceInFiveSeconds) {
    int requests = 0;
    setTraceSink([&](std::string_view line) { requests += line == "calling gc"; });
    Clock::useVirtualTime(Clock::VIRTUAL_START_MS + 24 * 3600 * 1000);  // long after any earlier request
    Utils::callGC();
    Clock::advance(4);
    Utils::callGC();
    // 5.5 seconds after the first call and 1.5 after the refused one, so the wait runs from the
    // last request that was granted.
    Clock::advance(1.5);
    Utils::callGC();
    // The sink refers to the local counter and must be removed before the counter goes out of
    // scope.
    setTraceSink({});
    EXPECT_EQ(requests, 2);
}

TEST(KDTracker, WritesActionDataAsPairs) {
    EXPECT_EQ(KDTracker::formatActionData({}), "");
    EXPECT_EQ(KDTracker::formatActionData({{"index", "3"}, {"gold", "50"}}), "gold:50, index:3");
}

TEST(SocialRequestData, ReadsAnUnusableTypeAsZero) {
    EXPECT_EQ(SocialRequestData::parse(SocialRequestData::format(9)).type, 9);
    EXPECT_EQ(SocialRequestData::parse("extra_data=a=b&type=3").extraData, "a=b");
    // subtype must not be taken for type, and 4294967297, which is 2^32 + 1, must not wrap round
    // to 1.
    for (const auto* text : {"", "type=", "type=x", "subtype=4", "type=4294967297"}) {
        EXPECT_EQ(SocialRequestData::parse(text).type, 0) << text;
    }
}

}  // namespace
}  // namespace brackmoor
