/*
 * Fades in a black cover, loads the list of backers, and then rolls one long text from below the
 * stage to above it. The end of the roll and a tap both lead to leave, which fades everything out
 * and disposes the component. Loading finishes at a time of its own, so mLeaving tells its
 * callback whether the credits are already on their way out.
 */
#include "game/view/credits/KDCredits.h"

#include <array>

#include <fmt/format.h>

#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/TextManager.h"
#include "game/controller/rules/KickstarterBackerDefMng.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/Screen.h"
#include "game/utils/SpecialFX.h"
#include "game/utils/Utils.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/options/OptionsPanel.h"
#include "platform/core/Strings.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

constexpr const char* BACKERS_FILE = "kickstarterBackers";
constexpr const char* MAKERS = "The Brackmoor contributors";
constexpr const char* THANKED =
    "Bebas Neue (Ryoichi Tsunekawa, Fontfabric)\n"
    "Roboto Slab, Roboto Condensed (Google)\n"
    "PT Mono (ParaType)\n"
    "Fluid R3 (Frank Wen), FluidSynth, libsndfile\n"
    "SDL, FreeType, utf8proc, GLM, tinyobjloader\n"
    "SQLite, SQLiteCpp, pugixml, nlohmann/json, libzip\n"
    "curl, Boost, libsodium, fmt, CLI11\n"
    "librsvg, cairo, GoogleTest, Google Benchmark";

constexpr double FADE_IN_SECONDS = 0.5;
constexpr double SCROLL_SECONDS = 50;
constexpr double TEXT_FADE_SECONDS = 0.1;
constexpr double FADE_OUT_SECONDS = 2;

// Gives the full names of one type of backer on one running line, parted by commas. The
// definitions must be registered before this is called.
std::string listBackers(std::string_view type) {
    std::vector<std::string> names;
    for (const auto& backer : InstanceMng::getKickstarterBackersDefMng()->getBackersListSortedBySurname(type))
        names.push_back(backer->getKickName() + " " + backer->getKickSurname());
    return join(names, ", ");
}

std::string composeCredits() {
    const auto text = [](const char* id) { return TextManager::getText(id, TextManager::RAW); };
    const std::array sections{
        text("TID_CREDITS"),
        text("TID_CREDITS_TEAM") + "\n\n" + MAKERS,
        text("TID_CREDITS_THANKS") + "\n\n" + THANKED,
        "Kickstarter Official Sponsors:\n\n" + listBackers("sponsor"),
        "Kickstarter Official Backers:\n\n" + listBackers("backer"),
        fmt::format("Brackmoor {}\n{}. {}\n{}\n", Utils::getAppVersion(), MAKERS, text("TID_CREDITS_RESERVED"),
                    Runtime::get().getSettings().get("web_address")),
    };
    // Three line breaks leave two blank lines between sections, against the single blank line
    // between a heading and its text.
    return join(sections, "\n\n\n");
}

}  // namespace

void KDCredits::init() {
    mBackground = addNew<Quad>(stageWidth(), stageHeight(), BLACK);
    // The cover starts out transparent and catches taps from the start, so the player can leave
    // before the text has loaded.
    mBackground->setAlpha(ALPHA_HIDDEN);
    mBackground->addEventListener(TouchEvent::TOUCH, this, &KDCredits::onTouch);
    SpecialFX::tweenToAlpha(mBackground, ALPHA_SHOWN, FADE_IN_SECONDS, SpecialFX::ONCE);
    createVersionLine();

    Screen::addDefinitionsFolderByName(Screen::getAssetsOnDemandURL(Screen::PREFIX_XML) + BACKERS_FILE + ".xml");
    InstanceMng::getCurrentScreen()->loadAssets({this, &KDCredits::onBackersLoaded});
}

void KDCredits::dispose() {
    // Set here too, since the component can be disposed from outside without going through leave.
    // A load that finishes later then builds no text.
    mLeaving = true;
    // Tweens on the children are stopped before the children go, so that none goes on to move them
    // or call back into this object.
    for (const auto& child : getChildren()) Tweens::killTweensOf(child);
    Component::dispose();
}

void KDCredits::createVersionLine() {
    constexpr double MARGIN = 6;
    const double size = KDResourceMng::FONT_STD_XSMALL_SIZE;
    mVersionTextfield =
        addNew<KDTextfield>(stageWidth() / 2, size * 2, "Brackmoor v" + Utils::getAppVersion(), WHITE, size);
    mVersionTextfield->setFontName(KDResourceMng::FONT_STD_GOLD);
    mVersionTextfield->setHAlign(HAlign::Right);
    mVersionTextfield->setPosition(stageWidth() - mVersionTextfield->getWidth() - MARGIN,
                                   stageHeight() - mVersionTextfield->getHeight());
}

void KDCredits::onBackersLoaded() {
    // The definitions are registered even when the player is leaving. This comes before
    // composeCredits, which reads them, and the XML is dropped once they have been made from it.
    InstanceMng::registerKickstarterBackersDefMng(make<KickstarterBackerDefMng>(Root::assets()->getXml(BACKERS_FILE)));
    Root::assets()->removeXml(BACKERS_FILE);
    if (mLeaving) return;

    mScrollTextfield = addNew<KDTextfield>(stageWidth() * 0.75, stageHeight(), composeCredits(), WHITE,
                                           KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    mScrollTextfield->setAutoScale(false);
    // The field grows to the height of the whole text instead of shrinking the text to fit. The
    // roll's end point is that height, so this has to be set before the tween is made.
    mScrollTextfield->setAutoSize(AutoSize::Vertical);
    mScrollTextfield->setPosition(centred(stageWidth(), mScrollTextfield->getWidth()), stageHeight());
    // The time is fixed, so a longer text rolls faster. On a stage 640 high, a text of 2560
    // travels 3200 in 50 seconds, or 64 a second.
    Tweens::to(mScrollTextfield, SCROLL_SECONDS, {{Prop::Y, -mScrollTextfield->getHeight()}},
               {.ease = Ease::Linear, .onComplete = {this, &KDCredits::leave}});
}

void KDCredits::onTouch(TouchEvent& event) {
    if (!event.isSingleTap(mBackground)) return;
    // Stopping the roll also drops its completion call, which would otherwise run leave a second
    // time.
    Tweens::killTweensOf(mScrollTextfield);
    disposeAll(mScrollTextfield);
    mVersionTextfield->setVisible(false);
    leave();
}

void KDCredits::leave() {
    mLeaving = true;
    InstanceMng::getCurrentScreen()->getOptionsPanel()->setCreditsBeingShown(false);
    // With touches off, a second tap during the fade cannot start leave again.
    setTouchable(false);
    // A tap in the first half second finds the fade-in still running, and it would work against
    // the fade-out on the same alpha.
    Tweens::killTweensOf(mBackground);
    SpecialFX::tweenToAlpha(mVersionTextfield, ALPHA_HIDDEN, TEXT_FADE_SECONDS, SpecialFX::ONCE);
    // Disposal hangs on the longer of the two fades: 2 seconds against 0.1 for the version line.
    SpecialFX::tweenToAlpha(mBackground, ALPHA_HIDDEN, FADE_OUT_SECONDS, SpecialFX::ONCE, {this, &KDCredits::dispose});
}

}  // namespace brackmoor
