#include "server/base/Clock.h"

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/inotify.h>
#include <unistd.h>

namespace brackmoor::server {

/// The time in a file, kept until the system says that the file changed. The folder is watched rather than the file,
/// since a file that is replaced by a rename is a new file.
class Clock::FileTime {
public:
    explicit FileTime(std::filesystem::path file)
        : mFile(std::move(file)), mName(mFile.filename().string()), mWatch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        constexpr std::uint32_t CHANGES = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_ATTRIB;
        const auto folder = mFile.has_parent_path() ? mFile.parent_path() : std::filesystem::path(".");
        // Without a watch the file is read at every question, which is slower but as right.
        if (mWatch >= 0 && inotify_add_watch(mWatch, folder.c_str(), CHANGES) < 0) closeWatch();
    }

    ~FileTime() { closeWatch(); }
    FileTime(const FileTime&) = delete;
    FileTime& operator=(const FileTime&) = delete;

    std::int64_t nowMs() {
        const std::scoped_lock lock(mMutex);
        if (mWatch < 0 || takeChanges()) mTime.reset();
        if (!mTime) {
            std::int64_t time = 0;
            if (std::ifstream file(mFile); !(file >> time)) throw std::runtime_error("no time in " + mFile.string());
            mTime = time;
        }
        return *mTime;
    }

private:
    /// Whether anything happened to the file since the last call, or too much happened to tell.
    bool takeChanges() const {
        alignas(inotify_event) std::array<char, 4096> events{};
        bool changed = false;
        for (ssize_t length; (length = read(mWatch, events.data(), events.size())) > 0;) {
            for (ssize_t offset = 0; offset < length;) {
                inotify_event event{};
                std::memcpy(&event, events.data() + offset, sizeof event);
                const char* eventName = events.data() + offset + sizeof event;
                changed = changed || (event.mask & IN_Q_OVERFLOW) != 0 ||
                          (event.len > 0 && std::string_view(eventName) == mName);
                offset += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return changed;
    }

    void closeWatch() {
        if (mWatch >= 0) close(mWatch);
        mWatch = -1;
    }

    const std::filesystem::path mFile;
    const std::string mName;
    int mWatch;
    std::mutex mMutex;
    std::optional<std::int64_t> mTime;
};

Clock::Clock(const std::filesystem::path& file) : mFile(file.empty() ? nullptr : std::make_unique<FileTime>(file)) {}

Clock::~Clock() = default;
Clock::Clock(Clock&&) noexcept = default;
Clock& Clock::operator=(Clock&&) noexcept = default;

std::int64_t Clock::nowMs() const {
    using namespace std::chrono;
    if (mFile) return mFile->nowMs();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace brackmoor::server
