#pragma once

#include <exception>
#include <vector>

#include "game/controller/server/ServerRecords.h"
#include "platform/core/Object.h"

namespace brackmoor {

/// For as long as it lives, reports every uncaught error to the backend and the session analytics. The player
/// sees nothing. Errors that happen offline wait in memory.
class ErrorReporter : public Object {
public:
    /// Sends the waiting errors if the player is logged in, and forgets them either way.
    void manageOfflineErrors();

protected:
    void init() override;

private:
    void handleGlobalErrors(const std::exception& error);

    std::vector<ErrorReport> mOfflineErrorsCatalog;
};

}  // namespace brackmoor
