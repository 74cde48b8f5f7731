#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/controller/server/JsonFields.h"
#include "platform/backend/Backend.h"

/// The steps that all of the gateway's requests share. `operation` names the request in the trace, which gets its
/// outcome and nothing of its content. Only a success reaches the first callback.
namespace brackmoor::BackendRequests {

using Json = nlohmann::json;
using OnResult = Callback<const Json&>;

/// Every search names how many records it needs. The server answers at most 1000 at a time, so a search that may find
/// more pages through them.
struct Search {
    Json query = Json::object();
    std::string sort{};
    int limit = 0;
};

/// For a search whose first record is all that counts.
constexpr int FIRST_ONLY = 1;
/// The records that one request brings, when a search pages through all.
constexpr int PAGE_SIZE = 100;

/// An answer for the backend client that traces the outcome and then calls one of the two.
Backend::Answer traced(const std::string& operation, const OnResult& onSuccess = {}, const Callback<>& onFailure = {});

void createRecord(const std::string& operation, const std::string& collection, const Json& record,
                  const OnResult& onCreated = {});
/// The record is null when there is none of that id.
void readRecord(const std::string& operation, const std::string& collection, const std::string& id,
                const OnResult& onRecord, const Callback<>& onFailure = {});
/// `record` carries its "_id". Merging keeps the stored record's other fields; replacing drops them.
void mergeRecord(const std::string& operation, const std::string& collection, const Json& record,
                 const OnResult& onUpdated = {});
void replaceRecord(const std::string& operation, const std::string& collection, const Json& record,
                   const OnResult& onUpdated = {}, const Callback<>& onFailure = {});
void removeRecord(const std::string& operation, const std::string& collection, const std::string& id,
                  const OnResult& onRemoved = {}, const Callback<>& onFailure = {});

// What is found is always a list, and may be an empty one.
void searchRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                   const OnResult& onFound, const Callback<>& onFailure = {});
void searchAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound);

/// Every record that meets the search, asked for `wanted.limit` at a time, and an `$in` list that is too long for one
/// request in parts. The answer comes once all of it has come; the failure of any part is the failure of the whole.
/// A sorted search keeps its order, unless it had to be asked in parts.
void searchAllRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                      const OnResult& onFound, const Callback<>& onFailure = {});
void searchAllAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound,
                       const Callback<>& onFailure = {});

/// A query for the records of the logged-in account.
Json ownRecords();

/// The start of a record that says who wrote it: `uid` and `nick`.
Json signedRecord();
/// Likewise, with `os`, `platform` and the app's version under `versionKey`.
Json stampedRecord(const char* versionKey = "v");

}  // namespace brackmoor::BackendRequests
