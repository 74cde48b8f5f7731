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
/// What an answer hands over at most: the next poll takes the rest at once.
constexpr std::size_t PAGE = 64;
/// What a server that keeps the notices itself keeps for one player at most, far more than a game that polls is sent
/// between two polls; beyond it the oldest are dropped, and the player's next poll is told so.
constexpr std::size_t MOST_KEPT = 1'000;

// Where the database carries notices: how long the listener waits before it looks at its stop token, how often it
// forgets old notices, and how long it waits for a database that it has lost.
constexpr auto LISTEN_TIME = 500ms;
constexpr auto PURGE_EVERY = 10s;
constexpr auto RETRY_AFTER = 1s;
/// A read after an announcement may still find its notices out of reach: the database's list of transactions under way
/// and its list of who runs them are taken a moment apart, and another database's transaction that ended in between is
/// taken for one of ours (see PostgresNotices.cpp). A player who still waits with nothing new found is looked at again,
/// so many times, so far apart; the next look sees that transaction gone.
constexpr int LOOKS_AGAIN = 3;
constexpr auto LOOK_AGAIN_AFTER = 20ms;

/// Made once, at start, since under a flood it is the answer to most polls.
const Response TOO_MANY_WAITING =
    Response::of(Refusal(Status::Unavailable, "the server has too many waiting: poll again later"));

const Response BEYOND_NEWEST = Response::of(
    Refusal(Status::BadRequest, "the cursor is beyond every one that the server has handed out: register again"));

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

// A client that hangs up later, while the server drains, has nobody to tell.
PushHub::~PushHub() {
    const std::scoped_lock lock(mMutex);
    for (auto& [player, mailbox] : mMailboxes) {
        for (const Poll& poll : mailbox.polls) {
            if (const auto hangUp = poll.hangUp.lock()) hangUp->whenHungUp(nullptr);
        }
    }
}

Json PushHub::subscribe(const std::string& player, Storage& storage) {
    const std::int64_t cursor = mListener ? storage.shared()->lastNoticeNumber() : 0;
    const std::scoped_lock lock(mMutex);
    Mailbox& mailbox = mailboxOf(player);
    mailbox.lastSeen = steady_clock::now();
    mailbox.newest = std::max(mailbox.newest, cursor);
    return {{"cursor", mListener ? cursor : mLastNumber}, {"notices", Json::array()}};
}

void PushHub::poll(const std::string& player, std::int64_t cursor, Responder respond, Storage& storage,
                   const std::shared_ptr<HangUp>& hangUp) {
    if (mListener) {
        // Present before it fetches: whatever is announced from then on is fetched for the player by the listener.
        {
            const std::scoped_lock lock(mMutex);
            mailboxOf(player).lastSeen = steady_clock::now();
        }
        fetch(player, storage);
    }

    std::uint64_t id = 0;
    bool reread = false;
    {
        const std::scoped_lock lock(mMutex);
        Mailbox& mailbox = mailboxOf(player);
        mailbox.lastSeen = steady_clock::now();
        if (cursor > (mListener ? mailbox.newest : mLastNumber)) return respond(BEYOND_NEWEST);
        const bool dropped = cursor < (mListener ? mailbox.forgotten : mailbox.lost);
        // From the database, letters that this server has let go of are read again.
        reread = !dropped && mListener && cursor < mailbox.lost;
        if (dropped || (!reread && !mailbox.letters.empty() && mailbox.letters.back().number > cursor))
            return respond(lettersAfter(mailbox, cursor));

        if (!reread && mReleased) return respond(lettersAfter(mailbox, cursor));
        if (!reread) {
            // A player's newest poll takes the place of their oldest, so only a player's first few count against the
            // cap.
            if (mailbox.polls.size() == MAX_POLLS) {
                answerOldestPoll(mailbox);
            } else if (mHeldPolls >= mMaxHeldPolls) {
                return respond(TOO_MANY_WAITING);
            }
            id = ++mLastPollId;
            mailbox.polls.push_back({id, cursor, std::move(respond), mailbox.lastSeen, hangUp});
            ++mHeldPolls;
        }
    }
    if (reread) return answerFromStorage(player, cursor, respond, storage);
    if (!hangUp) return;
    hangUp->whenHungUp([this, player, id] { forgetPoll(player, id); });
    // Answered meanwhile, its hang-up is no longer the hub's business.
    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(player);
    if (found == mMailboxes.end() ||
        std::ranges::none_of(found->second.polls, [&](const Poll& poll) { return poll.id == id; })) {
        hangUp->whenHungUp(nullptr);
    }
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
    if (found == mMailboxes.end()) {
        ++mLastNumber;  // and a player who comes back has lost it
        return;
    }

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
        std::erase_if(mailbox.letters, [&](const Letter& letter) {
            if (now - letter.sent <= ABSENT_AFTER) return false;
            mailbox.lost = std::max(mailbox.lost, letter.number);
            return true;
        });
        entry = now - mailbox.lastSeen > ABSENT_AFTER ? mMailboxes.erase(entry) : std::next(entry);
    }
}

void PushHub::release() {
    const std::scoped_lock lock(mMutex);
    mReleased = true;
    for (auto& [player, mailbox] : mMailboxes) {
        while (!mailbox.polls.empty()) answerOldestPoll(mailbox);
    }
}

PushHub::Mailbox& PushHub::mailboxOf(const std::string& player) {
    const auto [found, isNew] = mMailboxes.try_emplace(player);
    if (isNew && !mListener) found->second.lost = mLastNumber;
    return found->second;
}

