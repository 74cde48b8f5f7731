#include "game/controller/social/SocialNotification.h"

#include <utility>

#include "platform/core/Strings.h"

namespace brackmoor {
namespace {

constexpr const char* NO_RECORD_ID = "-1";

}  // namespace

SocialNotification SocialNotification::suggestion(int type, std::string friendId, std::string name, std::string extra) {
    return {NO_RECORD_ID, type, std::move(friendId), std::move(name), "", std::move(extra)};
}

bool SocialNotification::isStored() const {
    return id != NO_RECORD_ID;
}

SocialRequestData SocialRequestData::parse(std::string_view text) {
    constexpr std::string_view TYPE = "type=";
    constexpr std::string_view EXTRA_DATA = "extra_data=";

    SocialRequestData data;
    for (const auto& pair : split(text, '&')) {
        if (pair.starts_with(TYPE)) {
            const auto code = parseInteger(pair.substr(TYPE.size())).value_or(0);
            data.type = std::in_range<int>(code) ? static_cast<int>(code) : 0;
        } else if (pair.starts_with(EXTRA_DATA)) {
            data.extraData = pair.substr(EXTRA_DATA.size());
        }
    }
    return data;
}

std::string SocialRequestData::format(int type) {
    return "type=" + std::to_string(type);
}

}  // namespace brackmoor
