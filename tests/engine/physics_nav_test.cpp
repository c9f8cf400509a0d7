/*
 * Builds small scenes and checks the navigation mesh that loading them leaves behind. Each scene
 * is registered as a callback that places its objects, and loadSceneNow runs it, so the mesh is
 * asked only after that call. One test wants a path bent around a static wall; the other wants the
 * mesh of an earlier scene gone after a switch.
 */
#include "physics_test_support.h"

#include "engine/nav/nav_mesh.h"

using namespace physicstest;
using engine::TerrainCollider;

namespace {

using PhysicsNavTest = PhysicsTest;

TEST_F(PhysicsNavTest, SceneGroundAndWallGiveAPathAroundTheWall) {
    runtime.scenes().add("Yard", [] {
        // 30 x 30 m of ground, and a wall across the middle with a gap only at its north end.
        GameObject& land = GameObject::create("Land");
        TerrainCollider& field = land.addComponent<TerrainCollider>();
        field.cellSize = 1.0f;
        field.columns = field.rows = 31;
        field.heights.assign(31 * 31, 0.0f);
        GameObject& wall = GameObject::create("Wall");
        // The box is centred here and 24 m long, so it covers z = 0 to 24 and leaves z = 24 to 30
        // open.
        wall.transform().setPosition({15.0f, 1.5f, 12.0f});
        wall.addComponent<BoxCollider>().size = {1.0f, 3.0f, 24.0f};
        // Neither a trigger nor a body's collider blocks the way.
        GameObject& gate = GameObject::create("Gate");
        // At z = 27 and 6 m long, the gate fills the whole gap. A complete path exists only if
        // triggers are left out of the mesh.
        gate.transform().setPosition({15.0f, 1.5f, 27.0f});
        BoxCollider& gateBox = gate.addComponent<BoxCollider>();
        gateBox.size = {1.0f, 3.0f, 6.0f};
        gateBox.isTrigger = true;
        GameObject& cart = GameObject::create("Cart");
        cart.transform().setPosition({15.0f, 1.0f, 27.0f});
        cart.addComponent<BoxCollider>().size = {1.0f, 2.0f, 2.0f};
        cart.addComponent<RigidBody>().isKinematic = true;
    });
    runtime.loadSceneNow("Yard");

    const glm::vec3 from(5.0f, 0.0f, 5.0f), to(25.0f, 0.0f, 5.0f);
    const engine::NavPath path = runtime.navMesh().calculatePath(from, to);
    ASSERT_EQ(path.status, engine::NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    // The path bends around the wall's open end, beyond z = 24.
    float furthest = 0.0f;
    for (const glm::vec3& c : path.corners) furthest = std::max(furthest, c.z);
    EXPECT_GT(furthest, 24.0f);
    // 31 samples 1 m apart span 30 m, so z = 30 is the edge of the ground.
    EXPECT_LT(furthest, 30.0f);
}

TEST_F(PhysicsNavTest, SceneWithoutStaticGeometryLeavesNoMesh) {
    runtime.scenes().add("Empty", [] { GameObject::create("Nothing"); });
    runtime.scenes().add("Flat", [] {
        GameObject& land = GameObject::create("Land");
        TerrainCollider& field = land.addComponent<TerrainCollider>();
        field.columns = field.rows = 11;
        field.heights.assign(11 * 11, 0.0f);
    });
    // Flat goes first so that there is a mesh to lose: an empty one after the second load then
    // shows a real replacement.
    runtime.loadSceneNow("Flat");
    EXPECT_FALSE(runtime.navMesh().empty());
    runtime.loadSceneNow("Empty");
    EXPECT_TRUE(runtime.navMesh().empty());
    EXPECT_EQ(log().count(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
