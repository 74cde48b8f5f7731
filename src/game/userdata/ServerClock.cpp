#include "game/userdata/ServerClock.h"

#include "game/utils/Utils.h"
#include "platform/core/Trace.h"

namespace brackmoor::ServerClock {

bool isAvailable() {
    if (!Utils::smInternetAvailable) return false;
    notBuiltYet("ServerConnection::isLoggedIn");
    return false;
}

void request(const Callback<const Date&>&) {
    notBuiltYet("ServerConnection::getServerTime");
}

}  // namespace brackmoor::ServerClock
