#include "game/controller/server/BackendRequests.h"

#include <fmt/format.h>

#include "game/config/KDDebug.h"
#include "game/controller/server/ServerConnection.h"
#include "game/utils/Utils.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::BackendRequests {
namespace {

OnResult asList(const OnResult& onFound) {
    return [onFound = onFound.retained()](const Json& found) { onFound(found.is_array() ? found : Json::array()); };
}

}  // namespace

Backend::Answer traced(const std::string& operation, const OnResult& onSuccess, const Callback<>& onFailure) {
    return [operation, succeeded = onSuccess.retained(), failed = onFailure.retained()](bool ok, const Json& result) {
        KDDebug::debugTrace(fmt::format("[{}] - {}", operation, ok ? "ok" : "failed"));
        ok ? succeeded(result) : failed();
    };
}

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
                   const OnResult& onUpdated) {
    Backend::get().replaceRecord(collection, record, traced(operation, onUpdated));
}

void removeRecord(const std::string& operation, const std::string& collection, const std::string& id,
                  const OnResult& onRemoved, const Callback<>& onFailure) {
    Backend::get().deleteRecord(collection, id, traced(operation, onRemoved, onFailure));
}

void searchRecords(const std::string& operation, const std::string& collection, const Search& wanted,
                   const OnResult& onFound, const Callback<>& onFailure) {
    Backend::get().searchRecords(collection, wanted.query, wanted.sort, wanted.limit,
                                 traced(operation, asList(onFound), onFailure));
}

void searchAccounts(const std::string& operation, const Search& wanted, const OnResult& onFound) {
    Backend::get().searchAccounts(wanted.query, wanted.sort, wanted.limit, traced(operation, asList(onFound)));
}

Json ownRecords() {
    return {{"uid", Backend::get().getAccountId()}};
}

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
