#include "server/service/PushHub.h"

#include <algorithm>

#include <fmt/format.h>

#include "server/base/Clock.h"

namespace brackmoor::server {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr auto HOLD_TIME = 25s;
constexpr auto ABSENT_AFTER = 60s;
constexpr std::size_t MAX_POLLS = 4;
constexpr std::size_t MAX_LETTERS = 64;

// Where the database carries notices: how long the listener waits before it looks at its stop token, how often it
// forgets old notices, and how long it waits for a database that it has lost.
constexpr auto LISTEN_TIME = 500ms;
constexpr auto PURGE_EVERY = 10s;
constexpr auto RETRY_AFTER = 1s;

/// Made once, at start, since under a flood it is the answer to most polls.
const Response TOO_MANY_WAITING =
    Response::of(Refusal(Status::Unavailable, "the server has too many waiting: poll again later"));

}  // namespace

// Numbering from the time keeps the cursors of an earlier run below every new notice.
PushHub::PushHub(std::size_t maxHeldPolls, const std::function<std::unique_ptr<Storage>()>& connect)
    : mLastNumber(Clock().nowMs() * 1000), mMaxHeldPolls(maxHeldPolls) {
    if (!connect) return;
    if (auto listener = connect(); listener->shared()) {
        mListener = std::move(listener);
        mListening = std::jthread([this](const std::stop_token& stop) { listen(stop); });
    }
}

PushHub::~PushHub() = default;

Json PushHub::subscribe(const std::string& player, Storage& storage) {
    const std::int64_t cursor = mListener ? storage.shared()->lastNoticeNumber() : 0;
    const std::scoped_lock lock(mMutex);
    mMailboxes[player].lastSeen = steady_clock::now();
    return {{"cursor", mListener ? cursor : mLastNumber}, {"notices", Json::array()}};
}

void PushHub::poll(const std::string& player, std::int64_t cursor, Responder respond, Storage& storage) {
    if (mListener) {
        // Present before it fetches: whatever is announced from then on is fetched for the player by the listener.
        {
            const std::scoped_lock lock(mMutex);
            mMailboxes[player].lastSeen = steady_clock::now();
        }
        fetch(player, storage);
    }

    const std::scoped_lock lock(mMutex);
    Mailbox& mailbox = mMailboxes[player];
    mailbox.lastSeen = steady_clock::now();
    if (!mailbox.letters.empty() && mailbox.letters.back().number > cursor)
        return respond(lettersAfter(mailbox, cursor));

    // A player's newest poll takes the place of their oldest, so only a player's first few count against the cap.
    if (mailbox.polls.size() == MAX_POLLS) {
        answerOldestPoll(mailbox);
    } else if (mHeldPolls >= mMaxHeldPolls) {
        return respond(TOO_MANY_WAITING);
    }
    mailbox.polls.push_back({cursor, std::move(respond), mailbox.lastSeen});
    ++mHeldPolls;
}

void PushHub::keep(const std::vector<Notice>& notices, Storage& storage) {
    if (!mListener || notices.empty()) return;
    std::vector<std::pair<std::string, Json>> kept;
    kept.reserve(notices.size());
    for (const Notice& notice : notices) kept.emplace_back(notice.recipient, notice.payload);
    storage.shared()->postNotices(kept);
}

void PushHub::send(const Notice& notice) {
    if (mListener) return;  // the database has announced it
    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(notice.recipient);
    if (found == mMailboxes.end()) return;

    Mailbox& mailbox = found->second;
    file(mailbox, ++mLastNumber, notice.payload);
    while (!mailbox.polls.empty()) answerOldestPoll(mailbox);
}

