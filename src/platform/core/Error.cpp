#include "platform/core/Error.h"

#include "platform/core/Trace.h"

namespace brackmoor {
namespace {

UncaughtErrorHandler errorHandler;
bool handlingError = false;
int errorCount = 0;

}  // namespace

void fail(const std::string& message) {
    throw Error(message);
}

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler) {
    return std::exchange(errorHandler, std::move(handler));
}

void reportUncaughtError(const std::exception& error) {
    ++errorCount;
    trace(std::string("Uncaught error: ") + error.what());

    // An error in the handler itself is traced, but not handed to it again.
    if (!errorHandler || handlingError) return;
    handlingError = true;
    guarded([&] { errorHandler(error); });
    handlingError = false;
}

int getUncaughtErrorCount() {
    return errorCount;
}

}  // namespace brackmoor
