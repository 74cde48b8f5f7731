#include "game/controller/server/ServerRecords.h"

#include "game/utils/Utils.h"
#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

/// Without zeros at the end, so that 1.2 and 1.2.0 are the same.
std::vector<std::int64_t> partsOf(std::string_view version) {
    std::vector<std::int64_t> parts;
    for (const auto& part : split(version, '.')) parts.push_back(parseInteger(part).value_or(0));
    while (!parts.empty() && parts.back() == 0) parts.pop_back();
    return parts;
}

}  // namespace

bool isVersionOlder(std::string_view version, std::string_view than) {
    return partsOf(version) < partsOf(than);
}

bool GameInfo::isAppOutdated() const {
    return isVersionOlder(Utils::getAppVersion(), version);
}

}  // namespace brackmoor
