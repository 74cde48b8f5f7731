/*
 * Wraps the backend client's calls so that each answer is traced and then handed to a success or a
 * failure callback. The simple requests pass straight through; the searches check their limit
 * first and turn their answer into a list. The searches for everything split a long `$in` list
 * into parts, page through each part on its own, and collect the records in one shared Gathering,
 * which answers once for them all.
 */
#include "game/controller/server/BackendRequests.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/config/KDDebug.h"
#include "game/controller/server/ServerConnection.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::BackendRequests {
namespace {

// A search that finds nothing may answer null; callers get an empty array instead and can loop
// over it unchecked.
OnResult asList(const OnResult& onFound) {
    return [onFound = onFound.retained()](const Json& found) { onFound(found.is_array() ? found : Json::array()); };
}

// The server takes lists of up to 1000, but a page of records for each of that many players would be a long answer.
constexpr std::size_t MAX_LIST_PART = 100;
constexpr int MAX_LIMIT = 1000;

using Ask = std::function<void(const Search& part, int skip, const Backend::Answer& onPage)>;

/// The pages of a search's parts, as they come.
struct Gathering {
    // Holds the records of all parts in the order in which their pages arrive, so parts can be
    // mixed.
    Json found = Json::array();
    // Counts the parts whose last page has not come; the answer goes out when it reaches zero.
    std::size_t partsLeft = 0;
    bool failed = false;
    OnResult onFound;
    Callback<> onFailure;
};

// Paging relies on this range. With a limit of 0 an empty page would count as full and be asked
// for again without end; above 1000 the server's longest page would look like the last one.
void requireLimit(const Search& wanted) {
    if (wanted.limit < 1 || wanted.limit > MAX_LIMIT) throw std::invalid_argument("a search names 1 to 1000 records");
}

/// A full page means that there may be more.
void askFrom(const std::shared_ptr<Gathering>& gathering, const std::string& operation, const Ask& ask,
             const Search& part, int skip) {
    // Captures by value, since the answer can come after this call has returned; the shared
    // Gathering lives until the last callback holding it is gone.
    const OnResult onPage = [=](const Json& page) {
        // Once a part has failed, pages still arriving are dropped and no further ones are asked
        // for.
        if (gathering->failed) return;
        const Json records = page.is_array() ? page : Json::array();  // finding nothing answers null
        gathering->found.insert(gathering->found.end(), records.begin(), records.end());
        // With a limit of 100 and 250 matches, the skips are 0, 100 and 200, and the page of 50
        // ends the part. With exactly 200 matches a third, empty page ends it.
        if (std::ssize(records) == part.limit) return askFrom(gathering, operation, ask, part, skip + part.limit);
        if (--gathering->partsLeft == 0) gathering->onFound(gathering->found);
    };
    const Callback<> onFailure = [gathering] {
        // Several parts can fail, but only the first failure is reported.
        if (!std::exchange(gathering->failed, true)) gathering->onFailure();
    };
    ask(part, skip, traced(operation, onPage, onFailure));
}

/// The search once for each part of its first `$in` list that is too long.
std::vector<Search> inParts(const Search& wanted) {
    for (const auto& [field, test] : wanted.query.items()) {
        const auto list = test.is_object() ? test.find("$in") : test.end();
        // Lists of up to 100 values stay whole, and the loop goes on to the next field.
        if (list == test.end() || !list->is_array() || list->size() <= MAX_LIST_PART) continue;
        std::vector<Search> parts;
        // A list of 250 values gives three parts, with the values 0 to 99, 100 to 199 and 200 to
        // 249. Each part keeps the other conditions, the sort and the limit of the whole search. A
        // value that stands twice in the list can fall into two parts, and its records are then
        // found twice.
        for (std::size_t start = 0; start < list->size(); start += MAX_LIST_PART) {
            const std::size_t end = std::min(start + MAX_LIST_PART, list->size());
            Search part = wanted;
            part.query[field]["$in"] = Json(list->begin() + static_cast<std::ptrdiff_t>(start),
                                            list->begin() + static_cast<std::ptrdiff_t>(end));
            parts.push_back(std::move(part));
        }
        return parts;
    }
    // A search that needs no splitting is its own single part, so there is always at least one to
    // wait for.
    return {wanted};
}

void gatherAll(const std::string& operation, const Search& wanted, const Ask& ask, const OnResult& onFound,
               const Callback<>& onFailure) {
    requireLimit(wanted);
    const std::vector<Search> parts = inParts(wanted);
    // The number of parts is set before the first request, so an early answer cannot bring the
    // count to zero while others are still to be asked.
    const auto gathering = std::make_shared<Gathering>(
        Gathering{.partsLeft = parts.size(), .onFound = onFound.retained(), .onFailure = onFailure.retained()});
    for (const Search& part : parts) askFrom(gathering, operation, ask, part, 0);
}

}  // namespace

