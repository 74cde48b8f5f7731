#pragma once

#include "server/service/Service.h"

namespace brackmoor::server {

/// Reads the keys from where the game reads them: settings.conf, or the file that BRACKMOOR_SETTINGS names, with
/// BRACKMOOR_API_KEY, BRACKMOOR_API_KEY_DEVELOPMENT and BRACKMOOR_SECRET_KEY overriding it. Throws when there are none.
AppKeys loadAppKeys();

}  // namespace brackmoor::server
