#include "game/controller/server/GiftClaims.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/Files.h"
#include "support/OnlineGameTest.h"
#include "support/ScriptedRelay.h"

namespace brackmoor {
namespace {

using Fate = ScriptedRelay::Fate;

/// The player has two units of a card as a gift. The network carries the first claim to the server and loses its
/// answer, and then fails the next requests for the gifts (the client's own retry of the claim among them) for longer
/// than the game once kept trying.
class GiftClaim : public OnlineGameTest {
protected:
    static constexpr auto CARD = "unit_01";
    static constexpr int FAILURES_AFTER_THE_LOST_ANSWER = 8;

    GiftClaim() {
        mGameServerUrl = mRelay.getUrl();
        game();
        mServer.operate({"gift", owner()->getAccountId(), CARD, "2"});
        mCardsBefore = cardsOwned();
    }

    void loseTheFirstAnswerAndFailAfterIt() {
        mRelay.setRule([failures = 0, lost = false](std::string_view request) mutable {
            if (request.find("/v1/data/gifts") == std::string_view::npos) return Fate::Pass;
            if (!lost && request.starts_with("PUT ")) {
                lost = true;
                return Fate::Lose;
            }
            return lost && failures++ < FAILURES_AFTER_THE_LOST_ANSWER ? Fate::Refuse : Fate::Pass;
        });
    }

    static int cardsOwned() {
        const CardCatalog& cards = owner()->getCardCollection();
        const auto found = cards.find(CARD);
        return found == cards.end() ? 0 : found->second;
    }

    Json unitsLeft() { return stored("gifts").at(0).at("gifts").at(0).at("amount"); }

    ScriptedRelay mRelay{std::stoi(mServer.getUrl().substr(mServer.getUrl().rfind(':') + 1))};
    int mCardsBefore = 0;
};

TEST_F(GiftClaim, AClaimWhoseAnswerIsLostGrantsTheUnitOnce) {
    loseTheFirstAnswerAndFailAfterIt();
    int granted = 0;
    gateway()->useGift(CARD, [&] { ++granted; });
    game().wait(GiftClaims::LONGEST_PAUSE_MS / 1000 * 6);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(unitsLeft(), 1) << "one unit taken";
    EXPECT_GE(mRelay.count("PUT /v1/data/gifts/"), 2) << "the claim was sent again";
}

// The game is closed while the claim waits: the next run finds it carried out, and the player gets the card then.
TEST_F(GiftClaim, AClaimThatOutlivesItsRunIsGrantedInTheNext) {
    const std::filesystem::path file = Runtime::get().getStorageFolder() / "earlier-gift-claims.json";
    loseTheFirstAnswerAndFailAfterIt();
    auto firstRun = make<GiftClaims>(file);
    firstRun->claim(CARD, [] { ADD_FAILURE() << "granted by a run that has ended"; });
    game().wait(1);
    ASSERT_EQ(firstRun->countWaiting(), 1U);
    disposeAll(firstRun);
    ASSERT_EQ(unitsLeft(), 1) << "the claim was carried out";

    mRelay.setRule({});
    auto nextRun = make<GiftClaims>(file);
    nextRun->resume();
    game().until([&] { return nextRun->countWaiting() == 0; }, "the claim settled");
    EXPECT_EQ(cardsOwned(), mCardsBefore + 1);
    EXPECT_EQ(unitsLeft(), 1);
    EXPECT_EQ(Json::parse(readFile(file)), Json::array());
    disposeAll(nextRun);
}

}  // namespace
}  // namespace brackmoor
