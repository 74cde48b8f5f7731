#include "game/utils/KDTracker.h"

#include <vector>

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/controller/server/ServerConnection.h"
#include "game/model/rules/DailyRewardDef.h"
#include "platform/core/Strings.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Date.h"

namespace brackmoor::KDTracker {

namespace {

constexpr int GOLD_REWARD = 0;

// Before the start has made the connection to the server there is nowhere to keep a record.
void record(const std::string& category, const std::string& action, const ActionData& data, const Date& time) {
    if (const auto connection = InstanceMng::getServerConnection())
        connection->addUserAction(category, action, data, time);
}

bool isWebAnalyticsOn() {
    return Config::PRODUCTION_BUILD && Main::smTracker;
}

}  // namespace

// An action done while the server cannot tell its time is told with the device's, and waits on the device with the
// other records until the server takes it.
void trackMiscAction(const std::string& category, const std::string& action, const ActionData& data) {
    if (const auto connection = InstanceMng::getServerConnection())
        connection->getRecordTime([category, action, data](const Date& time) { record(category, action, data, time); });
}

void trackDailyRewardClaimed(const DailyRewardDef& reward, const Date& time) {
    ActionData data = {{"index", std::to_string(reward.getDay())}, {"type", std::to_string(reward.getType())}};
    if (reward.getType() == GOLD_REWARD) data["gold"] = std::to_string(reward.getGold());
    record(CATEGORY_DAILY_REWARD, ACTION_CLAIMED, data, time);
}

std::string formatActionData(const ActionData& data) {
    std::vector<std::string> pairs;
    pairs.reserve(data.size());
    for (const auto& [key, value] : data) pairs.push_back(std::string(key).append(":").append(value));
    return join(pairs, ", ");
}

void trackEvent(const std::string& category, const std::string& action, const std::string& label) {
    if (isWebAnalyticsOn()) Main::smTracker->trackEvent(category, action, label);
}

void trackPageView(const std::string& page) {
    if (isWebAnalyticsOn()) Main::smTracker->trackPageView(page);
}

}  // namespace brackmoor::KDTracker
