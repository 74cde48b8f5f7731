// Main: the hand-over between the game on the device and the backend.

#include "game/InstanceMng.h"
#include "game/Main.h"
#include "game/config/Config.h"
#include "game/screens/Screen.h"
#include "game/utils/Utils.h"
#include "game/view/components/LogPanel.h"
#include "platform/backend/Backend.h"
#include "platform/core/Error.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {

void Main::initializeServer() {
    const BackendConfig config{.apiKey = getApiKey(Config::PRODUCTION_BUILD),
                               .secret = getSecretKey(),
                               .address = Runtime::get().getSettings().get("api_address")};
    if (config.apiKey.empty() || config.secret.empty()) fail("Api key or secret key are empty.");
    Backend::start(config);
}

void Main::onConnectionOK() {
    Utils::smInternetAvailable = true;
    // The login, or for a user who is logged in the version check and a save.
    notBuiltYet("ServerConnection::loginUser");
    checkGameVersion();
}

void Main::onConnectionNotOK() {
    Utils::smInternetAvailable = false;
    checkGameVersion();
}

void Main::checkGameVersion() {
    // For a user who is logged in, its answer or a time-out decides instead.
    if (Utils::smInternetAvailable) notBuiltYet("ServerConnection::getGameInfo");

    smGamePlayable = true;
    if (const auto screen = InstanceMng::getCurrentScreen()) screen->onConnectionChange();
    if (const auto log = InstanceMng::getLogPanel()) log->removeLog();
}

}  // namespace brackmoor
