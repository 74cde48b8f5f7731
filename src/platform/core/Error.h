#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace brackmoor {

/// A broken invariant or unusable input. It ends the running event, timer or callback; the game goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);

using UncaughtErrorHandler = std::function<void(const std::exception&)>;

/// Sets the one place where uncaught errors end up, and answers the handler that it replaces.
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

/// Traces the error, counts it and hands it to the handler.
void reportUncaughtError(const std::exception& error);

int getUncaughtErrorCount();

/// Runs one event, timer or callback. An error in it is reported and goes no further.
template <class Work>
void guarded(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        reportUncaughtError(error);
    }
}

}  // namespace brackmoor
