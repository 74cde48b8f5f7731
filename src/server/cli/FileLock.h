#pragma once

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace brackmoor::server {

/// A lock among processes that the system lets go of however its holder ends. It stays with a process that turns into
/// another program, and does not pass to its children.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file) : mDescriptor(open(file.c_str(), O_RDWR | O_CREAT, 0600)) {
        if (mDescriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { close(mDescriptor); }

    void share() { request(F_SETLKW, F_RDLCK); }
    void take() { request(F_SETLKW, F_WRLCK); }
    bool tryTake() { return request(F_SETLK, F_WRLCK); }

private:
    bool request(int command, short type) {
        struct flock wholeFile = {.l_type = type};
        return fcntl(mDescriptor, command, &wholeFile) == 0;
    }

    int mDescriptor;
};

}  // namespace brackmoor::server
