#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace brackmoor::server {

/// The time that the server tells players, and by which logins lapse. Safe on any thread.
class Clock {
public:
    /// With no file, the machine's clock. With one, the epoch milliseconds written in it: whoever writes the file
    /// moves the clock. The file is read again only once it has changed.
    explicit Clock(const std::filesystem::path& file = {});
    ~Clock();
    Clock(Clock&&) noexcept;
    Clock& operator=(Clock&&) noexcept;

    std::int64_t nowMs() const;

private:
    class FileTime;

    std::unique_ptr<FileTime> mFile;
};

}  // namespace brackmoor::server
