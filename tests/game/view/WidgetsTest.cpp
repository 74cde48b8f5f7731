#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/particles/TextParticlesMng.h"
#include "game/resources/KDAssetManager.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/LogPanel.h"
#include "game/view/components/buttons/KDButton.h"
#include "game/view/components/buttons/KDCheckBox.h"
#include "game/view/components/indicators/KDGoldVisor.h"
#include "game/view/components/indicators/KDProgressBar.h"
#include "platform/display/Clip.h"
#include "platform/particles/ParticleSystem.h"
#include "support/GameTest.h"

namespace brackmoor {
namespace {

struct WidgetsTest : GameTest {
    void SetUp() override { game().wait(1); }

    template <class T, class... Args>
    Ref<T> show(Args&&... args) {
        auto widget = make<T>(std::forward<Args>(args)...);
        widget->setPosition(100, 100);
        InstanceMng::getCurrentScreen()->addChild(widget);
        return widget;
    }

    static Ref<Texture> addTexture(const std::string& name) {
        const auto texture = Texture::fromBitmap(Bitmap(40, 40));
        Root::assets()->addTexture(name, texture);
        return texture;
    }
};

TEST_F(WidgetsTest, ThereIsOneTypewriterAndItGoesByCharacter) {
    const auto first = make<KDTextfield>(100, 20);
    const auto second = make<KDTextfield>(100, 20);
    std::string completed;
    SpecialFX::typeWriterEffect(first, "удачи", 0.1, [&] { completed += "first"; });
    game().wait(0.25);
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
    line->setLogText("at once", false, false);
    game().wait(7.9);
    EXPECT_EQ(as<KDTextfield>(line->getChildAt(1))->getText(), "at once");
    EXPECT_TRUE(line->isOnStage());
    game().wait(0.2);
    EXPECT_FALSE(line->isOnStage());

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
    EXPECT_EQ(particles->getEmitterX(), 40);
    EXPECT_NEAR(particles->getEmitterY(), 20, 2);

    panel->deactivateSpecialHighlightParticle();
    game().wait(0.3);
    panel->activateSpecialHighlightParticle();
    game().wait(1);
    EXPECT_TRUE(panel->isSpecialHighlightingOn());

    panel->deactivateSpecialHighlightParticle();
    game().wait(0.6);
    EXPECT_FALSE(panel->isSpecialHighlightingOn());
    EXPECT_FALSE(Tweens::isTweening(particles));
}

TEST_F(WidgetsTest, AProgressBarCapsItsFrameButNotItsNumber) {
    for (int frame = 100; frame < 200; ++frame) addTexture("test_bar_" + std::to_string(frame));
    const auto bar = make<KDProgressBar>(2000, "test_bar_");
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
    box->setToggled(true);
    box->setEnabled(false);
    game().tap(box);
    box->setToggled(true, true);
    EXPECT_EQ(heard, "++-");
}

TEST_F(WidgetsTest, AShimmeringButtonKeepsItsSizeAndLeavesNothingBehind) {
    Weak<KDButton> button = show<KDButton>(addTexture("square"), "GO", nullptr, true);
    game().until([&] { return !drive::findAll("ButtonShimmer").empty() && isVisible("shimmer"); });
    game().wait(2);
    EXPECT_EQ(button->getWidth(), 40);

    button->dispose();
    game().step(2);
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
    EXPECT_NEAR(blow[0]->getBounds().right(), card->getBounds().right() - 5, 0.5);
}

}  // namespace
}  // namespace brackmoor
