// A slow disk for the benchmarks, where none can be had without root: preloaded into a process (and the servers that
// it starts, which inherit its environment), it makes each sync wait as long as a slow disk's would, one at a time as
// on one device, before it syncs for real. What a rented machine's disk often does: 2 to 10 ms a flush, and some tens
// of megabytes a second.
//
//     export BRACKMOOR_SLOW_SYNC_MS=4 BRACKMOOR_SLOW_DISK_MB_S=24
//     LD_PRELOAD=build/bench/slowdisk/libslow-disk.so build/bin/server-bench --writer
//
// At its exit each process that synced adds how many times to the file that BRACKMOOR_SLOW_DISK_COUNTS names, if any.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace {

using SyncFunction = int (*)(int);
using WriteFunction = ssize_t (*)(int, const void*, size_t, off_t);

double setting(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::strtod(text, nullptr) : 0;
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

class SlowDisk {
public:
    ~SlowDisk() {
        const char* counts = std::getenv("BRACKMOOR_SLOW_DISK_COUNTS");
        if (mSyncs == 0 || !counts) return;
        if (std::FILE* file = std::fopen(counts, "a")) {
            std::fprintf(file, "process %d: %ld syncs\n", getpid(), mSyncs.load());
            std::fclose(file);
        }
    }

    void wrote(ssize_t bytes) {
        if (bytes > 0) mUnsynced += bytes;
    }

    /// The device takes one flush at a time: its latency, and the time to write what was written since the last one.
    int sync(SyncFunction real, int file) {
        const std::scoped_lock oneAtATime(mDevice);
        const double seconds = mLatencyMs / 1e3 + (mBytesPerSecond > 0 ? mUnsynced.exchange(0) / mBytesPerSecond : 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        ++mSyncs;
        return real(file);
    }

private:
    const double mLatencyMs = setting("BRACKMOOR_SLOW_SYNC_MS");
    const double mBytesPerSecond = setting("BRACKMOOR_SLOW_DISK_MB_S") * 1e6;
    std::mutex mDevice;
    std::atomic<long> mUnsynced = 0;
    std::atomic<long> mSyncs = 0;
};

SlowDisk& disk() {
    static SlowDisk slow;
    return slow;
}

}  // namespace

extern "C" {

int fsync(int file) {
    static const auto real = next<SyncFunction>("fsync");
    return disk().sync(real, file);
}

int fdatasync(int file) {
    static const auto real = next<SyncFunction>("fdatasync");
    return disk().sync(real, file);
}

ssize_t pwrite(int file, const void* data, size_t size, off_t offset) {
    static const auto real = next<WriteFunction>("pwrite");
    const ssize_t written = real(file, data, size, offset);
    disk().wrote(written);
    return written;
}

ssize_t pwrite64(int file, const void* data, size_t size, off_t offset) {
    static const auto real = next<WriteFunction>("pwrite64");
    const ssize_t written = real(file, data, size, offset);
    disk().wrote(written);
    return written;
}
}
