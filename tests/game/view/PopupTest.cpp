/*
 * Opens, closes, hides and cancels popups on the title screen and checks which one is on show
 * after each step. The test manager installed by setup asks for a popup and hands over a callback
 * that repeats the same request, so a refused opening can be replayed later. Tests then read the
 * result as the text of the popup on show, after a wait long enough for slides and replays to end.
 */
#include <functional>
#include <utility>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Navigation.h"
#include "game/screens/Screen.h"
#include "game/view/popups/PopupStandard.h"
#include "platform/tween/Tweens.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

// Makes the inherited text readable, so that a popup can be told from the others by its message.
class Notice : public PopupStandard {
public:
    const std::string& getText() const { return mText; }
};

// Uses a background that the title screen does not hold, so opening this kind brings in a texture
// whose release can be checked afterwards.
class LoadedNotice : public Notice {
    std::string getBackgroundName() const override { return "popup_social"; }
};

struct NoticeMng : KDPopupMng {
    template <class Kind = Notice>
    void open(const std::string& text) {
        // A null popup means the opening was refused; nothing more is done here, because the
        // callback holds this same call, with the same kind and text, for the manager to run
        // later.
        if (const auto popup = getPopup<Kind>(text.c_str(), {this, &NoticeMng::open<Kind>, text})) {
            popup->setMainFieldText(text);
            popup->openPopup();
        }
    }
};

struct PopupTest : GameTest {
    void SetUp() override {
        game().wait(1);
        InstanceMng::registerPopupMng(popups);
    }

    // The wait of 1.5 seconds covers a closing slide and the opening that follows it. With no
    // popup up, or one that is not a Notice, the answer is "nothing".
    std::string shown() {
        game().wait(1.5);
        const auto notice = as<Notice>(popups->getPopupShown());
        return notice ? notice->getText() : "nothing";
    }

    std::string acceptAndSeeNext() {
        popups->closePopupShown();
        return shown();
    }

    Ref<NoticeMng> popups = make<NoticeMng>();
};

TEST_F(PopupTest, RefusedOpeningsAreReplayedMostRecentFirst) {
    // The three requests come in one frame: "first" gets the place, "a" and "b" are refused. When
    // "first" closes, "b" is replayed before "a", since it was refused last.
    for (const char* text : {"first", "a", "b"}) popups->open(text);
    game().wait(7);
    EXPECT_EQ(shown(), "first");

    game().tap("accept_button_up");
    EXPECT_EQ(shown(), "b");
    EXPECT_EQ(acceptAndSeeNext(), "a");
    EXPECT_EQ(acceptAndSeeNext(), "nothing");
}

// Away from a battle the retry timer gives up at the first tick that finds the way blocked; the next popup to close
// takes over.
TEST_F(PopupTest, ARefusedOpeningWaitsForTheNextCloseOnceTheTimerHasGivenUp) {
    const auto screen = InstanceMng::getCurrentScreen();
    // Four seconds at 60 frames a second, 240 steps in all.
    constexpr int FRAMES_PAST_THE_FIRST_TICK = 4 * 60;
    for (int frame = 0; frame < FRAMES_PAST_THE_FIRST_TICK; ++frame) {
        // A new load is asked for in each frame, so the screen is still loading whenever the retry
        // timer looks.
        screen->addResourceToLoad("popups/popup_social", Screen::TYPE_TEXTURE_PNG);
        screen->loadAssets([] {});
        if (frame == 0) {
            screen->loadAssets([] {});  // a load takes one frame: keep one more in hand
            popups->open("late");
        }
        game().step();
    }
    game().wait(7);
    EXPECT_EQ(shown(), "nothing");

    popups->open("other");
    EXPECT_EQ(shown(), "other");
    EXPECT_EQ(acceptAndSeeNext(), "late");
}

TEST_F(PopupTest, APopupThatStepsAsideComesBackAndTheOtherReleasesItsPanel) {
    popups->open("settings");
    EXPECT_EQ(shown(), "settings");
    const auto settings = popups->getPopupShown();
    // Kept to prove later that the popup returns to the very place it left, and not to some point
    // of its slide.
    const double restingX = settings->getX();

    // The callback opens the second popup in the place of the one that steps aside, which is kept
    // in the background meanwhile.
    settings->hideTemporarily({popups, &NoticeMng::open<LoadedNotice>, "help"});
    EXPECT_EQ(shown(), "help");
    // A bottom edge at or above zero means that the popup has left through the top of the stage.
    EXPECT_LE(settings->getY() + settings->getHeight(), 0);

    EXPECT_EQ(acceptAndSeeNext(), "settings");
    EXPECT_EQ(settings->getX(), restingX);
    // Closing "help" gives up the background it brought along, while the shared one checked at the
    // end of the test stays loaded even when no popup is left.
    EXPECT_FALSE(Root::assets()->hasTexture("popup_social"));

    EXPECT_EQ(acceptAndSeeNext(), "nothing");
    EXPECT_FALSE(popups->getPopupInBackground());
    EXPECT_TRUE(Root::assets()->hasTexture("popup_bg_01"));
}

