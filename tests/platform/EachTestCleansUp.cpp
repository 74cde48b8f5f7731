#include <gtest/gtest.h>

#include "platform/backend/Backend.h"
#include "platform/core/Object.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SystemDialog.h"
#include "platform/scene3d/View3D.h"

namespace brackmoor {
namespace {

/// The platform keeps a few things process-wide: the runtime, the current stage and 3D view, the backend client, the
/// textures and the virtual clock. CTest runs each test alone, but the whole program must pass in one process too, so
/// every test starts on the virtual clock's first moment and ends like a frame, with nothing of its own left behind.
class EachTestCleansUp : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Clock::useVirtualTime(); }

    void OnTestEnd(const testing::TestInfo&) override {
        releaseUnreferencedObjects();
        EXPECT_FALSE(Runtime::exists()) << "The test leaves its runtime behind";
        EXPECT_FALSE(Stage::current()) << "The test leaves a stage behind";
        EXPECT_FALSE(View3D::current()) << "The test leaves a 3D view behind";
        EXPECT_FALSE(Backend::isStarted()) << "The test leaves the backend client started";
        EXPECT_FALSE(SystemDialog::getShown()) << "The test leaves an alert shown";
        EXPECT_EQ(Texture::getLiveCount(), 0) << "The test leaves textures alive";
    }
};

[[maybe_unused]] const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EachTestCleansUp);
    return true;
}();

}  // namespace
}  // namespace brackmoor
