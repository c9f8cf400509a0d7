// The path line in the real gameplay scene, drawn off screen through the main camera: its
// pixels lie along the path the line holds, in its colour, and leave once the line stops.
#include "engine/media/line_renderer.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "game/guidance/navmesh_path_draw.h"
#include "tests/e2e/world_picture.h"
#include "tests/game/hub/gameplay_scene_fixture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr glm::vec3 kLine{0.2f, 0.8f, 1.0f};  // the path line's colour

class PathLinePicture : public scenetest::GameplaySceneTest {
protected:
    std::unique_ptr<engine::gl::OffscreenTarget> target;
    std::unique_ptr<engine::gl::FrameRenderer> renderer;

    std::vector<std::uint8_t> draw() {
        if (!target) {
            std::string why;
            target = engine::gl::OffscreenTarget::create(kWidth, kHeight, why);
            if (!target) {
                ADD_FAILURE() << why;
                return {};
            }
            renderer = std::make_unique<engine::gl::FrameRenderer>(runtime);
        }
        // The world alone: the HUD drawn over it would hide parts of the line.
        return e2e::drawWorldAlone(runtime, *target, *renderer, kWidth, kHeight);
    }
    void TearDown() override {
        renderer.reset();
        target.reset();
        GameplaySceneTest::TearDown();
    }
};

// Cyan laid over the ground: blue and green well over red.
bool lineColoured(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    const glm::vec3 c = glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    return c.z > c.x + 0.3f && c.y > c.x + 0.25f && c.z > 0.6f;
}

// Whether a line-coloured pixel is within `radius` pixels of (x, y), from the top-left.
bool lineNear(const std::vector<std::uint8_t>& rgba, int x, int y, int radius = 3) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < kWidth && py < kHeight && lineColoured(rgba, px, py)) return true;
        }
    }
    return false;
}

TEST_F(PathLinePicture, ItsPixelsLieAlongThePathAndGoWhenItStops) {
    loadGameplay(ModeSelection::GameModes::StoryMode);
    auto lines = runtime.world().findObjectsOfType<NavmeshPathDraw>();
    ASSERT_EQ(lines.size(), 1u);
    NavmeshPathDraw& path = *lines.front();
    auto* line = path.gameObject().getComponent<engine::LineRenderer>();
    path.Draw();  // as scene data would first show it
    runtime.stepFrames(1);
    ASSERT_GE(line->positionCount(), 2);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    const std::vector<std::uint8_t> shown = draw();
    ASSERT_FALSE(shown.empty());
    const std::vector<glm::vec3> points = line->worldPositions();
    const float toPicture = static_cast<float>(kWidth) / static_cast<float>(runtime.screen().width);
    int checked = 0, onTheLine = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            const glm::vec3 s = camera->worldToScreenPoint(glm::mix(points[i], points[i + 1], t));
            const int x = static_cast<int>(s.x * toPicture), y = kHeight - 1 - static_cast<int>(s.y * toPicture);
            if (s.z < 1.0f || x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;  // off the picture
            ++checked;
            onTheLine += lineNear(shown, x, y) ? 1 : 0;
        }
    }
    ASSERT_GT(checked, 3) << "enough of the path is in view";
    EXPECT_GE(onTheLine, checked * 8 / 10) << onTheLine << " of " << checked;

    // And away from the path, at the picture's corners, there is none of it.
    int stray = 0;
    for (int y = 0; y < kHeight; y += 2) stray += lineColoured(shown, 2, y) + lineColoured(shown, kWidth - 3, y);
    EXPECT_EQ(stray, 0);

    path.Stop();
    const std::vector<std::uint8_t> stopped = draw();
    int left = 0;
    for (int y = 0; y < kHeight; y += 2) {
        for (int x = 0; x < kWidth; x += 2) left += lineColoured(stopped, x, y) ? 1 : 0;
    }
    EXPECT_EQ(left, 0) << "a stopped line has no points and shows nowhere";
}

}  // namespace
