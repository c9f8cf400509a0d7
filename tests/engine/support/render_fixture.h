#pragma once
// A fresh runtime drawn off screen: a target with a context current, a renderer over the
// runtime, and the pixels of one frame. A test with no off-screen context fails rather than
// skips: CI draws off screen.

#include "engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class RenderTest : public EngineTest {
protected:
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;

    // Call from SetUp, then return when HasFatalFailure().
    void makeRenderer(int width, int height) {
        std::string why;
        target = engine::gl::OffscreenTarget::create(width, height, why);
        ASSERT_TRUE(target) << "no off-screen context: " << why;
        renderer = std::make_unique<engine::gl::FrameRenderer>(runtime);
    }
    // A camera two metres up at the origin, looking north (+z), level.
    engine::Camera& levelEye(const char* name = "Eye") {
        engine::GameObject& eye = engine::GameObject::create(name);
        eye.transform().setPosition({0.0f, 2.0f, 0.0f});
        return eye.addComponent<engine::Camera>();
    }
    // One frame at that size, read back: RGBA rows from the top.
    std::vector<std::uint8_t> drawPixels(int width, int height) {
        target->bind(width, height);
        renderer->draw(width, height);
        return target->readPixels();
    }
    // The renderer's buffers go while their context is still there.
    void TearDown() override {
        renderer.reset();
        target.reset();
    }
};

}  // namespace enginetest
