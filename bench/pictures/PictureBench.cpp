// The frames in which new pictures first show, at play speed with files loading in the background: the first frames
// of a battle, a card zoomed in the hand, and a pack opened on the map, from the intro to the last card turned. Each
// frame is drawn once more straight away, so that what only a first drawing costs shows against the same frame again.
// The frames on the way there are drawn too, as play draws them, so that loading has the frames it has in play. How
// much of GL's warm-up was done by the battle and by the zooms is said as well, the zooms' worst frames are told apart
// by what they do, and when the pack's popup showed. With `--frames` it lists every frame of the battle, the zooms and
// the pack: its step and drawings, the frame thread's processor time for each drawing, and what it did (objects made,
// sending steps, passes of smaller copies, drawings into layers). A frame on the way just before a timed one is
// finished, as a timed one is, so that no timed frame waits for GL to draw the frame before it. Beside the clock's
// worst frame it prints the frame whose first drawing cost the frame thread most beyond its second (`WorstFrame`).
//
//     build/bin/picture-bench [--frames]
//     LP_NUM_THREADS=0 build/bin/picture-bench --frames   # software GL on the frame thread: its own work, timed

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <span>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include "RealTimeScreens.h"
#include "drive/Battles.h"
#include "drive/Driver.h"
#include "drive/StageSearch.h"
#include "game/InstanceMng.h"
#include "game/controller/rules/PacksDefMng.h"
#include "game/model/battle/BattleEngine.h"
#include "game/model/board/card/KDCard.h"
#include "game/model/popups/KDPopupMng.h"
#include "game/screens/Navigation.h"
#include "game/screens/battle/KDBattleScreen.h"
#include "game/userdata/UserData.h"
#include "game/userdata/UserDataMng.h"
#include "game/utils/DictionaryUtils.h"
#include "game/utils/SpecialFX.h"
#include "platform/core/Object.h"
#include "platform/display/render/GlWarmUp.h"
#include "platform/display/render/GpuImage.h"
#include "platform/display/render/Painter.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

using namespace bench;

constexpr const char* LEVEL = "level_40";
constexpr const char* PACK = "pack_21";  // five cards, as a pack from the shop has
constexpr int FIRST_BATTLE_FRAMES = 240;
constexpr int ZOOMED_CARDS = 3;
constexpr int FRAMES_AFTER_ZOOM = 20;
constexpr double PACK_REVEAL_SECONDS = 14;
constexpr int FRAMES_PER_SECOND = 60;

/// One frame drawn, then drawn again straight away, and what it did.
struct Drawing {
    double firstMs = 0;
    double againMs = 0;
    double stepMs = 0;   ///< of `firstMs`, the game's step before the drawing
    double askedMs = 0;  ///< of `firstMs`, the frame thread's asking GL for the picture, without GL's drawing
    double askedAgainMs = 0;
    double cpuMs = 0;  ///< of the frame thread
    double cpuAgainMs = 0;
    long objectsMade = 0;  ///< less those let go
    long sendingSteps = 0;
    long smallerCopySteps = 0;
    long layerPasses = 0;
    int drawCalls = 0;
};

/// What the frame thread has done so far, to tell what a frame did.
struct Work {
    long objectsMade = 0;  ///< less those let go
    long sendingSteps = 0;
    long smallerCopySteps = 0;
    long layerPasses = 0;

    static Work now() {
        const Painter* painter = Painter::getLatest();
        return {static_cast<long>(Object::getLiveCount()), GpuImage::getSendingStepCount(),
                GpuImage::getSmallerCopyStepCount(), painter ? painter->getLayerPassCount() : 0};
    }
};

/// What the frame thread has spent, which other processes on a busy machine do not inflate. With LP_NUM_THREADS=0
/// software GL draws on this thread too, so that a first drawing's own work shows apart from the machine's noise.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The frame that took longest, and the same frame drawn again, on the clock; and what its first drawing cost the
/// frame thread beyond its second. The clock's worst of hundreds of frames is often one in which another process had a
/// core that software GL's drawing threads or the frame thread wanted, against a second drawing that had them all.
/// What a first drawing does that a second does not (sending a picture, building GL's code, laying out what is new,
/// and the game's step before it) is the frame thread's own work, which waiting for a core does not count: so the
/// worst frame's first drawing is also taken as its second on the clock and that work beyond it. The frame whose
/// first drawing cost most beyond its second, in proportion, is kept as well, whatever its time.
struct WorstFrame {
    struct Frame {
        double firstMs = 0;
        double againMs = 0;
        double ownExtraMs = 0;  ///< of the frame thread, the first drawing and its step less the second drawing
        int frame = 0;          ///< counted from 1

        double getOwnRatio() const { return againMs > 0 ? (againMs + ownExtraMs) / againMs : 0; }
    };

    Frame worst;
    Frame mostBeyond;
    int frames = 0;

    void add(const Drawing& drawing) {
        const Frame frame{drawing.firstMs, drawing.againMs, drawing.cpuMs - drawing.cpuAgainMs, ++frames};
        if (frame.firstMs > worst.firstMs) worst = frame;
        if (frame.getOwnRatio() > mostBeyond.getOwnRatio()) mostBeyond = frame;
    }
};

