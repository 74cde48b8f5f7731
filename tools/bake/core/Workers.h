#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace brackmoor::bake {

using Jobs = std::vector<std::function<void()>>;

/// Runs independent jobs on several threads and reports how far they have got.
class Workers {
public:
    Workers(int threads, std::ostream& progress) : mThreads(threads), mProgress(progress) {}

    /// Returns when all jobs are done. After a job has thrown no other is started, and the exception is thrown on.
    void run(std::string_view activity, const Jobs& jobs) const;

private:
    int mThreads;
    std::ostream& mProgress;
};

}  // namespace brackmoor::bake
