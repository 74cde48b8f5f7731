#include <chrono>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/display/render/GlWarmUp.h"
#include "support/TestScreen.h"

namespace brackmoor {
namespace {

constexpr std::chrono::nanoseconds NO_TIME{0};
constexpr int MOST_CALLS = 4;  // one kind of texture a call at least

TEST(GlWarmUp, EndsWithinAFewCallsAndLeavesTheBoundTextureAndNoError) {
    const TestScreen screen;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);

    int calls = 1;
    for (; !GlWarmUp::run(NO_TIME); ++calls) ASSERT_LT(calls, MOST_CALLS);
    EXPECT_TRUE(GlWarmUp::run(NO_TIME));

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

TEST(GlWarmUp, HasNothingToDoWithoutAContext) {
    EXPECT_TRUE(GlWarmUp::run(NO_TIME));
}

}  // namespace
}  // namespace brackmoor