Response PushHub::lettersAfter(const Mailbox& mailbox, std::int64_t cursor) const {
    // From the database, only what has been fetched is known to have no gaps below it.
    const std::int64_t through = mListener ? std::max(cursor, mailbox.fetched) : mLastNumber;
    const std::int64_t gone = mListener ? mailbox.forgotten : mailbox.lost;
    if (cursor < gone) {
        return Response::of(Json{{"cursor", std::max(through, gone)}, {"notices", Json::array()}, {"dropped", true}});
    }
    return pageAfter(mailbox.letters, cursor, through);
}

Response PushHub::pageAfter(const std::vector<Letter>& letters, std::int64_t cursor, std::int64_t through) {
    Json notices = Json::array();
    std::int64_t last = cursor;
    for (const Letter& letter : letters) {
        if (letter.number <= cursor) continue;
        // The notices of one transaction share their number, so a page ends only where the number changes.
        if (notices.size() >= PAGE && letter.number != last)
            return Response::of(Json{{"cursor", last}, {"notices", std::move(notices)}});
        notices.push_back(letter.payload);
        last = letter.number;
    }
    return Response::of(Json{{"cursor", std::max(last, through)}, {"notices", std::move(notices)}});
}

void PushHub::answerOldestPoll(Mailbox& mailbox) {
    answerPoll(mailbox, 0);
}

// An answered poll's client may still hang up, after the hub is gone too: it is told to tell nobody.
void PushHub::answerPoll(Mailbox& mailbox, std::size_t index) {
    const Poll& poll = mailbox.polls[index];
    poll.respond(lettersAfter(mailbox, poll.cursor));
    if (const auto hangUp = poll.hangUp.lock()) hangUp->whenHungUp(nullptr);
    mailbox.polls.erase(mailbox.polls.begin() + static_cast<std::ptrdiff_t>(index));
    --mHeldPolls;
}

void PushHub::file(Mailbox& mailbox, std::int64_t number, Json payload) {
    // From the database, the letters are only a copy, and as many as it keeps.
    if (!mListener && mailbox.letters.size() == MOST_KEPT) {
        mailbox.lost = std::max(mailbox.lost, mailbox.letters.front().number);
        mailbox.letters.erase(mailbox.letters.begin());
    }
    mailbox.letters.push_back({number, std::move(payload), steady_clock::now()});
}

void PushHub::forgetPoll(const std::string& player, std::uint64_t id) {
    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(player);
    if (found == mMailboxes.end()) return;
    if (std::erase_if(found->second.polls, [&](const Poll& poll) { return poll.id == id; }) > 0) --mHeldPolls;
}

void PushHub::answerFromStorage(const std::string& player, std::int64_t cursor, const Responder& respond,
                                Storage& storage) {
    FoundNotices found = storage.shared()->noticesFor(player, cursor);
    if (cursor < found.forgotten) {
        return respond(Response::of(Json{
            {"cursor", std::max(found.readThrough, found.forgotten)}, {"notices", Json::array()}, {"dropped", true}}));
    }
    std::vector<Letter> letters;
    letters.reserve(found.notices.size());
    for (auto& [number, payload] : found.notices) letters.push_back({number, std::move(payload), {}});
    respond(pageAfter(letters, cursor, std::max(cursor, found.readThrough)));
}

bool PushHub::fetch(const std::string& player, Storage& storage) {
    std::int64_t fetched = 0;
    {
        const std::scoped_lock lock(mMutex);
        const auto found = mMailboxes.find(player);
        if (found == mMailboxes.end()) return false;
        fetched = found->second.fetched;
    }
    FoundNotices notices = storage.shared()->noticesFor(player, fetched);

    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(player);
    if (found == mMailboxes.end()) return false;
    Mailbox& mailbox = found->second;
    // The notices of one transaction share their number.
    const std::int64_t known = mailbox.fetched;
    bool filed = false;
    for (auto& [number, payload] : notices.notices) {
        if (number <= known) continue;  // fetched meanwhile by another thread
        file(mailbox, number, std::move(payload));
        mailbox.fetched = number;
        filed = true;
    }
    // A player who is sent nothing moves on all the same, and so stays above what the database forgets.
    mailbox.fetched = std::max(mailbox.fetched, notices.readThrough);
    mailbox.newest = std::max(mailbox.newest, notices.newest);
    mailbox.forgotten = std::max(mailbox.forgotten, notices.forgotten);
    // A poll may name a cursor from another server that is beyond what this one has fetched.
    const std::int64_t newest = mailbox.letters.empty() ? 0 : mailbox.letters.back().number;
    for (std::size_t index = 0; index < mailbox.polls.size();) {
        if (mailbox.polls[index].cursor >= newest) {
            ++index;
            continue;
        }
        answerPoll(mailbox, index);
    }
    return !filed && !mailbox.polls.empty();
}

void PushHub::listen(const std::stop_token& stop) {
    auto purged = steady_clock::now();
    // Players whose announced notices the last read did not reach, with the looks that they have left.
    std::unordered_map<std::string, int> lookAgain;
    while (!stop.stop_requested()) {
        try {
            // Only a player with a mailbox here has anything fetched for them.
            auto announced = mListener->shared()->awaitNotices(lookAgain.empty() ? LISTEN_TIME : LOOK_AGAIN_AFTER,
                                                               [this](const std::string& player) {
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
            for (const std::string& player : *announced) {
                if (fetch(player, *mListener)) {
                    lookAgain.insert_or_assign(player, LOOKS_AGAIN);
                } else {
                    lookAgain.erase(player);
                }
            }
            for (auto entry = lookAgain.begin(); entry != lookAgain.end();) {
                const bool isAnnounced = std::ranges::find(*announced, entry->first) != announced->end();
                if (!isAnnounced && (!fetch(entry->first, *mListener) || --entry->second == 0)) {
                    entry = lookAgain.erase(entry);
                } else {
                    ++entry;
                }
            }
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
