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

struct Search {
    Json query = Json::object();
    std::string sort{};
    int limit = 0;
};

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
                   const OnResult& onUpdated = {});
void removeRecord(const std::string& operation, const std::string& collection, const std::string& id,
                  const OnResult& onRemoved = {}, const Callback<>& onFailure = {});

// What is found is always a list, and may be an empty one.
void searchRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                   const OnResult& onFound, const Callback<>& onFailure = {});
void searchAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound);

/// A query for the records of the logged-in account.
Json ownRecords();

/// The start of a record that says who wrote it: `uid` and `nick`.
Json signedRecord();
/// Likewise, with `os`, `platform` and the app's version under `versionKey`.
Json stampedRecord(const char* versionKey = "v");

}  // namespace brackmoor::BackendRequests
