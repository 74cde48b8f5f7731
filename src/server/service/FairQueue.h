#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace brackmoor::server {

/// Jobs that wait their turn by who sent them, for a lane of costly ones: each sender's wait in a line of their own,
/// oldest first, and the lines take turns, a job each, so that one who sends many waits behind their own jobs, not
/// everybody else behind them. `senderOf(job)` names the sender. The lane that holds it locks it.
template <class Job, auto senderOf>
class FairQueue {
public:
    using value_type = Job;

    bool empty() const { return mSize == 0; }
    std::size_t size() const { return mSize; }

    void push_back(Job job) {
        std::string sender = senderOf(job);
        std::deque<Job>& line = mLines[sender];
        if (line.empty()) mTurns.push_back(std::move(sender));
        line.push_back(std::move(job));
        ++mSize;
    }

    /// The oldest job of the sender whose turn it is.
    Job& front() { return mLines.find(mTurns.front())->second.front(); }

    /// Then it is the next sender's turn, and this one's next job waits for everybody else's.
    void pop_front() {
        const auto line = mLines.find(mTurns.front());
        line->second.pop_front();
        --mSize;
        std::string sender = std::move(mTurns.front());
        mTurns.pop_front();
        if (line->second.empty()) {
            mLines.erase(line);
        } else {
            mTurns.push_back(std::move(sender));
        }
    }

    /// For a queue that is full: takes out the newest job of the sender with the most waiting, where that is more than
    /// the sender of `job` has, and answers it, so that `job` can take its place; otherwise nothing.
    std::optional<Job> makeRoomFor(const Job& job) {
        const auto own = mLines.find(senderOf(job));
        const std::size_t owned = own == mLines.end() ? 0 : own->second.size();
        const auto most = std::ranges::max_element(mLines, {}, [](const auto& entry) { return entry.second.size(); });
        if (most == mLines.end() || most->second.size() <= owned) return std::nullopt;
        std::optional<Job> displaced(std::in_place, std::move(most->second.back()));
        most->second.pop_back();
        --mSize;
        if (most->second.empty()) {
            std::erase(mTurns, most->first);
            mLines.erase(most);
        }
        return displaced;
    }

private:
    std::unordered_map<std::string, std::deque<Job>> mLines;
    std::deque<std::string> mTurns;  ///< the senders who have jobs waiting, whose turn it is first
    std::size_t mSize = 0;
};

}  // namespace brackmoor::server
