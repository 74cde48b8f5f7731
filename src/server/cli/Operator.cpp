/*
 * Carries out the operator's changes directly on the storage. Settings and asset versions go
 * through mergeInto, which keeps one record for each key, while offers are replaced as a whole
 * list. seed fills a new storage by way of these same methods. Players are looked up by
 * findAccount for gifts, and by their social names for friendships. Bad input ends in a Refusal.
 */
#include "server/cli/Operator.h"

#include <array>
#include <fstream>

#include "server/backend/Accounts.h"
#include "server/backend/Gifts.h"
#include "server/backend/Goods.h"
#include "server/social/Friends.h"
#include "server/social/SocialUsers.h"

namespace brackmoor::server {
namespace {

constexpr int HOURS_PER_DAY = 24;

/// In base 64 this still fits a record.
constexpr std::size_t FILE_PART_BYTES = 128 * 1024;

/// The shop shows no offers at all in an hour that has none, so these go round the clock.
Json firstHourlyOffers() {
    constexpr std::array CARDS = {"unit_42", "attach_22", "unit_122", "action_11", "unit_180", "unit_252"};
    constexpr std::array PACKS = {"pack_05", "pack_06", "pack_02", "pack_07", "pack_08", "pack_02"};
    // Six cards give 24 / 6 = 4 hours each, starting at 0, 4, 8 and so on to 20, so the last ends
    // at midnight. The number of cards must divide 24 to leave no gap, and each card needs a pack
    // at the same index.
    constexpr int DURATION = HOURS_PER_DAY / CARDS.size();

    Json offers;
    for (std::size_t i = 0; i < CARDS.size(); ++i) {
        for (const char* sku : {CARDS[i], PACKS[i]}) {
            offers.push_back({{"sku", sku}, {"startTime", i * DURATION}, {"duration", DURATION}});
        }
    }
    return offers;
}

Json toOffer(const Json& wish, bool hourly) {
    Json offer = describeGoods(requireText(wish, "sku"));
    if (hourly) {
        // The defaults fail the check below, so a missing time is refused. A start of 20 allows a
        // duration of up to 4.
        const int start = wish.value("startTime", -1);
        const int duration = wish.value("duration", 0);
        require(start >= 0 && duration > 0 && duration <= HOURS_PER_DAY - start, Status::BadRequest,
                "an hourly offer needs a startTime and a duration that end by midnight");
        offer.update({{"startTime", start}, {"duration", duration}});
    }
    return offer;
}

}  // namespace

void Operator::seed() {
    // The config record marks the storage as seeded. It is written last, so a run that broke off
    // before it is repeated in full, and the steps before it merge or replace rather than pile up.
    if (mStorage.findFirst("config", {})) return;

    // A turn's clock shows seconds only, so it stays under a minute; the wait covers the opponent's replay and turn.
    const Json gameInfo = {{"v", "1.0.0"},      {"updateRequired", false},       {"pvpAvailable", true},
                           {"pvpTurnTime", 45}, {"pvpOpponentWaitingTime", 180}, {"socialPopupsEnabled", true}};
    for (const char* platform : {"ios", "android", "browser"}) setForPlatform("gameInfo", platform, gameInfo);
    setOffers("weeklyOffers", Json::array({{{"sku", "unit_294"}}, {{"sku", "pack_03"}}}));
    setOffers("hourlyOffers", firstHourlyOffers());

    // -1 leaves the game's own value in force.
    setConfig({{"defaultELOOffset", -1},
               {"eloIncreaseOffset", -1},
               {"eloMaxOffset", -1},
               {"eloIncreaseTimeRange", -1},
               {"showMatchesStats", true}});
}

Json Operator::setForPlatform(const std::string& collection, const std::string& platform, const Json& fields) {
    return mergeInto(collection, {{"platform", platform}}, fields);
}

Json Operator::setConfig(const Json& fields) {
    // An empty key sets no condition, so the first record found is the one that is changed, and
    // the collection keeps a single record.
    return mergeInto("config", Json::object(), fields);
}

Json Operator::setOffers(const std::string& collection, const Json& offers) {
    // Checked before anything is removed, so a value of the wrong shape leaves the old offers
    // alone.
    require(offers.is_array(), Status::BadRequest, "the offers must be a JSON list");
    for (const Json& old : mStorage.search(collection, {})) mStorage.remove(collection, textAt(old, "_id"));
    for (const Json& wish : offers) mStorage.insert(collection, toOffer(wish, collection == "hourlyOffers"));
    return list(collection);
}

Json Operator::setAssetPack(const std::string& version, const std::string& textureSet,
                            const std::filesystem::path& file) {
    const auto size = std::filesystem::file_size(file);
    std::ifstream input(file, std::ios::binary);
    require(input && size > 0, Status::BadRequest, "the file is empty or cannot be read");

    const std::string id = Storage::newId();
    std::string buffer(FILE_PART_BYTES, '\0');
    // The last read usually falls short and fails, yet its bytes still count; the read after it
    // gets none and ends the loop. A file of 300 KiB gives parts 0, 1 and 2 of 128, 128 and 44
    // KiB.
    for (int part = 0; input.read(buffer.data(), std::ssize(buffer)).gcount() > 0; ++part) {
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(input.gcount()));
        // Each part is encoded on its own, and 128 KiB is no multiple of 3, so full parts end in
        // padding: decode them one by one and join the bytes. fileSize is that of the whole file,
        // in every part.
        mStorage.insert("fileParts",
                        {{"_id", id + "-" + std::to_string(part)}, {"fileSize", size}, {"data", toBase64(bytes)}});
    }
    // The version names the new id only after all parts are stored. Its other texture sets keep
    // theirs.
    return mergeInto("assetsVersions", {{"v", version}}, {{textureSet, id}});
}

