/*
 * Keeps a list of records in memory and in a file, and sends them to the backend a few at a time.
 * A record is written to the file before its first try and erased only after a success, so
 * whatever has not been confirmed is still there for the next run. The set of keys on their way
 * stops a second request for the same record, and a running retry timer holds back all sending.
 */
#include "game/controller/server/ActivityOutbox.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/config/KDDebug.h"
#include "game/controller/server/BackendRequests.h"
#include "game/controller/server/ServerConnection.h"
#include "game/userdata/UserDataMng.h"

namespace brackmoor {
namespace {

using Json = nlohmann::json;
using JsonFields::textOf;

/// The account of the owner, whose progress the record tells of; empty for one who has never logged in.
std::string ownersAccount() {
    const auto userData = InstanceMng::getUserDataMng();
    return userData ? userData->getOwnerUserData()->getAccountId() : "";
}

// An entry without an account passes too: sendWaiting sends one whose account is empty under
// whoever is logged in.
bool isWholeEntry(const Json& entry) {
    const auto isText = [&](const char* key) { return entry.contains(key) && entry[key].is_string(); };
    return isText("key") && !textOf(entry, "key").empty() && isText("collection") && entry.contains("record") &&
           entry["record"].is_object() && (!entry.contains("account") || isText("account"));
}

}  // namespace

ActivityOutbox::ActivityOutbox(std::filesystem::path file) : mFile(std::move(file)) {
    mWaiting = mFile.read(&isWholeEntry);
    if (mWaiting.size() <= MAX_WAITING) return;
    // With 520 entries read, 20 are erased from the front, where the oldest stand.
    const std::size_t dropped = mWaiting.size() - MAX_WAITING;
    mWaiting.erase(mWaiting.begin(), mWaiting.begin() + static_cast<std::ptrdiff_t>(dropped));
    KDDebug::debugTrace(
        fmt::format("The {} oldest records waiting are dropped, beyond the {} kept", dropped, MAX_WAITING));
    save();
}

void ActivityOutbox::dispose() {
    Timers::clear(mRetry);
    mRetry = 0;
}

void ActivityOutbox::add(const std::string& collection, Json record) {
    // Makes room for one, so the list stays at 500.
    if (mWaiting.size() >= MAX_WAITING) mWaiting.erase(mWaiting.begin());
    // The signature is added at sending, and the record's own fields are laid over it there: a uid
    // or nick left in would win.
    record.erase("uid");
    record.erase("nick");
    mWaiting.push_back(
        {{"key", WaitingFile::newKey()}, {"account", ownersAccount()}, {"collection", collection}, {"record", record}});
    save();
    sendWaiting();
}

void ActivityOutbox::sendWaiting() {
    if (mRetry != 0 || !ServerConnection::isOnline() || ServerConnection::getAccountId().empty()) return;
    const std::string account = ServerConnection::getAccountId();
    for (const Json& waiting : mWaiting) {
        if (mOnTheWay.size() >= MOST_ON_THE_WAY) return;
        const std::string key = textOf(waiting, "key");
        const std::string madeFor = textOf(waiting, "account");
        // Another account's record is passed over and does not hold up those behind it.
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
    if (!success) return pauseAfterFailure();
    mPauseMs = 0;
    const auto sent =
        std::ranges::find_if(mWaiting, [&](const Json& waiting) { return textOf(waiting, "key") == key; });
    // The record may be gone already, if add dropped it as the oldest while it was on its way.
    if (sent != mWaiting.end()) mWaiting.erase(sent);
    save();
    sendWaiting();
}

// A server that is away is sent to when the connection comes back; one that answers but fails, after the pause. The
// records on their way meanwhile may fail too: one pause covers them all.
void ActivityOutbox::pauseAfterFailure() {
    if (mRetry != 0 || !ServerConnection::isOnline()) return;
    // The pauses run 5, 10, 20, 40, 80 and 160 seconds, then 300, since 320 is over the cap.
    mPauseMs = mPauseMs == 0 ? FIRST_PAUSE_MS : std::min(2 * mPauseMs, LONGEST_PAUSE_MS);
    mRetry = Timers::setTimeout(mPauseMs, {this, [this] {
                                               // Cleared first, because sendWaiting returns at once
                                               // while it is set.
                                               mRetry = 0;
                                               sendWaiting();
                                           }});
}

void ActivityOutbox::save() const {
    mFile.write(mWaiting);
}

}  // namespace brackmoor