/// The zoom's frames by what they do: the card's first frame draws its shadow through the filter's passes for the
/// first time; the one before sends the card's pictures, since a load under a shown screen completes in a frame that
/// sends nothing; the others draw what was drawn before. Which of them is the worst tells what holds the figure up.
struct ZoomFrames {
    WorstFrame shown;
    WorstFrame sending;
    WorstFrame others;

    /// `frames` of one zoom, from the tap on; `shownAt` is the card's first.
    void add(const std::vector<Drawing>& frames, std::size_t shownAt) {
        for (std::size_t index = 0; index < frames.size(); ++index) {
            if (index == shownAt)
                shown.add(frames[index]);
            else if (index + 1 == shownAt)
                sending.add(frames[index]);
            else
                others.add(frames[index]);
        }
    }
};

class PictureBench {
public:
    explicit PictureBench(bool listsFrames) : mListsFrames(listsFrames) {}

    void run() {
        await(
            mDriver, [] { return isLoaded("menuScreen"); }, Frames::Drawn);

        enterBattle();
        const std::size_t warmedByBattle = GlWarmUp::countDone();
        WorstFrame battle;
        for (int frame = 0; frame < FIRST_BATTLE_FRAMES; ++frame) timeFrame([this] { mDriver.step(); }, battle);
        print("first battle frames", battle);

        drive::awaitOwnerMoves(mDriver);
        WorstFrame zoomed;
        ZoomFrames byKind;
        long passesShown = 0;
        for (const auto& card : handCards()) {
            const auto screen = InstanceMng::getBattleEngine()->getBattleScreen();
            long passesBefore = layerPasses();
            std::vector<Drawing> frames = {timeFrame([&] { SpecialFX::zoomIn(card); }, zoomed)};
            while (!screen->getZoomedCardXL()) {
                passesBefore = layerPasses();
                frames.push_back(timeFrame([this] { mDriver.step(); }, zoomed));
            }
            passesShown += layerPasses() - passesBefore;
            const std::size_t shownAt = frames.size() - 1;
            for (int frame = 0; frame < FRAMES_AFTER_ZOOM; ++frame)
                frames.push_back(timeFrame([this] { mDriver.step(); }, zoomed));
            byKind.add(frames, shownAt);
            SpecialFX::zoomOut(card);
            drawFrames(FRAMES_PER_SECOND);
        }
        print("zoomed cards", zoomed);
        print("  the card's first frame", byKind.shown);
        print("  the frame before it", byKind.sending);
        print("  the others", byKind.others);
        // The shadows made while the battle loaded leave the cards' first frames no pass of their own.
        fmt::print("drawings into layers in the cards' first frames: {}\n", passesShown);
        // The warm-up only has the frames of opening loads, fewer than it needs on a busy machine: a first drawing
        // after it has not finished may build GL's code.
        fmt::print("GL warm-up: {} pieces done by the battle, {} by the zooms\n", warmedByBattle,
                   GlWarmUp::countDone());

        goTo(mDriver, Navigation::GO_TO_MAP, "mapScreen", Frames::Drawn);
        // Drawn and finished, so that the popup's first frame does not wait for GL to draw the map's frame before it.
        mDriver.draw();
        glFinish();
        WorstFrame pack;
        const auto open = [] {
            InstanceMng::getPopupMng()->openUnfoldDailyRewardPackPopup(
                InstanceMng::getPacksDefMng()->getDefBySku(PACK));
        };
        const auto opened = WallClock::now();
        timeFrame(open, pack);
        // Sending less a frame must not keep the player waiting noticeably longer for the popup.
        int shownAt = 0;
        double shownAfterMs = 0;
        for (int frame = 0; frame < PACK_REVEAL_SECONDS * FRAMES_PER_SECOND; ++frame) {
            timeFrame([this] { mDriver.step(); }, pack);
            if (shownAt == 0 && InstanceMng::getPopupMng()->getPopupShown())
                std::tie(shownAt, shownAfterMs) = std::tuple(pack.frames, millisecondsSince(opened));
        }
        print("pack reveal", pack);
        fmt::print("pack popup shown in frame {}, {:.0f} ms after it was asked for\n", shownAt, shownAfterMs);
    }

private:
    /// As the driver's own way in, but at play speed, so that the files have the time to load that they take.
    void enterBattle() {
        goTo(mDriver, Navigation::GO_TO_MAP, "mapScreen", Frames::Drawn);
        const auto owner = InstanceMng::getUserDataMng()->getOwnerUserData();
        owner->setCardCollection(DictionaryUtils::dictionaryToArray(DictionaryUtils::getAllUnitsCatalog()));
        owner->setDeck(owner->getCardCollectionArr(), 0);
        owner->setSelectedDeckIndex(0);
        owner->setCurrentLevelSku(LEVEL);
        // Timed frame by frame, since the zoomed cards' shadows are drawn in its last frame.
        const auto start = WallClock::now();
        double worstMs = 0;
        int frames = 0;
        for (;; ++frames) {
            const auto frame = WallClock::now();
            const auto screen = InstanceMng::getCurrentScreen();
            if (screen->getScreenName() != "battleScreen") screen->startBattle(LEVEL, false);
            if (isLoaded("battleScreen")) break;
            mDriver.step();
            mDriver.draw();
            glFinish();
            worstMs = std::max(worstMs, millisecondsSince(frame));
            std::this_thread::sleep_until(frame + FRAME);
        }
        fmt::print("battle's opening load: {:.0f} ms, {} frames, worst {:.1f} ms\n", millisecondsSince(start), frames,
                   worstMs);
    }