TEST_F(PopupTest, APopupSentAwayFromTheBackgroundLeavesTheOneOnShowInCharge) {
    popups->open("settings");
    shown();
    popups->getPopupShown()->hideTemporarily({popups, &NoticeMng::open<Notice>, "help"});
    EXPECT_EQ(shown(), "help");

    // This drops "settings" while "help" is up. "help" must still hold the place: "queued" is
    // refused until it closes, and "settings" does not come back after that.
    popups->cleanPopupInBackground();
    EXPECT_EQ(shown(), "help");
    popups->open("queued");
    EXPECT_EQ(shown(), "help");
    EXPECT_EQ(acceptAndSeeNext(), "queued");
    EXPECT_EQ(acceptAndSeeNext(), "nothing");
}

TEST_F(PopupTest, ALoadDoesNotStrandAPopupThatHasSteppedAside) {
    popups->open("settings");
    shown();
    popups->getPopupShown()->hideTemporarily({popups, &NoticeMng::open<Notice>, "help"});
    const auto screen = InstanceMng::getCurrentScreen();
    // Keeps the screen loading for 30 frames, half a second, while "settings" is making way for
    // "help".
    for (int frame = 0; frame < 30; ++frame) {
        screen->addResourceToLoad("popups/popup_social", Screen::TYPE_TEXTURE_PNG);
        screen->loadAssets([] {});
        if (frame == 0) screen->loadAssets([] {});  // a load takes one frame: keep one more in hand
        game().step();
    }
    EXPECT_EQ(shown(), "help");
}

TEST_F(PopupTest, APopupOnItsWayBackDoesNotOutliveTheScreen) {
    popups->open("settings");
    shown();
    popups->getPopupShown()->hideTemporarily({popups, &NoticeMng::open<Notice>, "help"});
    shown();
    popups->closePopupShown();
    // Stops in the gap in which "help" is gone and "settings" has not yet returned, so that the
    // change of screen falls in the middle of the return.
    game().until([this] { return !popups->getPopupShown(); });
    InstanceMng::getCurrentScreen()->dispatchEventWith(Navigation::GO_TO_MENU, true);

    EXPECT_EQ(shown(), "nothing");
    EXPECT_FALSE(popups->getPopupInBackground());
}

TEST_F(PopupTest, TheOnClosedCallbackFollowsTheSlideOut) {
    popups->open("bye");
    shown();
    bool closed = false;
    popups->getPopupShown()->closePopup([&] { closed = true; });
    // The popup stops counting as shown before its callback runs: at 0.55 seconds the first has
    // happened and the second has not, and by 0.65 seconds both have.
    game().wait(0.55);
    EXPECT_FALSE(popups->getPopupShown());
    EXPECT_FALSE(closed);
    game().wait(0.1);
    EXPECT_TRUE(closed);
}

// The end of a battle drops every delayed call, and a screen that unloads kills them, the opening step included.
TEST_F(PopupTest, ACancelledOpeningHoldsUpNoOther) {
    const std::pair<const char*, std::function<void()>> cancellers[]{
        {"battle over", [] { Tweens::finishAll(); }},
        {"screen unloaded", [] { InstanceMng::getCurrentScreen()->dispatchEventWith(Navigation::GO_TO_MENU, true); }},
    };
    for (const auto& [cancelledBy, cancel] : cancellers) {
        popups->open("cancelled");
        // No frame passes between the request and the cancelling, so the opening is still pending
        // when its delayed step is dropped. A loading flag left set would make the manager refuse
        // "next".
        cancel();
        game().wait(1);
        EXPECT_FALSE(popups->isPopupLoading()) << cancelledBy;
        popups->open("next");
        EXPECT_EQ(shown(), "next") << cancelledBy;
        popups->closePopupShown();
        // The second round must begin with no popup up, or its first request would be refused for
        // the wrong reason.
        game().until([this] { return !popups->getPopupShown(); });
    }
}

}  // namespace
}  // namespace brackmoor
