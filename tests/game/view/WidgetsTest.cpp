/*
 * Puts single widgets on the title screen, advances the game by seconds or by frames, and compares
 * their texts, positions and frames with exact figures. Pictures that the title screen lacks are
 * replaced by blank textures of known size, from which the expected numbers follow. Several tests
 * interrupt an effect halfway, to see that the older run does not disturb the newer one.
 */
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/AnimatedCloudsBG.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/KDCheckBox.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/components/indicators/KDLivesVisor.h"
#include "game/view/components/indicators/KDProgressBar.h"
#include "platform/display/Clip.h"
#include "platform/particles/ParticleSystem.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

struct WidgetsTest : GameTest {
    void SetUp() override { game().wait(1); }

    // Builds a widget, places it at (100, 100) and adds it to the current screen, so it gets
    // frames and taps like the game's own.
    template <class T, class... Args>
    Ref<T> show(Args&&... args) {
        auto widget = make<T>(std::forward<Args>(args)...);
        widget->setPosition(100, 100);
        InstanceMng::getCurrentScreen()->addChild(widget);
        return widget;
    }

    // The texture is 40 high and, unless told otherwise, 40 wide; the tests below count on these
    // sizes.
    static Ref<Texture> addTexture(const std::string& name, int width = 40) {
        auto texture = Texture::fromBitmap(Bitmap(width, 40));
        Root::assets()->addTexture(name, texture);
        return texture;
    }

    /// The title screen has not loaded the map's furniture.
    static void lendTexture(const std::string& name) {
        // A picture that is already loaded is left alone, so a blank one never takes its place.
        if (!Root::assets()->hasTexture(name)) addTexture(name);
    }
};

TEST_F(WidgetsTest, ThereIsOneTypewriterAndItGoesByCharacter) {
    const auto first = make<KDTextfield>(100, 20);
    const auto second = make<KDTextfield>(100, 20);
    std::string completed;
    // At 0.1 seconds a character, 0.25 seconds give two letters, "уд". Each Cyrillic letter takes
    // two bytes in UTF-8, so an effect that counted bytes would have shown a single letter by
    // then.
    SpecialFX::typeWriterEffect(first, "удачи", 0.1, [&] { completed += "first"; });
    game().wait(0.25);
    // Starting on the second field ends the run on the first, which stays at two letters and does
    // not report completion.
    SpecialFX::typeWriterEffect(second, "ok", 0.1, [&] { completed += "second"; });
    game().wait(1);
    EXPECT_EQ(first->getText(), "уд");
    EXPECT_EQ(second->getText(), "ok");
    EXPECT_EQ(completed, "second");
}

TEST_F(WidgetsTest, ANewMessageReplacesTheOldAndKeepsItsOwnSchedule) {
    const auto line = InstanceMng::getLogPanel();
    line->setLogText("a long message that is still being typed");
    game().wait(0.2);
    // Replaces a message that is still being typed. The new one has its own eight seconds: still
    // there after 7.9, gone after 8.1. Neither the typing nor the timing of the old message may
    // touch it.
    line->setLogText("at once", false, false);
    game().wait(7.9);
    EXPECT_EQ(as<KDTextfield>(line->getChildAt(1))->getText(), "at once");
    EXPECT_TRUE(line->isOnStage());
    game().wait(0.2);
    EXPECT_FALSE(line->isOnStage());

    // With true as the second argument the message has no end: it is still there after 20 seconds.
    line->setLogText("stays", true);
    game().wait(20);
    EXPECT_EQ(line->getCurrentText(), "stays");
}

TEST_F(WidgetsTest, EdgeParticlesRunClockwiseAndComeBackDuringTheirFadeOut) {
    const auto panel = show<Component>();
    panel->addChild(make<KDImage>(addTexture("square")));
    panel->activateSpecialHighlightParticle();
    game().wait(0.75);
    const auto particles = as<ParticleSystem>(panel->getChildAt(1));
    // The square measures 40 by 40, so (40, 20) is the middle of its right edge. The vertical
    // tolerance of 2 allows for the emitter's movement between frames.
    EXPECT_EQ(particles->getEmitterX(), 40);
    EXPECT_NEAR(particles->getEmitterY(), 20, 2);

    panel->deactivateSpecialHighlightParticle();
    game().wait(0.3);
    // Switched on again 0.3 seconds into the fade-out. A full second later the highlight must
    // still be on, so the end of the interrupted fade may not switch it off.
    panel->activateSpecialHighlightParticle();
    game().wait(1);
    EXPECT_TRUE(panel->isSpecialHighlightingOn());

    panel->deactivateSpecialHighlightParticle();
    // Left undisturbed, the fade is over within 0.6 seconds, and no tween may go on holding the
    // particles.
    game().wait(0.6);
    EXPECT_FALSE(panel->isSpecialHighlightingOn());
    EXPECT_FALSE(Tweens::isTweening(particles));
}

TEST_F(WidgetsTest, AProgressBarCapsItsFrameButNotItsNumber) {
    for (int frame = 100; frame < 200; ++frame) addTexture("test_bar_" + std::to_string(frame));
    const auto bar = make<KDProgressBar>(2000, "test_bar_");
    // A hundred frames stand for 0 to 2000, or 20 a frame. 1000 is half, the 50th frame, whose
    // index is 49; 20 is the first, index 0. -5 and 2500 stop at the ends, 0 and 99, while the
    // text still shows the number as given.
    for (const auto& [value, frame] : {std::pair{-5, 0}, {20, 0}, {1000, 49}, {2500, 99}}) {
        bar->setValueAnimated(value, 0.1);
        game().wait(0.2);
        EXPECT_EQ(as<Clip>(bar->getChildAt(0))->getCurrentFrame(), frame) << value;
        EXPECT_EQ(bar->getBarTextfield()->getText(), std::to_string(value));
    }
}

