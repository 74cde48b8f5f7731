#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/userdata/LaidFrom.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;

Json heldWith(int gold) {
    return {{"gold", gold}, {"exp", 10}, {"collection", "unit_01:2"}, {"currentLevelSku", "level_03"}};
}

Json recordOf(std::int64_t revision, const std::string& write, int gold) {
    return {{"revision", revision}, {"write", write}, {"held", heldWith(gold)}};
}

/// A record that a device laid over `met`, having taken in what that one laid.
Json laidOver(Json record, const Json& met) {
    record["met"] = met;
    return record;
}

Json withUnreadableGold(Json record) {
    record["held"]["gold"] = "lots";
    return record;
}

/// The device last heard revision 12, made by write "w12", holding 120 gold.
const LaidFrom OWN{12, "w12", heldWith(120)};
const Json OWN_LISTED = Json::array({{{"id", "w10"}, {"revision", 10}}, {{"id", "w12"}, {"revision", 12}}});

struct Case {
    const char* what;
    Json heardRecord;    ///< in the profile that the device last heard; null for none
    Json accountRecord;  ///< null for none
    int baseGold;        ///< the gold of the profile to measure the account against; 0 where the record is passed over
    std::int64_t laidFrom = -1;  ///< the revision of the record to lay with
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class LaidFromMeeting : public testing::TestWithParam<Case> {};

TEST_P(LaidFromMeeting, MeasuresAgainstTheEarlierStateAndLaysTheLater) {
    const Case& c = GetParam();
    Json heard = heldWith(5);
    if (!c.heardRecord.is_null()) heard[LaidFrom::KEY] = c.heardRecord;
    Json account = heldWith(300);
    if (!c.accountRecord.is_null()) account[LaidFrom::KEY] = c.accountRecord;

    const auto met = LaidFrom::meet(OWN, OWN_LISTED, heard, account);
    if (c.baseGold == 0) {
        EXPECT_FALSE(met) << c.what;
        return;
    }
    ASSERT_TRUE(met) << c.what;
    EXPECT_EQ(met->base.at("gold"), c.baseGold) << c.what;
    EXPECT_EQ(met->record.revision, c.laidFrom) << c.what;
    EXPECT_EQ(LaidFrom::read(met->record.toJson()), met->record) << c.what;
    // The own state laid in the record's place names the record that it took in, for the device that laid that one.
    if (met->record != LaidFrom::read(c.accountRecord)) {
        Json named = c.accountRecord;
        named.erase("met");
        EXPECT_EQ(met->record.met, named) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, LaidFromMeeting,
    testing::Values(Case{"no record: laid over as before", Json(), Json(), 0},
                    Case{"laid from later: measured against the own state", Json(), recordOf(14, "w14", 140), 120, 14},
                    Case{"laid from earlier: measured against the record", Json(), recordOf(11, "", 110), 110, 12},
                    Case{"laid from the same state", Json(), recordOf(12, "w12", 120), 120, 12},
                    Case{"heard of: an earlier copy's", recordOf(3, "w3", 30), recordOf(3, "w3", 30), 0},
                    Case{"laid over the one heard of: its device took in this one's", recordOf(9, "", 90),
                         laidOver(recordOf(14, "w14", 140), recordOf(9, "", 90)), 0},
                    Case{"laid over another than the one heard of", recordOf(3, "w3", 30),
                         laidOver(recordOf(11, "", 110), recordOf(5, "w5", 50)), 110, 12},
                    Case{"another write at a revision both know", Json(), recordOf(10, "x10", 100), 0},
                    Case{"another write at the own revision", Json(), recordOf(12, "x12", 120), 0},
                    Case{"without gold", Json(), {{"revision", 14}, {"write", "w14"}, {"held", {{"exp", 1}}}}, 0},
                    Case{"gold unreadable", Json(), withUnreadableGold(recordOf(14, "w14", 140)), 0}));

}  // namespace
}  // namespace brackmoor
