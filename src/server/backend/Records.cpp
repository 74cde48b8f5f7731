#include "server/backend/Records.h"

#include <algorithm>
#include <cctype>

#include "server/backend/Gifts.h"
#include "server/backend/Matches.h"
#include "server/storage/Collections.h"

namespace brackmoor::server::records {
namespace {

/// An addressee reads the records that are sent to them: those whose `destUid` is theirs.
enum class Readers { Nobody, Owner, Addressee, Members, Anyone, AnyoneById };
enum class Removers { Nobody, Owner };

/// Refuses a new record, the call's input, that the caller may not create.
using CreateRule = void (*)(Call&, Storage&);

/// Answers what the stored record becomes through the call's input, or refuses.
using UpdateRule = Json (*)(Call&, Storage&, const Json& stored);

/// One row of the access table. Where there is no rule, players may not do it. What a player may search by is the
/// collection's searchable fields (collections::searchableByPlayers).
struct Access {
    std::string_view collection;
    CreateRule create;
    Readers readers;
    UpdateRule merge = nullptr;
    UpdateRule replace = nullptr;
    Removers removers = Removers::Nobody;
    /// The game keeps such a record until the server has it, and so may send it again: one per player and `key` is
    /// kept.
    bool keyed = false;
};

void requireOwn(const Call& call, const Json& record) {
    require(textAt(record, "uid") == call.caller, Status::Forbidden, "the record is not yours");
}

void createOwn(Call& call, Storage&) {
    requireOwn(call, call.input);
}

// The schema keeps these two unique by a key, which therefore has to be there.
void createNotification(Call& call, Storage&) {
    requireOwn(call, call.input);
    require(valueAt(call.input, "reqId").is_string(), Status::BadRequest, "reqId must be a text");
}

void createHelp(Call& call, Storage&) {
    requireOwn(call, call.input);
    require(valueAt(call.input, "senderFBId").is_string(), Status::BadRequest, "senderFBId must be a text");
}

void createChat(Call& call, Storage& storage) {
    requireOwn(call, call.input);
    matches::admitChat(call, storage);
}

/// The game sends a renamed record back whole, and perhaps stale: only the nick is taken.
Json rename(Call& call, Storage&, const Json& stored) {
    requireOwn(call, stored);
    require(call.input.contains("nick"), Status::Forbidden, "only the nick can be changed");
    Json renamed = stored;
    renamed["nick"] = requireText(call.input, "nick");
    return renamed;
}

/// A key that the game chose once for what it sends, and so may send again; none where the field is missing, as an
/// older game sends.
std::optional<std::string> keyOf(const Call& call, const char* field) {
    constexpr std::size_t MAX_KEY_LENGTH = 64;
    const Json& key = valueAt(call.input, field);
    if (key.is_null()) return std::nullopt;
    const bool isKey = key.is_string() && !key.get_ref<const std::string&>().empty() &&
                       key.get_ref<const std::string&>().size() <= MAX_KEY_LENGTH &&
                       std::ranges::all_of(key.get_ref<const std::string&>(), [](char letter) {
                           return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_';
                       });
    if (!isKey)
        throw Refusal(Status::BadRequest,
                      std::string(field) + " must be a text of up to 64 letters, digits, '-' and '_'");
    return key.get<std::string>();
}

Json takeGift(Call& call, Storage&, const Json& stored) {
    requireOwn(call, stored);
    return gifts::takeOneUnit(stored, valueAt(call.input, "gifts"), keyOf(call, "claim"));
}

const Access* findAccessTo(std::string_view collection) {
    using enum Readers;
    static const std::vector<Access> TABLE = {
        {"matches", matches::admitNew, Members, matches::merge, matches::replace},
        {"chats", createChat, Addressee},
        {"levelsScore", createOwn, Anyone, rename},
        {"notifications", createNotification, Owner, nullptr, nullptr, Removers::Owner},
        {"mapsProgress", createHelp, Owner, nullptr, nullptr, Removers::Owner},
        {"gifts", nullptr, Owner, rename, takeGift},
        {"cardsDeleted", createOwn, Owner, rename, nullptr, Removers::Nobody, true},
        {"uncaughtErrors", createOwn, Owner, rename},
        {"userActions", createOwn, Nobody, nullptr, nullptr, Removers::Nobody, true},
        {"goldPacksPurchased", createOwn, Nobody, nullptr, nullptr, Removers::Nobody, true},
        {"config", nullptr, Anyone},
        {"gameInfo", nullptr, Anyone},
        {"news", nullptr, Anyone},
        {"weeklyOffers", nullptr, Anyone},
        {"hourlyOffers", nullptr, Anyone},
        {"assetsVersions", nullptr, Anyone},
        {"fileParts", nullptr, AnyoneById},
    };
    const auto found = std::ranges::find(TABLE, collection, &Access::collection);
    return found == TABLE.end() ? nullptr : &*found;
}

const Access& accessTo(std::string_view collection) {
    const Access* access = findAccessTo(collection);
    require(access != nullptr, Status::NotFound, "no such collection");
    return *access;
}

const Access& readAccess(const Call& call) {
    const Access& access = accessTo(call.arguments[0]);
    require(access.readers != Readers::Nobody, Status::Forbidden, "these records cannot be read");
    return access;
}

/// The id of a keyed record: the player's and the key, which the game chose once for the record.
std::optional<std::string> keyedId(const Call& call) {
    const auto key = keyOf(call, "key");
    return key ? std::optional(call.caller + "-" + *key) : std::nullopt;
}

Json update(Call& call, Storage& storage, UpdateRule Access::*kind) {
    const Access& access = accessTo(call.arguments[0]);
    const UpdateRule rule = access.*kind;
    require(rule != nullptr, Status::Forbidden, "these records cannot be changed that way");
    auto stored = storage.read(access.collection, call.arguments[1]);
    require(stored.has_value(), Status::NotFound, "no such record");

    Json updated = rule(call, storage, *stored);
    updated["_id"] = call.arguments[1];
    storage.updateLater(access.collection, std::move(updated), call.answerText);
    call.spent.push_back(std::move(*stored));
    return {};
}

}  // namespace

Json create(Call& call, Storage& storage) {
    const Access& access = accessTo(call.arguments[0]);
    require(access.create != nullptr, Status::Forbidden, "only operators create these records");
    const auto keyed = access.keyed ? keyedId(call) : std::nullopt;
    call.input["_id"] = keyed ? *keyed : Storage::newId();
    access.create(call, storage);
    // A repeat is answered with the record as the first one stored it.
    if (keyed) {
        if (auto stored = storage.read(access.collection, *keyed)) return std::move(*stored);
    }
    return storage.insert(access.collection, call.input);  // a copy: after a clash the write runs again
}

// A record is passed on as it was stored: parsing it only to write it out again would be most of a read's work.
Json read(Call& call, Storage& storage) {
    const Access& access = readAccess(call);
    auto record = storage.readText(access.collection, call.arguments[1]);
    if (!record) return {};
    if (access.readers == Readers::Owner) {
        require(textIn(*record, "uid") == call.caller, Status::Forbidden, "the record is not yours");
    }
    if (access.readers == Readers::Addressee) {
        require(textIn(*record, "destUid") == call.caller, Status::Forbidden, "the record is not sent to you");
    }
    if (access.readers == Readers::Members) matches::requireMemberIn(*record, call.caller);
    call.answerText = std::move(*record);
    return {};
}

Json search(Call& call, Storage& storage) {
    const Access& access = readAccess(call);
    require(access.readers != Readers::AnyoneById, Status::Forbidden, "these records cannot be searched");
    Query query = Query::parse(call.input, collections::searchableByPlayers(access.collection));
    if (access.readers == Readers::Owner) query.conditions.push_back({"uid", call.caller});
    if (access.readers == Readers::Addressee) query.conditions.push_back({"destUid", call.caller});

    std::vector<Json> found = access.readers == Readers::Members ? matches::search(storage, query, call.caller)
                                                                 : storage.search(access.collection, query);
    return found.empty() ? Json() : Json(std::move(found));
}

std::optional<RecordKey> named(const Call& call) {
    const Access* access = findAccessTo(call.arguments[0]);
    if (!access || access->readers == Readers::Nobody) return std::nullopt;
    return RecordKey{std::string(access->collection), call.arguments[1]};
}

// Only a record that players may change, so that no request holds up the writes of another collection.
std::optional<RecordKey> changed(const Call& call) {
    const Access* access = findAccessTo(call.arguments[0]);
    if (!access || (!access->merge && !access->replace)) return std::nullopt;
    return RecordKey{std::string(access->collection), call.arguments[1]};
}

Json merge(Call& call, Storage& storage) {
    return update(call, storage, &Access::merge);
}

Json replace(Call& call, Storage& storage) {
    return update(call, storage, &Access::replace);
}

Json remove(Call& call, Storage& storage) {
    const Access& access = accessTo(call.arguments[0]);
    require(access.removers == Removers::Owner, Status::Forbidden, "these records cannot be deleted");
    if (const auto record = storage.read(access.collection, call.arguments[1])) {
        requireOwn(call, *record);
        storage.remove(access.collection, call.arguments[1]);
    }
    return {};
}

}  // namespace brackmoor::server::records
