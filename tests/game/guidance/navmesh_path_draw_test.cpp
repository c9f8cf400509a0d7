// The path line: snapping to the ground's pivot, redraw timing on the runtime's clock, hiding,
// the empty line where no path is found and the mesh's path towards an unreachable target.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/line_renderer.h"
#include "engine/media/material.h"
#include "engine/media/resources.h"
#include "engine/media/texture.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/guidance/guide_path.h"
#include "game/guidance/navmesh_path_draw.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;

constexpr int kGround = 1 << 0;

// Flat ground 60 m square with its top at y 0 round the origin, an unconnected 10 m island at
// x 100, and a tall closed block at x 20; the mesh is built from them as a scene load would.
class PathLineTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    NavmeshPathDraw* line = nullptr;
    engine::LineRenderer* renderer = nullptr;

    void SetUp() override {
        box("Ground", {0, -0.5f, 0}, {60, 1, 60});
        box("Island", {100, -0.5f, 0}, {10, 1, 10});
        box("Block", {20, 3, 0}, {6, 6, 6});
        ASSERT_TRUE(runtime.navMesh().build(runtime.physics().staticGeometry()));
    }
    GameObject& box(const char* name, glm::vec3 at, glm::vec3 size, int layer = 0) {
        GameObject& go = GameObject::create(name);
        go.setLayer(layer);
        go.transform().setPosition(at);
        go.addComponent<engine::BoxCollider>().size = size;
        return go;
    }
    // The line's object at `at`, not yet pointed anywhere.
    void makeLine(glm::vec3 at, float period = 2.0f, float offset = 0.0f) {
        GameObject& go = GameObject::create("PathLine");
        go.transform().setPosition(at);
        renderer = &go.addComponent<engine::LineRenderer>();
        line = &go.addComponent<NavmeshPathDraw>();
        line->recalculationTime = period;
        line->groundLayers = kGround;
        line->offsetHeight = offset;
    }
    glm::vec3 lineEnd() const { return renderer->positions().back(); }
};

TEST_F(PathLineTest, DownwardRayTakesTheGroundObjectsPivotHeightNotTheHitPoint) {
    // A slab whose pivot lies 3 m below its top, on a layer of its own.
    GameObject& slab = box("Slab", {-200, -3, 0}, {20, 1, 20}, 3);
    slab.getComponent<engine::BoxCollider>()->center = {0, 2.5f, 0};
    makeLine({0, 1, 0});
    line->groundLayers = 1 << 3;
    // Above the slab: its pivot's height, 3 m under the surface the ray met.
    EXPECT_EQ(line->DownwardRay({-200, 5, 2}), glm::vec3(-200, -3, 2));
    // Above ground of another layer, and above nothing at all: unchanged.
    EXPECT_EQ(line->DownwardRay({0, 5, 0}), glm::vec3(0, 5, 0));
    EXPECT_EQ(line->DownwardRay({900, 5, 900}), glm::vec3(900, 5, 900));
}

TEST_F(PathLineTest, AZeroDestinationNeverDrawsAndLeavesAnEarlierLine) {
    makeLine({-20, 1, 0});
    runtime.stepFor(3.0f);
    EXPECT_EQ(renderer->positionCount(), 0);
    line->destination = {10, 1, 10};
    line->Draw();
    const auto drawn = renderer->positions();
    ASSERT_GE(drawn.size(), 2u);
    line->destination = glm::vec3(0.0f);
    line->Draw();
    runtime.stepFor(5.0f);
    EXPECT_EQ(renderer->positions(), drawn);
    EXPECT_FALSE(line->isStopped());
}

TEST_F(PathLineTest, TheLineIsTheMeshCornersRaisedByTheOffset) {
    makeLine({-20, 1, 0}, 2.0f, 0.5f);
    line->destination = {-10, 1, 20};
    line->Draw();
    const engine::NavPath path = runtime.navMesh().calculatePath({-20, -0.5f, 0}, {-10, -0.5f, 20});  // the ground's pivot
    ASSERT_EQ(path.status, engine::NavPathStatus::Complete);
    ASSERT_EQ(renderer->positions().size(), path.corners.size());
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        EXPECT_NEAR(renderer->positions()[i].y, path.corners[i].y + 0.5f, 1e-4f) << "point " << i;
    }
    EXPECT_TRUE(renderer->useWorldSpace);
}

TEST_F(PathLineTest, RedrawsEveryPeriodOfScaledTimeOnlyWhileDrawn) {
    makeLine({-20, 1, 0}, 2.0f);
    line->destination = {-10, 1, 10};
    line->Draw();
    const glm::vec3 first = lineEnd();
    // A new destination shows only at the next redraw, 2 s after the last.
    line->destination = {-10, 1, -10};
    runtime.stepFor(1.9f);
    EXPECT_EQ(lineEnd(), first);
    runtime.stepFor(0.2f);
    EXPECT_NEAR(lineEnd().z, -10.0f, 0.5f);

    // Paused, the clock of the redraw stands still.
    line->destination = {-10, 1, 10};
    Time::setTimeScale(0.0f);
    runtime.stepFor(5.0f);
    EXPECT_NEAR(lineEnd().z, -10.0f, 0.5f);
    Time::setTimeScale(1.0f);
    runtime.stepFor(2.1f);
    EXPECT_NEAR(lineEnd().z, 10.0f, 0.5f);

    // Stopped: no points and no redraw, until Draw() again.
    line->Stop();
    EXPECT_EQ(renderer->positionCount(), 0);
    runtime.stepFor(6.0f);
    EXPECT_EQ(renderer->positionCount(), 0);
    line->Draw();
    EXPECT_GE(renderer->positionCount(), 2);
}