TEST_F(WidgetsTest, ATickBoxReportsEveryResultAndIgnoresTapsWhileDisabled) {
    addTexture(KDCheckBox::CHECKBOX_IMAGE_NAME);
    addTexture(KDCheckBox::CHECKBOX_TICK_IMAGE_NAME);
    const auto box = show<KDCheckBox>();
    std::string heard;
    box->setOnToggledFunction([&] { heard += '+'; });
    box->setOnUntoggledFunction([&] { heard += '-'; });

    game().tap(box);
    // The box is already ticked by the tap, yet the call is reported again: the callbacks tell the
    // result of a call, not a change.
    box->setToggled(true);
    box->setEnabled(false);
    game().tap(box);
    // Unlike a tap, a call from code still works on the disabled box. With the second argument
    // true, the ticked box ends unticked, hence the final minus.
    box->setToggled(true, true);
    EXPECT_EQ(heard, "++-");
}

TEST_F(WidgetsTest, AShimmeringButtonKeepsItsSizeAndLeavesNothingBehind) {
    // Only a weak reference is kept, so the test itself does not hold the button alive and the
    // last check can see it go.
    Weak<KDButton> button = show<KDButton>(addTexture("square"), "GO", nullptr, true);
    game().until([&] { return !drive::findAll("ButtonShimmer").empty() && isVisible("shimmer"); });
    game().wait(2);
    // The shimmer moves across the button as a child, but the width must stay that of the 40 wide
    // picture.
    EXPECT_EQ(button->getWidth(), 40);

    button->dispose();
    game().step(2);
    // An empty reference shows that no tween or callback of the shimmer still owns the disposed
    // button.
    EXPECT_FALSE(button);
}

// A visor is placed by its centre and a card by its corner; a floating text finds the middle or the edge of either.
TEST_F(WidgetsTest, AFloatingTextStandsOnItsTargetHoweverTheTargetIsPlaced) {
    const auto visor = show<KDGoldVisor>();
    const auto card = show<Component>();
    card->addChild(make<KDImage>(addTexture("square")));
    const auto floats = make<TextParticlesMng>();
    floats->showTextParticle("- 250", 0xFF0000, visor);
    floats->showTextParticle("-3", 0xFF0000, card, {}, HAlign::Right);
    game().step(2);

    const auto spent = drive::findAll("- 250");
    ASSERT_EQ(spent.size(), 1U);
    EXPECT_NEAR(spent[0]->getBounds().center().x, visor->getBounds().center().x, 0.5);
    EXPECT_NEAR(spent[0]->getY(), visor->getBounds().center().y, 1);

    const auto blow = drive::findAll("-3");
    ASSERT_EQ(blow.size(), 1U);
    // Right alignment leaves a margin of 5 between the text and the card's right edge.
    EXPECT_NEAR(blow[0]->getBounds().right(), card->getBounds().right() - 5, 0.5);
}

TEST_F(WidgetsTest, TheLivesVisorSaysFullOnlyAtTheMaximumAndCountsDownBelowIt) {
    lendTexture(KDLivesVisor::BG_NAME);
    lendTexture(KDLivesVisor::LIVES_IMG_NAME);
    const auto manager = InstanceMng::getUserDataMng();
    const auto owner = manager->getOwnerUserData();
    const int most = manager->getDefaultLives();
    const auto visor = show<KDLivesVisor>();
    // Calls the frame handler directly, so both texts match the lives just set without a wait.
    // Children 2 and 3 are the number and the line that says full or counts down.
    const auto texts = [&] {
        visor->onEnterFrame();
        return std::pair{as<KDTextfield>(visor->getChildAt(2))->getText(),
                         as<KDTextfield>(visor->getChildAt(3))->getText()};
    };
    const std::string full = TextManager::getText("TID_LIFE_FULL");

    owner->setLives(most);
    EXPECT_EQ(texts(), std::pair(std::to_string(most), full));
    owner->setLives(most + 2);
    EXPECT_EQ(texts(), std::pair(std::to_string(most + 2), full));
    owner->setLives(most - 1);
    EXPECT_EQ(texts(), std::pair(std::to_string(most - 1), manager->getTimeLeftToGainLifeText()));
    // Compared with the full text as well, because the check above would also pass if the manager
    // itself answered with that text.
    EXPECT_NE(texts().second, full);
}

TEST_F(WidgetsTest, CloudsDriftSeamlesslyAndStandStillWhileFadedOff) {
    addTexture(AnimatedCloudsBG::CLOUDS_BG_NAME, 512);
    const auto clouds = show<AnimatedCloudsBG>();
    const auto copies = [&] { return std::pair{clouds->getChildAt(0)->getX(), clouds->getChildAt(1)->getX()}; };

    // The clouds move one unit to the left a frame, with the second copy 512, one texture width,
    // behind the first: 100 frames give -100 and 412.
    game().step(100);
    EXPECT_EQ(copies(), std::pair(-100.0, 412.0));
    clouds->fadeOff();
    // A second call during the fade must change nothing. The 50 frames that follow leave both
    // copies where they were.
    clouds->fadeOff();
    game().step(50);
    EXPECT_EQ(copies(), std::pair(-100.0, 412.0));
    EXPECT_NEAR(clouds->getAlpha(), ALPHA_HIDDEN, 0.001);
    clouds->fadeIn();
    // 412 more frames complete the 512 of one texture width, where the copies jump back to 0 and
    // 512. The picture is the same at both points, so no seam shows.
    game().step(412);
    EXPECT_EQ(copies(), std::pair(0.0, 512.0));
}

}  // namespace
}  // namespace brackmoor
