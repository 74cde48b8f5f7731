#include <fmt/format.h>

#include "game/controller/server/ActivityOutbox.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "support/OnlineGameTest.h"
#include "support/ScriptedRelay.h"

namespace brackmoor {
namespace {

using Fate = ScriptedRelay::Fate;
using testing::HasSubstr;

int portOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// The game's own outbox records the game's own actions; the records of these tests wait in a file of their own, an
/// earlier run's, and are of recycled cards, which an idle game never makes.
class Outbox : public OnlineGameTest {
protected:
    static constexpr auto SENT = "POST /v1/data/cardsDeleted ";

    Outbox() {
        mGameServerUrl = mRelay.getUrl();
        game();
    }

    ~Outbox() override { disposeAll(mOutbox); }

    std::filesystem::path file() const { return Runtime::get().getStorageFolder() / "earlier-activity.json"; }

    static std::string entry(int number) {
        return Json{{"key", fmt::format("k{}", number)},
                    {"account", ""},
                    {"collection", "cardsDeleted"},
                    {"record", {{"cardsAmount", number}}}}
            .dump();
    }
    /// As an earlier game wrote them: on one line.
    static std::string entries(int count) {
        std::string list = "[";
        for (int number = 0; number < count; ++number) list += (number == 0 ? "" : ",") + entry(number);
        return list + "]";
    }

    /// Takes up what the file holds, as the next run of the game does, and sends it.
    void takeUp(const std::string& content) {
        writeFile(file(), content);
        mOutbox = make<ActivityOutbox>(file());
        mOutbox->sendWaiting();
    }

    std::set<int> storedNumbers() {
        std::set<int> numbers;
        for (const Json& record : stored("cardsDeleted")) numbers.insert(record.at("cardsAmount").get<int>());
        return numbers;
    }

    ScriptedRelay mRelay{portOf(mServer.getUrl())};
    Ref<ActivityOutbox> mOutbox;
};

// Each entry that can be read is sent, whatever is damaged around it; a file that is no list is kept aside before it is
// written over, and the damage is reported.
TEST_F(Outbox, ADamagedEntryOrFileCostsNoOtherRecord) {
    struct Case {
        std::string name, content;
        std::set<int> sent;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"entries that are no records",
         fmt::format(R"([7, {}, {{"key": "k9", "collection": "cardsDeleted", "record": 3}}, "x", {}])", entry(1),
                     entry(2)),
         {1, 2},
         false},
        {"a file cut short", fmt::format("[\n{},\n{},\n{{\"key\": \"k3\", \"coll", entry(4), entry(5)), {4, 5}, true},
        {"a list whole but for one line", fmt::format("[\n{},\n{{\"key\"\n{}\n]\n", entry(6), entry(7)), {6, 7}, true},
        {"garbage", "\x01\x02 not a list", {}, true},
        {"an empty file", "", {}, true},
    };
    for (const Case& damaged : cases) {
        for (const auto& old : listFolder(file().parent_path())) {
            if (old.filename().string().starts_with("earlier-activity")) std::filesystem::remove(old);
        }
        const std::set<int> before = storedNumbers();
        takeUp(damaged.content);
        game().until([&] { return mOutbox->countWaiting() == 0; }, "the records sent");
        std::set<int> sent = storedNumbers();
        for (const int number : before) sent.erase(number);
        EXPECT_EQ(sent, damaged.sent) << damaged.name;
        const std::filesystem::path aside = file().string() + ".damaged-1";
        EXPECT_EQ(std::filesystem::exists(aside), damaged.keptAside) << damaged.name;
        if (damaged.keptAside) {
            EXPECT_EQ(readFile(aside), damaged.content) << damaged.name;
        }
        EXPECT_THAT(game().takeProblems(), testing::Contains(HasSubstr("damaged"))) << damaged.name;
        disposeAll(mOutbox);
    }
}

// No more are taken up from an earlier run than are kept: the newest.
TEST_F(Outbox, WhatIsTakenUpIsCappedAsWhatIsKept) {
    takeUp(entries(ActivityOutbox::MAX_WAITING + 100));
    EXPECT_EQ(mOutbox->countWaiting(), ActivityOutbox::MAX_WAITING);
    game().until([&] { return mOutbox->countWaiting() == 0; }, "the records sent");
    const std::set<int> numbers = storedNumbers();
    EXPECT_EQ(numbers.size(), ActivityOutbox::MAX_WAITING);
    EXPECT_EQ(*numbers.begin(), 100);
}

// A server that fails every record is asked a few at a time, after growing pauses, not for the whole backlog at every
// failure; once it takes them again, all arrive, once each.
TEST_F(Outbox, AFailingServerIsNotSentTheBacklogAgainAndAgain) {
    mRelay.setRule([](std::string_view request) { return request.starts_with(SENT) ? Fate::Refuse : Fate::Pass; });
    takeUp(entries(ActivityOutbox::MAX_WAITING));
    game().wait(130);
    // Pauses of 5, 10, 20, 40 and 80 s: six rounds of at most four.
    EXPECT_LE(mRelay.count(SENT), 6 * static_cast<int>(ActivityOutbox::MOST_ON_THE_WAY));
    EXPECT_EQ(mOutbox->countWaiting(), ActivityOutbox::MAX_WAITING);

    mRelay.setRule({});
    game().until([&] { return mOutbox->countWaiting() == 0; }, "the records sent",
                 ActivityOutbox::LONGEST_PAUSE_MS / 1000 + 10);
    EXPECT_EQ(storedNumbers().size(), ActivityOutbox::MAX_WAITING);
}

}  // namespace
}  // namespace brackmoor
