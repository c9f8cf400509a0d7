// The off-screen target itself: a frame buffer the driver cannot make is a reason, not garbage,
// and a picture drawn in the middle of another context's frames leaves that context current.
#include "engine/render/gl/offscreen_target.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::gl::KeepCurrentContext;
using engine::gl::OffscreenTarget;

// One colour over the whole target, read back at its middle.
std::vector<std::uint8_t> cleared(OffscreenTarget& target, float red) {
    glClearColor(red, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<std::uint8_t> pixels = target.readPixels();
    const std::size_t middle = (static_cast<std::size_t>(target.height() / 2) * target.width() + target.width() / 2) * 4;
    return {pixels.begin() + static_cast<std::ptrdiff_t>(middle), pixels.begin() + static_cast<std::ptrdiff_t>(middle) + 4};
}

TEST(OffscreenTarget, AFrameBufferTheDriverCannotMakeIsAReasonAndTheNextSizeStillDraws) {
    std::string why;
    auto target = OffscreenTarget::create(32, 18, why);
    ASSERT_TRUE(target) << why;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    ASSERT_GT(largest, 0);
    const std::string refused = target->bind(largest + 1, 4);
    EXPECT_NE(refused.find("frame buffer"), std::string::npos) << refused;
    while (glGetError() != GL_NO_ERROR) {
    }

    EXPECT_EQ(target->bind(32, 18), "");
    EXPECT_EQ(target->width(), 32);
    EXPECT_EQ(cleared(*target, 1.0f), (std::vector<std::uint8_t>{255, 0, 0, 255}));

    // Made at a size the driver refuses: no target, and the reason.
    std::string tooLarge;
    EXPECT_FALSE(OffscreenTarget::create(largest + 1, 4, tooLarge));
    EXPECT_NE(tooLarge.find("frame buffer"), std::string::npos) << tooLarge;
}

TEST(OffscreenTarget, WhatWasCurrentBeforeAPictureIsCurrentAfterIt) {
    std::string why;
    auto target = OffscreenTarget::create(16, 16, why);
    ASSERT_TRUE(target) << why;
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLContext ours = eglGetCurrentContext();
    ASSERT_NE(ours, EGL_NO_CONTEXT);

    // With nothing current before, nothing is after.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    {
        KeepCurrentContext keep;
        target->bind(16, 16);
        EXPECT_EQ(eglGetCurrentContext(), ours);
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    // With a context current before, it is again after, though it was let go between.
    target->bind(16, 16);
    {
        KeepCurrentContext keep;
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    EXPECT_EQ(eglGetCurrentContext(), ours);
    EXPECT_EQ(cleared(*target, 0.0f), (std::vector<std::uint8_t>{0, 0, 0, 255}));
}

}  // namespace
