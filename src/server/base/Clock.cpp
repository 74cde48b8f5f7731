#include "server/base/Clock.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace brackmoor::server {

std::int64_t Clock::nowMs() const {
    using namespace std::chrono;
    if (mFile.empty()) return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();

    std::int64_t time = 0;
    if (std::ifstream file(mFile); !(file >> time)) throw std::runtime_error("no time in " + mFile.string());
    return time;
}

}  // namespace brackmoor::server
