/*
 * Tells backend records from rows the game proposes by a reserved id, and reads and writes the
 * text that an app request carries.
 */
#include "game/controller/social/SocialNotification.h"

#include <utility>

#include "game/controller/social/QueryText.h"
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
    auto pairs = parseQueryText(text);
    // Looking up a missing name adds an empty text, which is no number and so gives 0. A number
    // too large for an int also becomes 0.
    const auto code = parseInteger(pairs["type"]).value_or(0);
    return {.type = std::in_range<int>(code) ? static_cast<int>(code) : 0, .extraData = pairs["extra_data"]};
}

std::string SocialRequestData::format(int type) {
    return "type=" + std::to_string(type);
}

}  // namespace brackmoor