void PushHub::expire() {
    const std::scoped_lock lock(mMutex);
    const Time now = steady_clock::now();
    for (auto entry = mMailboxes.begin(); entry != mMailboxes.end();) {
        Mailbox& mailbox = entry->second;
        while (!mailbox.polls.empty() && now - mailbox.polls.front().started > HOLD_TIME) answerOldestPoll(mailbox);
        std::erase_if(mailbox.letters, [&](const Letter& letter) { return now - letter.sent > ABSENT_AFTER; });
        entry = now - mailbox.lastSeen > ABSENT_AFTER ? mMailboxes.erase(entry) : std::next(entry);
    }
}

Response PushHub::lettersAfter(const Mailbox& mailbox, std::int64_t cursor) const {
    Json notices = Json::array();
    for (const Letter& letter : mailbox.letters) {
        if (letter.number > cursor) notices.push_back(letter.payload);
    }
    // From the database, only what has been fetched is known to have no gaps below it.
    const std::int64_t next = mListener ? std::max(cursor, mailbox.fetched) : mLastNumber;
    return Response::of(Json{{"cursor", next}, {"notices", std::move(notices)}});
}

void PushHub::answerOldestPoll(Mailbox& mailbox) {
    const Poll& poll = mailbox.polls.front();
    poll.respond(lettersAfter(mailbox, poll.cursor));
    mailbox.polls.erase(mailbox.polls.begin());
    --mHeldPolls;
}

void PushHub::file(Mailbox& mailbox, std::int64_t number, Json payload) {
    if (mailbox.letters.size() == MAX_LETTERS) mailbox.letters.erase(mailbox.letters.begin());
    mailbox.letters.push_back({number, std::move(payload), steady_clock::now()});
}

void PushHub::fetch(const std::string& player, Storage& storage) {
    std::int64_t fetched = 0;
    {
        const std::scoped_lock lock(mMutex);
        const auto found = mMailboxes.find(player);
        if (found == mMailboxes.end()) return;
        fetched = found->second.fetched;
    }
    auto notices = storage.shared()->noticesFor(player, fetched);

    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(player);
    if (found == mMailboxes.end()) return;
    Mailbox& mailbox = found->second;
    // The notices of one transaction share their number.
    const std::int64_t known = mailbox.fetched;
    for (auto& [number, payload] : notices) {
        if (number <= known) continue;  // fetched meanwhile by another thread
        file(mailbox, number, std::move(payload));
        mailbox.fetched = number;
    }
    // A poll may name a cursor from another server that is beyond what this one has fetched.
    const std::int64_t newest = mailbox.letters.empty() ? 0 : mailbox.letters.back().number;
    for (std::size_t index = 0; index < mailbox.polls.size();) {
        if (mailbox.polls[index].cursor >= newest) {
            ++index;
            continue;
        }
        mailbox.polls[index].respond(lettersAfter(mailbox, mailbox.polls[index].cursor));
        mailbox.polls.erase(mailbox.polls.begin() + static_cast<std::ptrdiff_t>(index));
        --mHeldPolls;
    }
}

void PushHub::listen(const std::stop_token& stop) {
    auto purged = steady_clock::now();
    while (!stop.stop_requested()) {
        try {
            // Only a player with a mailbox here has anything fetched for them.
            auto announced = mListener->shared()->awaitNotices(LISTEN_TIME, [this](const std::string& player) {
                const std::scoped_lock lock(mMutex);
                return mMailboxes.contains(player);
            });
            if (!announced) {
                // Some may have gone by unheard: everyone who waits looks again.
                const std::scoped_lock lock(mMutex);
                announced.emplace();
                for (const auto& [player, mailbox] : mMailboxes) {
                    if (!mailbox.polls.empty()) announced->push_back(player);
                }
            }
            for (const std::string& player : *announced) fetch(player, *mListener);
            if (steady_clock::now() - purged > PURGE_EVERY) {
                mListener->shared()->purgeNotices();
                purged = steady_clock::now();
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "push notices: {}\n", error.what());
            std::this_thread::sleep_for(RETRY_AFTER);
        }
    }
}

}  // namespace brackmoor::server
