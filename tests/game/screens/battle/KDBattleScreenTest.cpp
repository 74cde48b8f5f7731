/*
 * Plays battles on the real screen and checks what the player would see: how long banners, deals
 * and fades take, what stays locked and when, and what is left over afterwards. Most tests bring
 * the battle to the owner's moves, cause one event through a tap or a direct call, then let game
 * time pass and compare the state. Waits are chosen to fall just before or after a timer ends, so
 * a change to an animation's length has to be matched here. The last test repeats whole battles
 * and compares the counts of live objects and textures.
 */
#include <cmath>
#include <numbers>

#include "BattleScreenTest.h"
#include "drive/Autoplay.h"
#include "game/controller/social/KDFacebookPlugin.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/board/socket/KDCardSocket.h"
#include "game/view/battle/boosts/BoostItem.h"
#include "game/view/battle/hud/ActionPointsCounter.h"
#include "game/view/battle/hud/KDTurnsCounter.h"
#include "game/view/battle/portrait/KDBattlefieldUserPortrait.h"
#include "game/view/battle/portrait/Likeness.h"
#include "game/view/components/KDImage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Random.h"
#include "platform/tween/Tweens.h"

namespace brackmoor {
namespace {

using testing::ElementsAre;

// Follows two turn banners: one that runs its full time and leads into the deal, and one that is
// cut short by taps. In both cases the state must move on by a single step.
TEST_F(BattleScreenTest, TheBannerAndTheDealEachMoveTheTurnOnOnce) {
    enter();
    const auto isBannerUp = [] {
        return !screen()->getChildren().empty() && screen()->getChildren().back()->getClassName() == "TurnPanel";
    };
    game().until(isBannerUp);
    EXPECT_NEAR(secondsUntilStateChanges(), 1.6, A_FEW_FRAMES);
    ASSERT_EQ(engine()->getPlayersStateId(), BattleEngine::STATE_OWNER_RECEIVING_CARDS_FROM_DECK);
    // The last of the six cards starts after 5 * 0.2 = 1.0 s and flies for 0.3 s, which gives 1.3
    // s.
    EXPECT_NEAR(secondsUntilStateChanges(), 1.3, A_FEW_FRAMES) << "six cards, 0.2 s apart, 0.3 s each";

    ASSERT_EQ(ownerSide()->getPlayableCardsCatalog().size(), 6U);
    // Cards and deck sockets share their slot keys, so each card can be compared with the socket
    // it was dealt to. Equality is exact: a tween that stopped a little short would fail here.
    for (const auto& [slot, card] : ownerSide()->getPlayableCardsCatalog()) {
        const auto socket = screen()->getOwnerSideDeckSocketCatalog().at(slot);
        EXPECT_EQ(card->getX(), socket->getX());
        EXPECT_EQ(card->getY(), socket->getY());
    }

    drive::awaitOwnerMoves(game());
    attack();
    game().until(isBannerUp);
    // Two taps, so that a second one while the banner is already leaving is covered too.
    game().tap(Point{700, 500});
    game().tap(Point{900, 300});
    EXPECT_LT(secondsUntilStateChanges(), 0.6 + A_FEW_FRAMES) << "a tap cuts the banner short";
    // A banner cut at about 0.6 s would have ended by itself at 1.6 s. Waiting until about 1.8 s
    // shows that its old timer does not push the state on a second time.
    game().wait(1.2);
    EXPECT_EQ(engine()->getPlayersStateId(), BattleEngine::STATE_OPPONENT_MOVING_CARDS);
}

// Unlocking gives the attack button back during the owner's moves, but not after the attack,
// although it is still the owner's turn then. Being the owner's turn is therefore not enough to
// enable the button.
TEST_F(BattleScreenTest, AnUnlockOutsideTheMovesLeavesTheAttackButtonOff) {
    enterAndAwaitMoves();
    screen()->lockUI(true);
    EXPECT_FALSE(screen()->getAttackButton()->isEnabled());
    screen()->lockUI(false);
    EXPECT_TRUE(screen()->getAttackButton()->isEnabled());

    attack();
    screen()->lockUI(false);
    ASSERT_TRUE(engine()->isOwnerTurn());
    EXPECT_FALSE(screen()->getAttackButton()->isEnabled());
}

TEST_F(BattleScreenTest, AnAttackWithPointsLeftIsConfirmedAndThenCannotBeDisturbed) {
    enterAndAwaitMoves();
    // The place is kept as a point, so the later taps land there whatever the button's state or
    // whatever covers it.
    const Point button = game().locate("KDAttackButton>KDButton");
    game().tap(button);
    // Closing the popup declines the attack. The three seconds after it are longer than the 1.35 s
    // an accepted attack takes, so an attack that went ahead anyway would show.
    game().tap("PopupActionPointsLeft>close_button_up");
    game().wait(3);
    ASSERT_TRUE(screen()->isLocalPlayerMoving());

    game().tap(button);
    game().tap("TID_GEN_BUTTON_OK");
    // The time is taken from the acceptance, so the 0.8 s wait and the disturbances below count
    // towards the 1.35 s. An unlock or a tap that restarted the delay would make it longer.
    const auto accepted = game().getFrame();
    game().wait(0.8);
    screen()->lockUI(false);
    game().tap(button);
    EXPECT_FALSE(ownerSide()->getPlayableCardsCatalog().at(0)->isTouchable());

    secondsUntilStateChanges();
    EXPECT_NEAR(static_cast<double>(game().getFrame() - accepted) * Runtime::FRAME_SECONDS, 1.35, A_FEW_FRAMES);
    drive::awaitOwnerMoves(game());
    // Turn 2 means that exactly one round has passed, and the empty popup name shows that the
    // extra tap left no second question on the screen.
    EXPECT_EQ(engine()->getCurrentTurnId(), 2);
    EXPECT_EQ(shownPopup(), "");
}

// The surrender question is already open when the win is declared, and it is accepted while the
// winning sweep runs. The move from level_30 to level_31 proves that the win was the result that
// counted.
TEST_F(BattleScreenTest, ASurrenderDuringTheWinningSweepDoesNotCostTheWin) {
    enterAndAwaitMoves();
    game().pressBackKey();
    game().locate("TID_GEN_BUTTON_OK");
    engine()->onBattleOver(true);
    game().tap("TID_GEN_BUTTON_OK");
    game().wait(4);

    EXPECT_EQ(profile()->getCurrentLevelSku(), "level_31");
    EXPECT_TRUE(ownerSide()->getPlayableCardsCatalog().empty());
}

TEST_F(BattleScreenTest, ARetryAfterASurrenderKeepsTheHudAndCostsALife) {
    enterAndAwaitMoves();
    // These are held from the first battle and compared by identity after the retry: the portrait
    // must be the same object, the battlefield socket a new one.
    const auto portrait = screen()->getOwnerPortrait();
    const auto socket = screen()->getOwnerBFSocketCatalog().at(0);
    const int lives = profile()->getLives();

    game().pressBackKey();
    game().tap("TID_GEN_BUTTON_OK");
    EXPECT_NEAR(secondsUntil([] { return engine()->isBattleOver(); }), 0.6, A_FEW_FRAMES);
    game().wait(2);
    InstanceMng::getPopupMng()->closePopupShown();
    game().wait(1);

    screen()->onRetry();
    // The retry's parts add up to 0.5 + 6 * 0.1 + 0.5 = 1.6 s before the engine reports a running
    // battle again.
    EXPECT_NEAR(secondsUntil([] { return !engine()->isBattleOver(); }), 0.5 + 6 * 0.1 + 0.5, A_FEW_FRAMES);
    drive::awaitOwnerMoves(game());
    EXPECT_EQ(screen()->getOwnerPortrait(), portrait);
    // The kept portrait must be bound to the new battle's side. If it still held the old one, it
    // would show figures that no longer change.
    EXPECT_EQ(portrait->getUserBattleInfo(), ownerSide());
    EXPECT_NE(screen()->getOwnerBFSocketCatalog().at(0), socket);
    // Six cards are one fresh hand, so no card of the abandoned battle is left on the stage.
    EXPECT_EQ(drive::findAll<KDCard>().size(), 6U);
    // The surrender and the retry together take one life, not one each.
    EXPECT_EQ(profile()->getLives(), lives - 1);
}

// Plays three turns on each of three levels and looks for shadows two seconds after the moves come
// back. A shadow still visible then belongs to a unit that was raised and never lowered.
TEST_F(BattleScreenTest, UnitsComeDownAgainWhenTheirAttackersHaveFallen) {
    for (const auto* level : {"level_30", "level_40", "level_50"}) {
        enterAndAwaitMoves(level);
        for (int turn = 0; turn < 3; ++turn) {
            drive::autoplayTurn(game());
            drive::awaitOwnerMoves(game());
            // Stops the test if autoplay has ended the battle, since the next turn would then have
            // nothing to play.
            ASSERT_FALSE(engine()->isBattleOver());
            game().wait(2);
            EXPECT_FALSE(isVisible("KDCardShadow")) << level << ", turn " << turn;
        }
    }
}

// The first tap puts one boost_02 in the profile without starting anything; the second uses it up
// and locks the board with the card animations until the exchange is over.
TEST_F(BattleScreenTest, ABoostIsGivenOnTheFirstTapAndRunOnTheSecond) {
    enterAndAwaitMoves();
    const int pile = ownerSide()->getDeckLength();
    const auto firstCard = ownerSide()->getPlayableCardsCatalog().at(0);

    game().tap("BoostItem>boost_2");
    EXPECT_EQ(profile()->getBoostAmount("boost_02"), 1);
    EXPECT_FALSE(screen()->areCardAnimsON());

    game().tap("BoostItem>boost_2");
    EXPECT_TRUE(screen()->areCardAnimsON());
    game().wait(4);
    EXPECT_EQ(profile()->getBoostAmount("boost_02"), 0);
    EXPECT_NE(ownerSide()->getPlayableCardsCatalog().at(0), firstCard);
    EXPECT_EQ(ownerSide()->getPlayableCardsCatalog().size(), 6U);
    // The hand is full again with a different card in slot 0, and the pile is as long as before:
    // as many cards went back as were drawn.
    EXPECT_EQ(ownerSide()->getDeckLength(), pile);
    EXPECT_TRUE(screen()->getAttackButton()->isEnabled());
}

TEST_F(BattleScreenTest, ABoostDoesNotRunDuringTheDeal) {
    enter();
    // The boost is put in the profile directly, so the tap below would be the one that runs it,
    // not the one that gives it.
    profile()->addBoostToCatalog("boost_02", 1);
    // The first card in the catalogue means that the deal has begun and is not yet finished, which
    // is the moment to tap.
    game().until([] { return !ownerSide()->getPlayableCardsCatalog().empty(); });
    game().tap("BoostItem>boost_2");
    drive::awaitOwnerMoves(game());
    EXPECT_EQ(profile()->getBoostAmount("boost_02"), 1);
}

// After its use the fourth item stays untouchable in the next turn, while the profile still holds
// one. A permanent boost is limited by the battle, not by its amount.
TEST_F(BattleScreenTest, APermanentBoostWorksOnceInABattle) {
    enterAndAwaitMoves();
    profile()->addBoostToCatalog("boost_13", 1);
    ownerSide()->setActionPointsLeft(0);
    game().tap("BoostItem>boost_13");
    game().wait(1);
    attack();
    drive::awaitOwnerMoves(game());

    std::vector<bool> touchable;
    for (const auto& item : drive::findAll<BoostItem>()) touchable.push_back(item->isTouchable());
    EXPECT_THAT(touchable, ElementsAre(true, true, true, false));
    EXPECT_EQ(profile()->getBoostAmount("boost_13"), 1);
}

// With 4 points and then 1, the row must show one full crate and three at 0.3. The animation for
// too few points plays on top of this and has to put the same alphas back.
TEST_F(BattleScreenTest, SpentPointsStayInTheRowAsDimmedCrates) {
    enterAndAwaitMoves();
    const auto counter = screen()->getActionPointsCounter(true);
    counter->updateActionPointsLeft(4);
    counter->updateActionPointsLeft(1);
    game().wait(1);
    counter->triggerNotEnoughAPAnim();
    game().wait(3);

    std::vector<double> alphas;
    for (const auto& child : counter->getChildren()) {
        // The crates are picked out by their negative x; the counter's other children are skipped
        // here but still must not be tweening.
        if (child->getX() < 0) alphas.push_back(child->getAlpha());
        EXPECT_FALSE(Tweens::isTweening(child));
    }
    EXPECT_THAT(alphas, testing::Pointwise(testing::DoubleNear(0.001), {ALPHA_SHOWN, 0.3, 0.3, 0.3}));
}

// The flashes start at 0 s and 3 s. At 4.5 s the second is half through, so the picture must still
// be there; at 7.5 s it must be gone. If the first fade hid the picture as it ended, the check at
// 4.5 s would fail.
TEST_F(BattleScreenTest, ABloodFlashDuringAnotherFadesAgainFromFull) {
    enterAndAwaitMoves();
    const auto isBleeding = [] { return isVisible("blood_screen"); };
    screen()->showBloodScreenEffect();
    game().wait(3);
    screen()->showBloodScreenEffect();
    game().wait(1.5);
    EXPECT_TRUE(isBleeding()) << "the first fade is over, the second is not";
    game().wait(3);
    EXPECT_FALSE(isBleeding());
}

TEST_F(BattleScreenTest, CountersRaiseTheAlarmWhenTheyRunLow) {
    enter();
    // The alarm is a tween on the counter's last child, so a change in the order of the children
    // breaks this check.
    const auto alarms = [](KDTurnsCounter& counter, const std::string& amount) {
        counter.updateCounterAmount(amount);
        return Tweens::isTweening(counter.getChildren().back());
    };
    // One counter takes both amounts in turn, so the second call also proves that a running alarm
    // stops. For turns the limit lies between 3 and 4.
    const auto turns = make<KDTurnsCounter>();
    EXPECT_TRUE(alarms(*turns, "3"));
    EXPECT_FALSE(alarms(*turns, "4"));

    // Time has its own limit, somewhere between 9 and 11 seconds, and a missing amount ends the
    // alarm as well.
    const auto time = make<TimeLeftCounter>();
    EXPECT_FALSE(alarms(*time, "11"));
    EXPECT_TRUE(alarms(*time, "09"));
    EXPECT_FALSE(alarms(*time, KDTurnsCounter::NO_AMOUNT));
}

// The id is percent-encoded before it goes into the address: the slash becomes %2F, the question
// mark %3F and the equals sign %3D, while the dots stay. It thus remains one path segment and
// cannot add a query of its own. Without an open session, or with the sample id, there is no
// address at all.
TEST_F(BattleScreenTest, ASocialIdCannotChangeThePictureAddress) {
    struct OpenSession : KDFacebookPlugin {
        bool isSessionOpen() const override { return true; }
    };
    enter();
    profile()->setExtId("../me?x=1");
    EXPECT_EQ(Likeness::ofOwner().pictureUrl, "") << "nobody is logged in";

    InstanceMng::registerFacebookPlugin(make<OpenSession>());
    EXPECT_EQ(Likeness::ofOwner().pictureUrl,
              KDFacebookPlugin::getGraphPrefix() + "..%2Fme%3Fx%3D1/picture?width=78&height=78");
    profile()->setExtId(UserData::SAMPLE_EXT_ID);
    EXPECT_EQ(Likeness::ofOwner().pictureUrl, "");
}

// The personal frame of a portrait, the part that turns.
Ref<DisplayObject> findFrame(const Ref<DisplayObject>& object, const std::string& texture) {
    // The object itself is tried before its children, and the first match in depth-first order
    // wins. Null means that no image uses the texture.
    if (const auto image = as<KDImage>(object); image && image->getTexture()->getName() == texture) return image;
    if (const auto container = as<Sprite>(object)) {
        for (const auto& child : container->getChildren()) {
            if (auto found = findFrame(child, texture)) return found;
        }
    }
    return nullptr;
}

// The remainder brings the difference into the range from -180 to 180 degrees, so passing a full
// circle does no harm: from 6.27 to 0 radians gives about 0.76 degrees, not -359. Turns of more
// than 180 degrees cannot be measured in one go.
double degreesTurned(double fromRadians, double toRadians) {
    return std::remainder(toRadians - fromRadians, 2 * std::numbers::pi) * 180 / std::numbers::pi;
}

TEST_F(BattleScreenTest, AFrameThatStopsTurningRunsDownEvenlyAndAnUnloadSetsItUpright) {
    enterAndAwaitMoves();
    const auto portrait = screen()->getOwnerPortrait();
    const auto frame = findFrame(portrait, profile()->getCurrentPortraitBGImageName(false));
    ASSERT_TRUE(frame);

    double angle = frame->getRotation();
    game().step();
    EXPECT_NEAR(degreesTurned(angle, frame->getRotation()), 0.5, 1e-6) << "the side to move turns at full speed";

    portrait->stopPortraitFrameRotation();
    angle = frame->getRotation();
    game().step(100);
    // Each frame after the stop turns 0.5% of full speed less than the one before. The loss over n
    // frames is 0.005 * n * (n - 1) / 2, so 100 frames turn 0.5 * (100 - 24.75) = 37.625 degrees.
    EXPECT_NEAR(degreesTurned(angle, frame->getRotation()), 0.5 * (100 - 0.005 * 99 * 50), 1e-6);
    game().step(100);
    // The angle is still the one from the stop, so this is the whole way: 0.5 * (200 - 99.5) =
    // 50.25 degrees, with the speed at zero from here on.
    EXPECT_NEAR(degreesTurned(angle, frame->getRotation()), 0.5 * (200 - 0.005 * 199 * 100), 1e-6);
    angle = frame->getRotation();
    game().wait(1);
    EXPECT_EQ(frame->getRotation(), angle) << "at rest";

    portrait->unload();
    EXPECT_EQ(frame->getRotation(), 0);
}

TEST_F(BattleScreenTest, TheShieldCountsItsTurnsBouncesWhenHitAndFadesWhenTheyRunOut) {
    enterAndAwaitMoves();
    const auto portrait = screen()->getOwnerPortrait();
    // Setting zero turns when there was no shield must not start the fade that normally ends one.
    engine()->setTurnsWithoutTakingDamage(0);
    EXPECT_FALSE(isVisible(KDBattlefieldUserPortrait::SHIELD_NAME));
    EXPECT_FALSE(Tweens::isTweening(portrait->getInvulnerableSprite())) << "no shield to fade";

    engine()->setTurnsWithoutTakingDamage(2);
    EXPECT_TRUE(isVisible("SHIELD>2"));
    const auto shield = portrait->getInvulnerableSprite();
    // A bounce takes two seconds, one up by 20 and one down. The second blow comes at the top; if
    // it restarted the bounce, the shield would not be back at this height a second later.
    const double restingY = shield->getY();
    portrait->performInvulnerableAnim();
    game().wait(1);
    EXPECT_NEAR(shield->getY(), restingY - 20, 0.5);
    portrait->performInvulnerableAnim();
    game().wait(1 + A_FEW_FRAMES);
    EXPECT_NEAR(shield->getY(), restingY, 0.5) << "a second blow during the bounce changes nothing";

    engine()->setTurnsWithoutTakingDamage(1);
    EXPECT_TRUE(isVisible("SHIELD>1"));
    engine()->setTurnsWithoutTakingDamage(0);
    portrait->performInvulnerableAnim();
    // The fade lasts about 1.5 s: at 1.4 s the shield is still on the stage, and shortly after 1.5
    // s it has been removed from its parent.
    game().wait(1.4);
    EXPECT_TRUE(shield->getParent());
    EXPECT_NEAR(shield->getY(), restingY, 0.5) << "a fading shield does not bounce";
    game().wait(0.1 + A_FEW_FRAMES);
    EXPECT_FALSE(shield->getParent());
}

// Counts the live objects and textures after each of 20 battles. The first battle may load things
// that stay, so its counts are the base, and any later growth is a leak.
TEST_F(BattleScreenTest, BattlesLeaveNothingBehind) {
    game().step();
    profile()->setMusic(false);
    profile()->set30CardsPopupShown(true);

    std::vector<std::pair<std::size_t, std::size_t>> counts;
    for (int battle = 0; battle < 20; ++battle) {
        enter();
        Random::seed(1);  // the same cards each time: the sound manager keeps every sound that it has played
        drive::awaitOwnerMoves(game());
        attack();
        drive::awaitOwnerMoves(game());
        profile()->playerGainLife(1);
        screen()->showMap();
        game().until("mapScreen");
        // Gives running tweens and timers time to end, since they may still hold objects of the
        // battle just left.
        game().wait(8);
        counts.emplace_back(Object::getLiveCount(), Texture::getLiveCount());
    }
    EXPECT_THAT(counts, testing::Each(counts.front()));
}

}  // namespace
}  // namespace brackmoor