Json Operator::give(const std::string& player, const std::string& sku, int amount) {
    return gifts::give(mStorage, findAccount(player), sku, amount);
}

void Operator::befriend(const std::string& oneName, const std::string& otherName) {
    // Both names are resolved before either side is recorded.
    const std::string one = textAt(social::userNamed(mStorage, oneName), "_id");
    const std::string other = textAt(social::userNamed(mStorage, otherName), "_id");
    social::recordNaming(mStorage, one, other);
    social::recordNaming(mStorage, other, one);
}

Json Operator::list(const std::string& collection) {
    // The fields are erased from this copy, not from the storage.
    Json records = mStorage.search(collection, {});
    for (Json& record : records) {
        if (collection == accounts::COLLECTION) record["credentials"].erase("open_udid");
        if (collection == social::USERS) record.erase("passwordHash");
    }
    return records;
}

Json Operator::mergeInto(const std::string& collection, const Json& key, const Json& fields) {
    // An _id among the fields would make the update below aim at another record.
    require(fields.is_object() && !fields.contains("_id"), Status::BadRequest, "expected a JSON object without _id");
    std::vector<Condition> conditions;
    for (const auto& [field, value] : key.items()) conditions.push_back({field, value});

    auto record = mStorage.findFirst(collection, conditions);
    if (!record) record = mStorage.insert(collection, key);
    record->update(fields);
    // The key goes in again so that the fields cannot change it: {"platform": "ios"} merged into
    // the android record leaves it android. The merge is shallow, so a nested object is replaced
    // whole.
    record->update(key);
    mStorage.update(collection, *record);
    return *record;
}

Json Operator::findAccount(const std::string& player) {
    // The id is tried first, so it wins over a player who bears the same text as a name.
    if (auto account = mStorage.read(accounts::COLLECTION, player)) return std::move(*account);
    const std::vector<Json> named = mStorage.search(accounts::COLLECTION, {{{"profile.playerName", player}}});
    require(!named.empty(), Status::NotFound, "no such player");
    require(named.size() == 1, Status::Conflict, "several players have that name: give the account id");
    return named.front();
}

}  // namespace brackmoor::server