// The returned answer can be called long after the caller's callbacks have gone out of scope, so
// it holds retained copies of them.
Backend::Answer traced(const std::string& operation, const OnResult& onSuccess, const Callback<>& onFailure) {
    return [operation, succeeded = onSuccess.retained(), failed = onFailure.retained()](bool ok, const Json& result) {
        KDDebug::debugTrace(fmt::format("[{}] - {}", operation, ok ? "ok" : "failed"));
        ok ? succeeded(result) : failed();
    };
}

// Takes no failure callback: a failure shows only in the trace.
void createRecord(const std::string& operation, const std::string& collection, const Json& record,
                  const OnResult& onCreated) {
    Backend::get().createRecord(collection, record, traced(operation, onCreated));
}

void readRecord(const std::string& operation, const std::string& collection, const std::string& id,
                const OnResult& onRecord, const Callback<>& onFailure) {
    Backend::get().readRecord(collection, id, traced(operation, onRecord, onFailure));
}

void mergeRecord(const std::string& operation, const std::string& collection, const Json& record,
                 const OnResult& onUpdated) {
    Backend::get().mergeRecord(collection, record, traced(operation, onUpdated));
}

void replaceRecord(const std::string& operation, const std::string& collection, const Json& record,
                   const OnResult& onUpdated, const Callback<>& onFailure) {
    Backend::get().replaceRecord(collection, record, traced(operation, onUpdated, onFailure));
}

void removeRecord(const std::string& operation, const std::string& collection, const std::string& id,
                  const OnResult& onRemoved, const Callback<>& onFailure) {
    Backend::get().deleteRecord(collection, id, traced(operation, onRemoved, onFailure));
}

void searchRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                   const OnResult& onFound, const Callback<>& onFailure) {
    // The limit is checked before anything is sent, and a bad one throws to the caller instead of
    // reaching the failure callback.
    requireLimit(wanted);
    // Asks for one page from the start, so matches beyond the limit are left out without notice.
    Backend::get().searchRecords(collection, wanted.query, wanted.sort, wanted.limit, 0,
                                 traced(operation, asList(onFound), onFailure));
}

void searchAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound) {
    requireLimit(wanted);
    Backend::get().searchAccounts(wanted.query, wanted.sort, wanted.limit, 0, traced(operation, asList(onFound)));
}

void searchAllRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                      const OnResult& onFound, const Callback<>& onFailure) {
    gatherAll(
        operation, wanted,
        [collection](const Search& part, int skip, const Backend::Answer& onPage) {
            Backend::get().searchRecords(collection, part.query, part.sort, part.limit, skip, onPage);
        },
        onFound, onFailure);
}

void searchAllAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound,
                       const Callback<>& onFailure) {
    gatherAll(
        operation, wanted,
        [](const Search& part, int skip, const Backend::Answer& onPage) {
            Backend::get().searchAccounts(part.query, part.sort, part.limit, skip, onPage);
        },
        onFound, onFailure);
}

Json ownRecords() {
    return {{"uid", Backend::get().getAccountId()}};
}

// Reads the account and the profile at the moment of the call, so a record that is kept for later
// should be signed when it is sent.
Json signedRecord() {
    auto& backend = Backend::get();
    return {{"uid", backend.getAccountId()}, {"nick", JsonFields::textOf(backend.getProfile(), "playerName")}};
}

Json stampedRecord(const char* versionKey) {
    Json record = signedRecord();
    record["os"] = Runtime::getDevice().getOS();
    record["platform"] = ServerConnection::getPlatformId();
    record[versionKey] = Utils::getAppVersion();
    return record;
}

}  // namespace brackmoor::BackendRequests
