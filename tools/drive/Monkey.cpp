/*
 * Plays at random through the driver: act() rolls a habit, and the habit picks its target with
 * aim() and its times with upTo(). The rolls come from a generator of its own, so the game's
 * random numbers are not used up. The same seed, starting frame and game state lead to the same
 * inputs.
 */
#include "drive/Monkey.h"

#include <array>
#include <random>

#include "drive/Driver.h"
#include "drive/StageSearch.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"

namespace brackmoor::drive {
namespace {

class Monkey {
public:
    // Adding the frame gives a later run under the same driver another course.
    explicit Monkey(Driver& driver)
        : mDriver(driver), mChance(driver.getSeed() + static_cast<std::uint64_t>(driver.getFrame())) {}

    void act() {
        struct Habit {
            std::size_t percent;
            void (Monkey::*act)();
        };
        // The shares must add up to 100, or some rolls would do nothing or the last habits would
        // come too seldom.
        static constexpr auto HABITS = std::to_array<Habit>({{55, &Monkey::tap},
                                                             {5, &Monkey::doubleTap},
                                                             {22, &Monkey::drag},
                                                             {3, &Monkey::scroll},
                                                             {3, &Monkey::type},
                                                             {3, &Monkey::goBack},
                                                             {1, &Monkey::minimise},
                                                             {8, &Monkey::pause}});
        // A roll of 62 passes tap (62 - 55 = 7) and doubleTap (7 - 5 = 2), and 2 is below 22, so
        // it drags.
        auto roll = below(100);
        for (const auto& habit : HABITS) {
            if (roll < habit.percent) return (this->*habit.act)();
            roll -= habit.percent;
        }
    }

private:
    // The limit must not be 0.
    std::size_t below(std::size_t limit) { return mChance() % limit; }
    // Stays below the limit: upTo(4) gives at most 3.996.
    double upTo(double limit) { return limit * static_cast<double>(below(1000)) / 1000; }

    Point anywhere() {
        const auto stage = Stage::current();
        return {upTo(stage->getStageWidth()), upTo(stage->getStageHeight())};
    }

    /// Four times out of five, a control within reach.
    Point aim() {
        if (below(5) == 0) return anywhere();
        auto controls = listVisible();
        std::erase_if(controls, [](const auto& object) { return !isControl(*object); });
        for (; !controls.empty(); controls.pop_back()) {
            // The chosen control goes to the back, where pop_back() drops it if no touch reaches
            // it. So none is tried twice, and the loop ends.
            std::swap(controls[below(controls.size())], controls.back());
            if (const auto place = findTouchPoint(controls.back())) return *place;
        }
        return anywhere();
    }

    void tap() {
        // Goes round Driver::tap(), which would wait to keep two quick taps apart.
        mDriver.press(aim());
        mDriver.release();
        mDriver.wait(upTo(0.5));
    }

    void doubleTap() { mDriver.doubleTap(aim()); }

    void drag() {
        // Named one by one because C++ leaves the order of arguments open, and both calls draw
        // from the same generator.
        const Point from = aim();
        const Point to = aim();
        mDriver.drag(from, to, upTo(0.5));
    }

    void scroll() {
        mDriver.move(aim());
        mDriver.turnWheel(upTo(6) - 3);
    }

    void type() {
        static constexpr std::array TEXTS = {"monty", "Жуков", "a,b:c", "'\"%U{0}<br>", "0", " ", "àéßñ 🙂"};
        mDriver.type(TEXTS.at(below(TEXTS.size())));
        if (below(2) == 0) mDriver.pressKey(EditKey::Enter);
    }

    void goBack() { mDriver.pressBackKey(); }

    void minimise() {
        mDriver.getRuntime().setActive(false);
        pause();
        mDriver.getRuntime().setActive(true);
    }

    void pause() { mDriver.wait(upTo(4)); }

    Driver& mDriver;
    std::mt19937_64 mChance;
};

}  // namespace

void runMonkey(Driver& driver, int inputs) {
    // The habits use the stage without checking that there is one.
    driver.until([] { return Stage::current() != nullptr; }, "the stage");
    for (Monkey monkey(driver); inputs > 0; --inputs) monkey.act();
}

}  // namespace brackmoor::drive
