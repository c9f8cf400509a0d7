// The edge marker and its distance stay on the screen wherever the marker is held: at each side,
// at each corner and with the target behind the camera, both rectangles lie inside 1920 x 1080.
#include "tests/e2e/scene_play_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/guidance/indicator_script.h"

#include <glm/glm.hpp>

#include <string>

namespace {

using engine::UiRect;

struct Hold {
    const char* where;
    glm::vec3 toTarget;  // from the camera, in its right / up / forward metres
    glm::bvec2 low, high;  // which screen edges (x, y) the marker ends at
    bool someEdge = false;  // only that it ends at one of them
};

std::string describe(const UiRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " + std::to_string(r.height);
}

bool inside(const UiRect& r, const UiRect& screen) {
    return r.width > 0 && r.height > 0 && r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f &&
           r.x + r.width <= screen.x + screen.width + 0.5f && r.y + r.height <= screen.y + screen.height + 0.5f;
}

class EdgeMarkerOnScreen : public e2e::ScenePlay {};

TEST_F(EdgeMarkerOnScreen, TheMarkerAndItsDistanceLieInsideTheScreenAtEveryEdgeAndCorner) {
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    loadGameplay();
    run("wait 2\n");
    const auto scripts = runtime.world().findObjectsOfType<IndicatorScript>();
    ASSERT_EQ(scripts.size(), 1u);
    IndicatorScript& script = *scripts.front();
    ASSERT_TRUE(script.DistanceText);
    auto* marker = script.gameObject().getComponent<engine::RectTransform>();
    auto* distance = script.DistanceText->rectTransform();
    ASSERT_TRUE(marker && distance && script.canvasRectTransform);
    const UiRect screen = script.canvasRectTransform->screenRect();
    ASSERT_EQ(screen.width, 1920.0f);
    ASSERT_EQ(screen.height, 1080.0f);
    engine::GameObject& target = engine::GameObject::create("FarTarget");
    script.target = target;

    const Hold holds[] = {
        {"left", {-500, 0, 50}, {true, false}, {false, false}},
        {"right", {500, 0, 50}, {false, false}, {true, false}},
        {"above", {0, 500, 50}, {false, false}, {false, true}},
        {"below", {0, -500, 50}, {false, true}, {false, false}},
        {"top left", {-500, 500, 50}, {true, false}, {false, true}},
        {"top right", {500, 500, 50}, {false, false}, {true, true}},
        {"bottom left", {-500, -500, 50}, {true, true}, {false, false}},
        {"bottom right", {500, -500, 50}, {false, true}, {true, false}},
        {"behind", {0, 0, -50}, {false, false}, {false, false}, true},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.where);
        // Placed afresh each physics step, so the target keeps its place however the camera drifts.
        for (int step = 0; step < 150; ++step) {
            engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const engine::Transform& eye = camera->transform();
            target.transform().setPosition(eye.position() + eye.right() * h.toTarget.x + eye.up() * h.toTarget.y +
                                           eye.forward() * h.toTarget.z);
            runtime.step(1.0f / 50.0f);
        }
        const UiRect m = marker->screenRect(), d = distance->screenRect();
        EXPECT_TRUE(inside(m, screen)) << "the marker at " << describe(m);
        EXPECT_TRUE(inside(d, screen)) << "its distance at " << describe(d);
        EXPECT_FALSE(script.DistanceText->text.empty());
        // Held at the edges the script keeps it to: its centre 40 in from a side, 50 from the top or bottom.
        const glm::vec2 c = m.center();
        if (h.someEdge) {
            const glm::vec2 margin{script.canvasEdgeOffsetX, script.canvasEdgeOffsetY};
            const glm::vec2 near = glm::min(c - screen.min() - margin, screen.max() - margin - c);
            EXPECT_LT(glm::min(near.x, near.y), 2.0f) << "at an edge, not at " << c.x << "," << c.y;
            continue;
        }
        for (int axis = 0; axis < 2; ++axis) {
            const float margin = axis == 0 ? script.canvasEdgeOffsetX : script.canvasEdgeOffsetY;
            const float lo = screen.min()[axis] + margin, hi = screen.max()[axis] - margin;
            if (h.low[axis]) {
                EXPECT_NEAR(c[axis], lo, 2.0f) << "axis " << axis;
            } else if (h.high[axis]) {
                EXPECT_NEAR(c[axis], hi, 2.0f) << "axis " << axis;
            } else {
                EXPECT_TRUE(c[axis] > lo + 2.0f && c[axis] < hi - 2.0f) << "axis " << axis << " at " << c[axis];
            }
        }
    }
}

}  // namespace
