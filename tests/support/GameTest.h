#pragma once

#include <optional>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "drive/StageSearch.h"

namespace brackmoor {

/// A test of the real game, in this process, so that it can both touch the screen and look inside. It fails on any
/// uncaught error and on any missing texture, sound or text that it has not taken with `game().takeProblems()`.
///
///     TEST_F(GameTest, ThePlayButtonOpensTheMap) {
///         game().tap("TID_GEN_PLAY");
///         game().until("mapScreen");
///     }
///
/// The game starts once in a process: run these through CTest, or one at a time with --gtest_filter.
class GameTest : public testing::Test {
protected:
    /// For other options than the default ones. The game has had no frame yet.
    drive::Driver& launch(const drive::DriverOptions& options = {}) { return mDriver.emplace(options); }

    /// The running game. The first call launches it, unless the test has, and waits for the title screen.
    drive::Driver& game() {
        if (!mDriver) launch().until("menuScreen");
        return *mDriver;
    }

    /// A class's name finds only objects of that very class.
    static bool isVisible(std::string_view name) { return !drive::findAll(name).empty(); }
    /// Any object of the class or of a subclass: what a check that one has gone must look for.
    template <class T>
    static bool isVisible() {
        return !drive::findAll<T>().empty();
    }

    void TearDown() override {
        if (!mDriver) return;
        EXPECT_THAT(mDriver->takeProblems(), testing::IsEmpty());
        if (HasFailure()) std::cerr << "The game's last words:\n" << mDriver->getJournal().getLastLines() << '\n';
    }

private:
    std::optional<drive::Driver> mDriver;
};

}  // namespace brackmoor
