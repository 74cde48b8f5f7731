#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/base/Json.h"

namespace brackmoor::server {

/// Writes a batch's records out as JSON on a few threads of its own beside the one that asks, which then takes each
/// text in the records' order, writing out itself any that no helper has begun yet. A record takes longer to write out
/// on the thread that commits it than anywhere else: it was parsed on another core, whose cache it has to be fetched
/// from piece by piece. A record whose helper is slow to finish it is written out again by the one that asks.
class RecordWriters {
public:
    explicit RecordWriters(unsigned helpers);
    RecordWriters(const RecordWriters&) = delete;
    RecordWriters& operator=(const RecordWriters&) = delete;
    ~RecordWriters();

    /// Calls `use` with each record's index and text, in order, on the calling thread. What writing a record out
    /// threw is thrown there in its turn. The records are left alone by every helper once this returns.
    void writeOut(const std::vector<const Json*>& records, const std::function<void(std::size_t, std::string&)>& use);

private:
    enum class State { Free, Taken, Done };
    struct Slot {
        std::atomic<State> state = State::Free;
        std::string text;
        std::exception_ptr error;
    };
    struct Batch {
        const std::vector<const Json*>& records;
        std::vector<Slot> slots;
        std::atomic<std::size_t> next = 0;
    };

    /// Writes out the record of the slot unless another thread took it first.
    static bool writeIfFree(Batch& batch, std::size_t index);
    /// Whether the helper that took the slot is done with it before long.
    static bool isDoneSoon(const Slot& slot);
    void help(const std::stop_token& stop);

    std::mutex mMutex;
    std::condition_variable_any mWake;
    std::condition_variable mLeft;
    Batch* mBatch = nullptr;
    unsigned mHelping = 0;               ///< helpers at work on `mBatch`
    std::vector<std::jthread> mThreads;  // last, so that they stop before the rest goes
};

}  // namespace brackmoor::server
