#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"

// Both services write to analytics.log in the storage folder. Nothing leaves the machine, and no key is written.
namespace brackmoor {

/// Page views and events.
class WebAnalytics : public Object {
public:
    /// Throws when the account id is empty.
    explicit WebAnalytics(std::string_view accountId);

    void trackPageView(std::string_view page);
    void trackEvent(std::string_view category, std::string_view action, std::string_view label = {});
};

/// Sessions, with the events and errors in them. Outside a session nothing is recorded.
class SessionAnalytics {
public:
    static bool isSupported();

    /// An empty key starts none.
    static void startSession(std::string_view key);
    static void endSession();

    static void logEvent(std::string_view name);
    static void logError(std::string_view id, std::string_view message);

private:
    static inline bool smInSession = false;
};

}  // namespace brackmoor
