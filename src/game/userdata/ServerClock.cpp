/*
 * Passes time requests to the server connection while online; otherwise drops them, so the
 * callback is not called.
 */
#include "game/userdata/ServerClock.h"

#include "game/InstanceMng.h"
#include "game/controller/server/ServerConnection.h"

namespace brackmoor::ServerClock {

bool isAvailable() {
    return ServerConnection::isOnline();
}

void request(const Callback<const Date&>& onTime) {
    if (isAvailable()) InstanceMng::getServerConnection()->getServerTime(onTime);
}

}  // namespace brackmoor::ServerClock