TEST_F(PathLineTest, APeriodOfZeroRedrawsEveryFrame) {
    makeLine({-20, 1, 0}, 0.0f);
    line->destination = {-10, 1, 10};
    runtime.stepFrames(1);
    line->destination = {-10, 1, -10};
    runtime.stepFrames(1);
    EXPECT_NEAR(lineEnd().z, -10.0f, 0.5f);
}

// Each row: a target and the line it gets from the same source. The mesh's own path is drawn
// whether or not it reaches the target; where no path is found the line is empty.
TEST_F(PathLineTest, ATargetWithNoPathGetsAnEmptyLineAndAnUnreachableOneTheMeshsPath) {
    enum Outcome { Empty, Partial, Complete };
    const struct {
        const char* what;
        glm::vec3 target;
        Outcome outcome;
    } rows[] = {
        {"past the world's edge: no path", {400, 1, 0}, Empty},
        {"far past the world's edge, over nothing", {5000, 1, 5000}, Empty},
        {"an island the ground does not join: the path to the shore", {100, 1, 0}, Partial},
        {"high above the ground: the ground below it", {-10, 40, 10}, Complete},
    };
    const glm::vec3 from{-20, 0, 0};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const engine::NavPath path = guidance::findGuidePath(runtime.navMesh(), from, row.target, kGround);
        if (row.outcome == Empty) {
            EXPECT_EQ(path.status, engine::NavPathStatus::Invalid);
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_EQ(path.status, row.outcome == Partial ? engine::NavPathStatus::Partial : engine::NavPathStatus::Complete);
        EXPECT_NEAR(path.corners.front().x, from.x, 1.0f);
        const float left = glm::distance(glm::vec2(path.corners.back().x, path.corners.back().z), glm::vec2(row.target.x, row.target.z));
        if (row.outcome == Complete) EXPECT_LT(left, 1.0f);
        else EXPECT_LT(left, glm::distance(glm::vec2(from.x, from.z), glm::vec2(row.target.x, row.target.z)));
    }
    // Through the component: a line drawn to the car goes empty once pointed past the edge, and
    // stays drawn (it is not stopped), so it comes back when the target is on the mesh again.
    makeLine({-20, 1, 0}, 1.0f);
    line->destination = {-10, 1, 10};
    line->Draw();
    ASSERT_GE(renderer->positionCount(), 2);
    line->destination = {400, 1, 0};
    runtime.stepFor(1.1f);
    EXPECT_EQ(renderer->positionCount(), 0);
    EXPECT_FALSE(line->isStopped());
    line->destination = {100, 1, 0};
    runtime.stepFor(1.1f);
    ASSERT_GE(renderer->positionCount(), 2);
    EXPECT_LT(lineEnd().x, 31.0f);
    EXPECT_EQ(line->currentPath().status, engine::NavPathStatus::Partial);
}

TEST_F(PathLineTest, ASourceOffTheMeshOrAnEmptyMeshGivesAnEmptyLine) {
    EXPECT_TRUE(guidance::findGuidePath(runtime.navMesh(), {600, 0, 600}, {0, 0, 0}, kGround).corners.empty());
    runtime.navMesh().clear();
    makeLine({-20, 1, 0});
    line->destination = {10, 1, 10};
    line->Draw();
    EXPECT_EQ(renderer->positionCount(), 0);
    EXPECT_FALSE(line->isStopped());
}

TEST_F(PathLineTest, TheLineTakesThePathMaterialOnlyWhenItHasNone) {
    auto path = engine::Material::create("path_mat");
    Resources::add("material/path_mat", path);
    makeLine({0, 1, 0});
    EXPECT_EQ(renderer->sharedMaterial(), path);

    // A line that has its own material keeps it.
    auto own = engine::Material::create("own");
    GameObject& go = GameObject::create("Styled");
    auto& styled = go.addComponent<engine::LineRenderer>();
    styled.sharedMaterials = {own};
    go.addComponent<NavmeshPathDraw>();
    EXPECT_EQ(styled.sharedMaterial(), own);

    // A texture under the material's name assigns nothing.
    Resources::add("material/path_mat", engine::Texture::create("path_mat"));
    GameObject& other = GameObject::create("Plain");
    auto& plain = other.addComponent<engine::LineRenderer>();
    other.addComponent<NavmeshPathDraw>();
    EXPECT_EQ(plain.materialCount(), 0);
}

TEST_F(PathLineTest, WithoutALineRendererItLogsAndStillRuns) {
    GameObject& go = GameObject::create("Bare");
    auto& bare = go.addComponent<NavmeshPathDraw>();
    bare.destination = {10, 1, 10};
    bare.Draw();
    bare.Stop();
    runtime.stepFor(1.0f);
    EXPECT_TRUE(runtime.log().contains("has no line renderer"));
}

}  // namespace
