#include "game/userdata/UserDataMngOffline.h"

#include <optional>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/LevelDefMng.h"
#include "game/userdata/ProfileDatabase.h"
#include "platform/core/Strings.h"
#include "platform/core/Trace.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

// Far beyond anything that play can reach, and far enough from overflow for any sum.
constexpr double LARGEST_COUNT = 1e9;
constexpr double LATEST_TIME_MS = 1e15;

/// The stored row. A column that is missing, empty or holds nonsense answers the fallback.
class StoredProfile {
public:
    explicit StoredProfile(const Database::Row& row) {
        for (const auto& [column, value] : row) mValues[toLowerCase(column)] = value;
    }

    std::string text(std::string_view column, const std::string& fallback = {}) const {
        const auto found = mValues.find(toLowerCase(column));
        return found == mValues.end() || found->second.empty() ? fallback : found->second;
    }

    std::vector<std::string> list(std::string_view column) const { return split(text(column), ','); }

    int count(std::string_view column, int fallback) const {
        return static_cast<int>(number(column, LARGEST_COUNT).value_or(fallback));
    }

    std::int64_t time(std::string_view column) const {
        return static_cast<std::int64_t>(number(column, LATEST_TIME_MS).value_or(0));
    }

private:
    std::optional<double> number(std::string_view column, double largest) const {
        const auto value = parseReal(text(column));
        return value && *value >= 0 && *value <= largest ? value : std::nullopt;
    }

    Database::Row mValues;
};

void loadIdentity(UserData& owner, const StoredProfile& stored) {
    owner.setAccountId(stored.text("accountId"));
    owner.setExtId(stored.text("extId"));
    owner.setName(stored.text("playerName", owner.getName()));
    owner.setPhotoUrl(stored.text("url"));
    owner.setAvailablePortraits(stored.list("availablePortraits"));
    owner.setCurrentPortraitSku(stored.text("currentPortraitSku", owner.getCurrentPortraitSku()));
    owner.flagsRead(stored.text("flags"));
    owner.setAssetsVersion(stored.text("assetsVersion"));
}

void loadCards(UserData& owner, const StoredProfile& stored) {
    owner.setCardCollection(stored.list("collection"));
    for (int index = 0; index <= UserData::TUTORIAL_DECK_INDEX; ++index)
        owner.setDeck(stored.list(UserData::getDeckKey(index)), index);
    owner.setDefaultDeckNames();
    owner.setDeckNames(stored.list("deckNames"));

    const auto deckIndex = [&](std::string_view column) {
        const int index = stored.count(column, 0);
        return index <= UserData::TUTORIAL_DECK_INDEX ? index : 0;
    };
    owner.setSelectedDeckIndex(deckIndex("selectedDeckIndex"));
    owner.setSelectedDeckIndexPvP(deckIndex("selectedDeckIndexPvP"));
    owner.setDecksPurchasedAmount(stored.count("decksPurchasedAmount", 0));
}

// A level beyond the campaign is kept, as a longer campaign may have stored it; the map then offers its last level.
void loadCurrentLevel(UserData& owner, const std::string& sku) {
    const int number = LevelDefMng::getLevelIndexByLevelSku(sku);
    const auto levels = InstanceMng::getLevelsDefMng();
    const bool isKnown = number == 1 || levels->getLevelDefByLevelIndex(number - 1);  // also the one after the last
    if (!isKnown) trace("The stored level does not exist: " + sku);
    if (number > 0) owner.setCurrentLevelSku(sku);
}

void loadProgress(UserData& owner, const StoredProfile& stored) {
    loadCurrentLevel(owner, stored.text("currentLevelSku", UserData::FIRST_LEVEL_SKU));
    owner.setHighestMapUnlockedIndex(stored.count("highestMapUnlockedIndex", owner.getHighestMapUnlockedIndex()),
                                     false);
    owner.setComicsRead(stored.text("comicsRead"));
    owner.setGold(stored.count("gold", 0));
    owner.setExp(stored.count("exp", 0));
    owner.setBoostsCatalog(stored.list("boosts"));
    owner.setLives(stored.count("lives", owner.getLives()));
    owner.setLostLifeTimeMS(stored.time("lostLiveTimeMS"));
    owner.setElo(stored.count("elo", owner.getElo()));
    owner.setMatchesLost(stored.count("matchesLost", 0));
    owner.setMatchesWon(stored.count("matchesWon", 0));
    owner.setMatchesPlayed(stored.count("matchesPlayed", 0));
}

/// The game goes on with a profile in memory, which nothing saves, and the player is told why.
Ref<ProfileDatabase> standIn(std::string_view titleId, std::string_view textId, const std::filesystem::path& named,
                             Ref<ProfileDatabase> inMemory = make<ProfileDatabase>()) {
    using TextManager::getText;
    using TextManager::RAW;
    showNativeAlert(getText(titleId, RAW), TextManager::replaceParameters(getText(textId, RAW), {named.string()}),
                    {getText("TID_PROFILE_PLAY_ON", RAW)}, {});
    return inMemory;
}

/// What the file holds, in memory; an empty profile when it holds nothing that can be read.
Ref<ProfileDatabase> copyOf(const std::filesystem::path& file) {
    if (std::error_code unseen; !std::filesystem::exists(file, unseen)) return make<ProfileDatabase>();
    try {
        return make<ProfileDatabase>(file);
    } catch (const std::exception& error) {
        KDDebug::debugTrace("The profile " + file.string() + " cannot be read: " + error.what());
        return make<ProfileDatabase>();
    }
}

// A folder that cannot be written to would fail every save, and could not even take the first copy of the profile.
// Its file, if it has one, is played on from a copy in memory, and left as it is.
Ref<ProfileDatabase> openProfile() {
    const auto& runtime = Runtime::get();
    const auto file = runtime.getStorageFolder() / "profile.db";
    if (!runtime.isStorageWritable())
        return standIn("TID_STORAGE_READ_ONLY_TITLE", "TID_STORAGE_READ_ONLY", runtime.getStorageFolder(),
                       copyOf(file));

    try {
        return make<ProfileDatabase>(file, runtime.getApplicationFolder() / "userdata/profile.db");
    } catch (const std::exception& error) {
        KDDebug::debugTrace("The profile " + file.string() + " cannot be used: " + error.what());
        return standIn("TID_PROFILE_UNREADABLE_TITLE", "TID_PROFILE_UNREADABLE", file);
    }
}

}  // namespace

UserDataMngOffline::UserDataMngOffline() : UserDataMng(openProfile()) {}

Ref<UserData> UserDataMngOffline::load() {
    const StoredProfile stored(getDatabase()->readProfile());
    auto owner = make<UserData>();
    loadIdentity(*owner, stored);
    loadCards(*owner, stored);
    loadProgress(*owner, stored);
    owner->setIsOwner(true);
    return owner;
}

}  // namespace brackmoor
