#include "server/service/PushHub.h"

#include "server/base/Clock.h"

namespace brackmoor::server {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

constexpr auto HOLD_TIME = 25s;
constexpr auto ABSENT_AFTER = 60s;
constexpr std::size_t MAX_POLLS = 4;
constexpr std::size_t MAX_LETTERS = 64;

}  // namespace

// Numbering from the time keeps the cursors of an earlier run below every new notice.
PushHub::PushHub(std::size_t maxHeldPolls) : mLastNumber(Clock().nowMs() * 1000), mMaxHeldPolls(maxHeldPolls) {}

Json PushHub::subscribe(const std::string& player) {
    const std::scoped_lock lock(mMutex);
    mMailboxes[player].lastSeen = steady_clock::now();
    return {{"cursor", mLastNumber}, {"notices", Json::array()}};
}

void PushHub::poll(const std::string& player, std::int64_t cursor, Responder respond) {
    const std::scoped_lock lock(mMutex);
    Mailbox& mailbox = mMailboxes[player];
    mailbox.lastSeen = steady_clock::now();
    if (!mailbox.letters.empty() && mailbox.letters.back().number > cursor)
        return respond(lettersAfter(mailbox, cursor));

    // A player's newest poll takes the place of their oldest, so only a player's first few count against the cap.
    if (mailbox.polls.size() == MAX_POLLS) {
        answerOldestPoll(mailbox);
    } else if (mHeldPolls >= mMaxHeldPolls) {
        return respond(Response::of(Refusal(Status::Unavailable, "the server has too many waiting: poll again later")));
    }
    mailbox.polls.push_back({cursor, std::move(respond), mailbox.lastSeen});
    ++mHeldPolls;
}

void PushHub::send(const Notice& notice) {
    const std::scoped_lock lock(mMutex);
    const auto found = mMailboxes.find(notice.recipient);
    if (found == mMailboxes.end()) return;

    Mailbox& mailbox = found->second;
    if (mailbox.letters.size() == MAX_LETTERS) mailbox.letters.erase(mailbox.letters.begin());
    mailbox.letters.push_back({++mLastNumber, notice.payload, steady_clock::now()});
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
    return Response::of(Json{{"cursor", mLastNumber}, {"notices", std::move(notices)}});
}

void PushHub::answerOldestPoll(Mailbox& mailbox) {
    const Poll& poll = mailbox.polls.front();
    poll.respond(lettersAfter(mailbox, poll.cursor));
    mailbox.polls.erase(mailbox.polls.begin());
    --mHeldPolls;
}

}  // namespace brackmoor::server
