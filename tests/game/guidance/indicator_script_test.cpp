// The screen-edge marker: where it settles for targets in view, off to a side and behind the
// camera, its margins, and the unclamped position it keeps.
#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/guidance/indicator_script.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// A camera at the origin looking along +z over a 1920 x 1080 canvas, and a marker on it.
class EdgeMarkerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    GameObject* target = nullptr;
    IndicatorScript* marker = nullptr;
    engine::RectTransform* markerRect = nullptr;

    void SetUp() override {
        GameObject& camera = GameObject::create("MainCamera");
        camera.tag = "MainCamera";
        camera.addComponent<engine::Camera>();
        target = &GameObject::create("Target");
        auto& canvas = content::ui::canvas("Canvas");
        engine::Image& image = content::ui::image("Marker", canvas.transform(), {{0.5f, 0.5f}, {0, 0}, {80, 80}}, "arrow");
        marker = &image.gameObject().addComponent<IndicatorScript>();
        marker->target = *target;
        markerRect = image.gameObject().getComponent<engine::RectTransform>();
    }
    glm::vec2 settleAt(glm::vec3 where) {
        target->transform().setPosition(where);
        runtime.stepFor(6.0f);
        return markerRect->anchoredPosition();
    }
};

TEST_F(EdgeMarkerTest, ItFindsItsImageAndItsCanvasWhenActive) {
    EXPECT_EQ(marker->arrowImage.get(), marker->gameObject().getComponent<engine::Image>());
    ASSERT_TRUE(marker->canvasRectTransform);
    EXPECT_EQ(marker->canvasRectTransform->rect().size(), glm::vec2(1920, 1080));
    EXPECT_EQ(marker->moveSpeed, 5.0f);
    EXPECT_EQ(marker->canvasEdgeOffsetX, 40.0f);
    EXPECT_EQ(marker->canvasEdgeOffsetY, 50.0f);
}

// Each row: where the target stands relative to the camera and where the settled marker sits,
// in canvas units from the centre (960 x 540 half-size, margins 40 and 50).
TEST_F(EdgeMarkerTest, SettledPlacementKeepsTheMarginsAndTheSideOfTheTarget) {
    const struct {
        const char* what;
        glm::vec3 at;
        glm::vec2 expected;
    } rows[] = {
        {"dead ahead: the centre", {0, 0, 20}, {0, 0}},
        {"far to the left in front: 40 inside the left edge", {-500, 0, 10}, {-920, 0}},
        {"far to the right in front: 40 inside the right edge", {500, 0, 10}, {920, 0}},
        {"far above: 50 under the top", {0, 500, 10}, {0, 490}},
        {"behind and to the left: the left edge, not the mirrored right", {-10, 0, -10}, {-920, 0}},
        {"behind and to the right: the right edge", {10, 0, -10}, {920, 0}},
        {"straight behind: the bottom edge", {0, 0, -10}, {0, -490}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const glm::vec2 p = settleAt(row.at);
        EXPECT_NEAR(p.x, row.expected.x, 1.0f);
        EXPECT_NEAR(p.y, row.expected.y, 1.0f);
    }
}

TEST_F(EdgeMarkerTest, TheSmoothedPositionStaysUnclampedAndMovesAFractionPerStep) {
    settleAt({0, 0, 20});
    // One physics step covers 0.02 * 5 = a tenth of the way to the left edge (-960).
    target->transform().setPosition({-500, 0, 10});
    runtime.step(0.02f);
    EXPECT_NEAR(marker->currentCanvasPosition.x, -96.0f, 1.0f);
    runtime.stepFor(6.0f);
    EXPECT_NEAR(marker->currentCanvasPosition.x, -960.0f, 1.0f);
    EXPECT_NEAR(markerRect->anchoredPosition().x, -920.0f, 1.0f);
}

TEST_F(EdgeMarkerTest, BehindTheCameraTheGoalIsPushedToTheEdgeItLiesTowards) {
    // In front: the viewport point held inside the view.
    EXPECT_EQ(IndicatorScript::viewportGoal({1.4f, 0.5f, 5.0f}), glm::vec2(1.0f, 0.5f));
    // Behind, a mirrored point just right of centre is a target to the left: the left edge.
    const glm::vec2 behind = IndicatorScript::viewportGoal({0.6f, 0.5f, -5.0f});
    EXPECT_NEAR(behind.x, 0.0f, 1e-5f);
    EXPECT_NEAR(behind.y, 0.5f, 1e-5f);
}

TEST_F(EdgeMarkerTest, MarginsWiderThanTheCanvasKeepTheMarkerAtTheCentre) {
    marker->canvasEdgeOffsetX = 2000.0f;
    const glm::vec2 p = settleAt({-500, 0, 10});
    EXPECT_EQ(p.x, 0.0f);
}

TEST_F(EdgeMarkerTest, AMissingTargetLogsOnceAndLeavesTheMarker) {
    const glm::vec2 before = markerRect->anchoredPosition();
    GameObject::destroy(target);
    runtime.stepFor(1.0f);
    EXPECT_EQ(markerRect->anchoredPosition(), before);
    std::size_t lines = 0;
    for (const auto& line : runtime.log().lines()) lines += line.text.find("no target or no canvas") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
