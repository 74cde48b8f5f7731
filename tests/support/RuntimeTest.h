#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/TemporaryFolder.h"

namespace brackmoor {

/// A runtime with no game in it, whose application and storage folder is `mFolder` and whose trace goes to `mTrace`.
class RuntimeTest : public testing::Test {
protected:
    explicit RuntimeTest(bool lockstep = true)
        : mRuntime(make<Runtime>(Environment{
              .applicationFolder = mFolder.getPath(), .storageFolder = mFolder.getPath(), .lockstep = lockstep})) {
        setTraceSink([this](std::string_view line) { mTrace.emplace_back(line); });
    }

    /// Also disposes the stage that the test made, if any, and a touch that it left held.
    ~RuntimeTest() override {
        mRuntime->shutDown();
        if (const auto stage = Stage::current()) stage->dispose();
        setTraceSink({});
    }

    void step(int frames = 1) {
        while (frames-- > 0) mRuntime->step();
    }

    /// For what takes real time.
    void stepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline) step();
        ASSERT_TRUE(condition());
    }

    /// A callback that adds `entry` to `mLog`.
    auto logs(std::string entry) {
        return [this, entry] { mLog.push_back(entry); };
    }

    TemporaryFolder mFolder;
    Ref<Runtime> mRuntime;
    std::vector<std::string> mLog;
    std::vector<std::string> mTrace;
};

}  // namespace brackmoor
