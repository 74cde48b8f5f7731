#pragma once

#include <cstdint>
#include <filesystem>

namespace brackmoor::server {

/// The time that the server tells players, and by which logins lapse.
class Clock {
public:
    /// With no file, the machine's clock. With one, the epoch milliseconds written in it, read anew at every call:
    /// whoever writes the file moves the clock.
    explicit Clock(std::filesystem::path file = {}) : mFile(std::move(file)) {}

    std::int64_t nowMs() const;

private:
    std::filesystem::path mFile;
};

}  // namespace brackmoor::server
