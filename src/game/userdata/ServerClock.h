#pragma once

#include "platform/core/Callback.h"
#include "platform/runtime/Date.h"

/// The backend's clock, which rules every wait that a player could otherwise skip by changing the device's.
namespace brackmoor::ServerClock {

/// Online and logged in.
bool isAvailable();

/// A request that fails is never answered.
void request(const Callback<const Date&>& onTime);

}  // namespace brackmoor::ServerClock