    /// Frames on the way, drawn as play draws them, each finished before the next begins as a timed one is.
    void drawFrames(int frames) {
        for (; frames > 0; --frames) {
            const auto start = WallClock::now();
            mDriver.step();
            mDriver.draw();
            glFinish();
            std::this_thread::sleep_until(start + FRAME);
        }
    }

    /// The first few of the player's hand, which nobody has zoomed yet.
    static std::vector<Ref<KDCard>> handCards() {
        const auto owner = InstanceMng::getBattleEngine()->getOwnerBattleInfo();
        std::vector<Ref<KDCard>> cards;
        for (const auto& card : drive::findAll<KDCard>())
            if (card->getParentUserBattleInfo() == owner && !card->isOnBF()) cards.push_back(card);
        if (cards.size() > ZOOMED_CARDS) cards.resize(ZOOMED_CARDS);
        return cards;
    }

    static long layerPasses() {
        const Painter* painter = Painter::getLatest();
        return painter ? painter->getLayerPassCount() : 0;
    }

    Drawing timeFrame(const std::function<void()>& step, WorstFrame& worst) {
        const Work before = Work::now();
        const double cpuBefore = threadMilliseconds();
        const auto start = WallClock::now();
        step();
        const double stepMs = millisecondsSince(start);
        mDriver.draw();
        const double askedMs = lastDrawMs();
        glFinish();
        const double first = millisecondsSince(start);
        const double cpuFirst = threadMilliseconds();
        const Work after = Work::now();
        const Painter* painter = Painter::getLatest();
        const int drawCalls = painter ? painter->getDrawCallCount() : 0;
        const auto again = WallClock::now();
        mDriver.draw();
        glFinish();
        const double cpuAgain = threadMilliseconds();
        const Drawing drawing = {.firstMs = first,
                                 .againMs = millisecondsSince(again),
                                 .stepMs = stepMs,
                                 .askedMs = askedMs,
                                 .askedAgainMs = lastDrawMs(),
                                 .cpuMs = cpuFirst - cpuBefore,
                                 .cpuAgainMs = cpuAgain - cpuFirst,
                                 .objectsMade = after.objectsMade - before.objectsMade,
                                 .sendingSteps = after.sendingSteps - before.sendingSteps,
                                 .smallerCopySteps = after.smallerCopySteps - before.smallerCopySteps,
                                 .layerPasses = after.layerPasses - before.layerPasses,
                                 .drawCalls = drawCalls};
        worst.add(drawing);
        if (mListsFrames) list(worst.frames, drawing);
        std::this_thread::sleep_until(start + FRAME);
        return drawing;
    }

    static double lastDrawMs() {
        return std::chrono::duration<double, std::milli>(Runtime::get().getLastDrawTime()).count();
    }

    static void list(int frame, const Drawing& drawing) {
        fmt::print(
            "  frame {:4}: {:5.1f} ms (step {:4.1f}, asking {:4.1f}), again {:5.1f} ms (asking {:4.1f}), {:4.2f} "
            "times; processor {:5.1f} ms, again {:5.1f} ms; {} made, {} sent, {} copies, {} into layers, {} draw "
            "calls\n",
            frame, drawing.firstMs, drawing.stepMs, drawing.askedMs, drawing.againMs, drawing.askedAgainMs,
            drawing.firstMs / drawing.againMs, drawing.cpuMs, drawing.cpuAgainMs, drawing.objectsMade,
            drawing.sendingSteps, drawing.smallerCopySteps, drawing.layerPasses, drawing.drawCalls);
    }

    static void print(std::string_view title, const WorstFrame& frames) {
        const auto& worst = frames.worst;
        const auto& most = frames.mostBeyond;
        fmt::print(
            "{}: worst {:.1f} ms, drawn again {:.1f} ms, frame {} of {}; its own work {:+.2f} ms beyond drawn again, "
            "{:.2f} times; the most beyond, frame {}: {:+.2f} ms beyond {:.1f} ms, {:.2f} times\n",
            title, worst.firstMs, worst.againMs, worst.frame, frames.frames, worst.ownExtraMs, worst.getOwnRatio(),
            most.frame, most.ownExtraMs, most.againMs, most.getOwnRatio());
    }

    bool mListsFrames;
    drive::Driver mDriver{{.game = {}, .lockstep = false}};
};

}  // namespace
}  // namespace brackmoor

int main(int argc, char** argv) {
    const std::span arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    brackmoor::PictureBench(std::ranges::count(arguments, std::string_view("--frames")) > 0).run();
}
