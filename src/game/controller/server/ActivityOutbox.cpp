#include "game/controller/server/ActivityOutbox.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/userdata/UserDataMng.h"
#include "platform/storage/Files.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using JsonFields::textOf;

/// Random beyond any chance of meeting another of the player's: the game's own dice may be seeded alike on every run.
std::string newKey() {
    std::random_device source;
    std::string key;
    for (int part = 0; part < 4; ++part) key += fmt::format("{:08x}", source());
    return key;
}

/// The account of the owner, whose progress the record tells of; empty for one who has never logged in.
std::string ownersAccount() {
    const auto userData = InstanceMng::getUserDataMng();
    return userData ? userData->getOwnerUserData()->getAccountId() : "";
}

}  // namespace

ActivityOutbox::ActivityOutbox(std::filesystem::path file) : mFile(std::move(file)) {
    if (mFile.empty() || !std::filesystem::exists(mFile)) return;
    try {
        const Json kept = Json::parse(readFile(mFile));
        if (kept.is_array()) mWaiting = kept;
    } catch (const std::exception& error) {
        KDDebug::debugTrace("The records waiting in " + mFile.string() + " cannot be read: " + error.what());
    }
}

void ActivityOutbox::dispose() {
    Timers::clear(mRetry);
    mRetry = 0;
}

void ActivityOutbox::add(const std::string& collection, Json record) {
    if (mWaiting.size() >= MAX_WAITING) mWaiting.erase(mWaiting.begin());
    record.erase("uid");
    record.erase("nick");
    mWaiting.push_back(
        {{"key", newKey()}, {"account", ownersAccount()}, {"collection", collection}, {"record", record}});
    save();
    sendWaiting();
}

void ActivityOutbox::sendWaiting() {
    if (!ServerConnection::isOnline() || ServerConnection::getAccountId().empty()) return;
    const std::string account = ServerConnection::getAccountId();
    for (const Json& waiting : mWaiting) {
        const std::string key = textOf(waiting, "key");
        const std::string madeFor = textOf(waiting, "account");
        if (mOnTheWay.contains(key) || (!madeFor.empty() && madeFor != account)) continue;
        Json record = BackendRequests::signedRecord();
        record.update(waiting.value("record", Json::object()));
        record["key"] = key;
        mOnTheWay.insert(key);
        Backend::get().createRecord(textOf(waiting, "collection"), record,
                                    {this, [this, key](bool success, const Json&) { onSent(key, success); }});
    }
}

void ActivityOutbox::onSent(const std::string& key, bool success) {
    mOnTheWay.erase(key);
    if (!success) return fallBehind();
    const auto sent =
        std::ranges::find_if(mWaiting, [&](const Json& waiting) { return textOf(waiting, "key") == key; });
    if (sent != mWaiting.end()) mWaiting.erase(sent);
    save();
}

// A server that is away is sent to when the connection comes back; one that answers but fails, a while later.
void ActivityOutbox::fallBehind() {
    if (mRetry != 0 || !ServerConnection::isOnline()) return;
    mRetry = Timers::setTimeout(RETRY_MS, {this, [this] {
                                               mRetry = 0;
                                               sendWaiting();
                                           }});
}

// A storage that cannot be written to keeps them for this run.
void ActivityOutbox::save() const {
    if (mFile.empty()) return;
    try {
        writeFile(mFile, mWaiting.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (const std::exception& error) {
        KDDebug::debugTrace("The records waiting cannot be kept in " + mFile.string() + ": " + error.what());
    }
}

}  // namespace brackmoor
