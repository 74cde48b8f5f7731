/*
 * Gives GoogleTest cases a small stage to fill, step through time, tap and look at. `draw` renders
 * the stage and copies the pixels into `mPicture`, which `shows` reads, so a test must draw before
 * it asks, and draw again after a change. The screen is made at the first `draw`, so tests that
 * never draw do without one.
 */
#pragma once

#include <cmath>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "support/TestScreen.h"

namespace brackmoor {

inline void PrintTo(const Rectangle& r, std::ostream* out) {
    *out << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}

inline void PrintTo(Point point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

/// A bare stage of 200 by 200, with a pointer and, once something is drawn, a black screen of the same size.
class StageTest : public testing::Test {
protected:
    static constexpr int SIDE = 200;
    static constexpr double FRAME = 1.0 / 60;

    void TearDown() override {
        // Counts the uncaught errors since the fixture was built. A test that provokes some on
        // purpose sets `mExpectedErrors` to their exact number.
        EXPECT_EQ(getUncaughtErrorCount() - mErrorsBefore, mExpectedErrors);
        disposeAll(mStage);
        releaseUnreferencedObjects();
    }

    template <class T, class... Args>
    Ref<T> add(Args&&... args) {
        auto object = make<T>(std::forward<Args>(args)...);
        mStage->addChild(object);
        return object;
    }

    static Ref<Quad> makeQuad(const Rectangle& area, Rgb color = 0xFFFFFF) {
        auto quad = make<Quad>(area.width, area.height, color);
        quad->setPosition(area.x, area.y);
        return quad;
    }

    static Ref<Texture> makeTexture(int width, int height, Rgb color = 0xFFFFFF, double alpha = 1) {
        return Texture::fromBitmap(Bitmap(width, height, Pixel::of(color, alpha)));
    }

    void wait(double seconds) {
        // Time passes in whole frames, rounded to the nearest: half a second is 30 steps, 0.01
        // seconds is one, and less than half a frame is none.
        for (auto frames = std::lround(seconds / FRAME); frames > 0; --frames) mStage->advance(FRAME);
    }

    void tap(Point position) {
        mStage->pressPointer(position);
        mStage->releasePointer(position);
    }

    void draw() {
        if (!mScreen) mScreen.emplace();
        mScreen->clear();
        mStage->draw({0, 0, SIDE, SIDE});
        mPicture = Bitmap::readFromScreen(SIDE, SIDE);
    }

    /// Whether the last picture has that colour there, give or take rounding.
    testing::AssertionResult shows(int x, int y, Rgb color, int tolerance = 3) const {
        const Pixel found = mPicture.at(x, y);
        const Pixel wanted = Pixel::of(color, 1);
        // The worst channel decides, and alpha is not compared. With the default tolerance, a
        // wanted red of 128 accepts 125 to 131.
        const int error = std::max({std::abs(found.red - wanted.red), std::abs(found.green - wanted.green),
                                    std::abs(found.blue - wanted.blue)});
        // The unary plus makes each channel an int, so that it prints as a number.
        return testing::AssertionResult(error <= tolerance)
               << "found " << +found.red << " " << +found.green << " " << +found.blue;
    }

    std::optional<TestScreen> mScreen;
    Ref<Stage> mStage = make<Stage>(SIDE, SIDE);
    Bitmap mPicture;
    int mExpectedErrors = 0;

private:
    int mErrorsBefore = getUncaughtErrorCount();
};

}  // namespace brackmoor
