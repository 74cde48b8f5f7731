#include "drive/Commands.h"
#include "drive/Monkey.h"
#include "support/OnlineGameTest.h"

namespace brackmoor {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Random input against the real server, from the title screen and from the PvP hub. What it types into the social
/// network's sign-in fails by the dozen, so this server lets the one address of the test fail far more logins than a
/// player's; otherwise it would soon refuse them all, and the game would play on logged out.
class OnlineMonkey : public OnlineGameTest, public testing::WithParamInterface<std::tuple<std::string, int>> {
protected:
    OnlineMonkey() : OnlineGameTest({"--failed-logins", "1000000", "--new-social-users", "1000000"}) {}
};

TEST_P(OnlineMonkey, StaysLoggedInAndRaisesNoError) {
    const auto [start, seed] = GetParam();
    launch({.seed = static_cast<std::uint64_t>(seed)});
    untilLoggedIn();
    if (!start.empty()) drive::runCommand(game(), start);
    drive::runMonkey(game(), 2000);
    settle();

    EXPECT_TRUE(ServerConnection::isOnline());
    const std::string log = mServer.readLog();
    EXPECT_THAT(log, HasSubstr("/social/login 401")) << "the monkey never tried to sign in";
    EXPECT_THAT(log, Not(HasSubstr(" 429 ")));
}

INSTANTIATE_TEST_SUITE_P(Seeds, OnlineMonkey,
                         testing::Values(std::tuple("", 3), std::tuple("", 11), std::tuple("hub", 5)));

}  // namespace
}  // namespace brackmoor
