#include "physics_test_support.h"

#include <glm/gtc/quaternion.hpp>

using namespace physicstest;
using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::TerrainCollider;

namespace {

// Pushes and twists its body on every axis each fixed step.
struct Shaker : engine::Behaviour {
    void fixedUpdate() override {
        RigidBody* body = getComponent<RigidBody>();
        body->addForce({30, 30, 30});
        body->addTorque({5, -7, 3});
        body->addForceAtPosition({0, 0, 20}, body->worldCenterOfMass() + glm::vec3(0.3f, 0.4f, 0.0f));
    }
};

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, ConstraintMasksHoldFrozenAxesExactly) {
    using C = RigidbodyConstraints;
    struct Row {
        int mask;
        const char* what;
    };
    const Row rows[] = {
        {0, "free: moves and turns on every axis"},
        {10, "position x and z held (a parked car)"},
        {90, "position x, z and rotation x, z held: only rises and yaws"},
        {112, "rotation held (a character on foot)"},
        {122, "position x, z and all rotation held"},
        {126, "everything held (a seated character)"},
    };
    for (const Row& row : rows) {
        const glm::vec3 start(3.0f, 2.0f, -1.0f);
        GameObject& crate = box("Crate", start, {1.0f, 0.6f, 2.0f});
        RigidBody& body = crate.addComponent<RigidBody>();
        body.constraints = row.mask;
        crate.addComponent<Shaker>();

        stepFor(1.0f);

        const glm::vec3 p = crate.transform().position();
        const glm::quat q = crate.transform().rotation();
        const glm::vec3 w = body.angularVelocity();
        const bool heldX = row.mask & C::FreezePositionX, heldY = row.mask & C::FreezePositionY,
                   heldZ = row.mask & C::FreezePositionZ;
        // Held exactly, free ones clearly moved.
        EXPECT_EQ(p.x == start.x, heldX) << row.what;
        EXPECT_EQ(p.y == start.y, heldY) << row.what;
        EXPECT_EQ(p.z == start.z, heldZ) << row.what;
        for (int axis = 0; axis < 3; ++axis) {
            const bool held = row.mask & (C::FreezeRotationX << axis);
            EXPECT_EQ(w[axis] == 0.0f, held) << row.what << " angular velocity axis " << axis;
        }
        if ((row.mask & C::FreezeRotation) == C::FreezeRotation) {
            EXPECT_EQ(q, glm::quat(1, 0, 0, 0)) << row.what;
        } else if (row.mask & C::FreezeRotationX) {
            EXPECT_EQ(q.x, 0.0f) << row.what;  // turned about y only
            EXPECT_EQ(q.z, 0.0f) << row.what;
            EXPECT_NE(q.y, 0.0f) << row.what;
        } else {
            EXPECT_NE(q, glm::quat(1, 0, 0, 0)) << row.what;
        }
        GameObject::destroy(&crate);
        step(0.02f);
    }
}

// Frozen x and z pin the centre of mass, not the turn: a force off the centre turns the body as
// much as it turns a free one (a parked car's tyres against its yaw).
TEST_F(PhysicsBodyTest, AForceAtAPointTurnsABodyHeldOnXAndZAsAFreeOne) {
    physics().setGravity(glm::vec3(0.0f));
    const struct {
        ForceMode mode;
        float push;  // along +x, in the mode's units
        const char* what;
    } rows[] = {
        {ForceMode::Force, 3000.0f, "force"},
        {ForceMode::Acceleration, 2.0f, "acceleration"},
        {ForceMode::Impulse, 60.0f, "impulse"},
        {ForceMode::VelocityChange, 0.04f, "velocity change"},
    };
    for (const auto& row : rows) {
        glm::vec3 turn[2];
        for (int held = 0; held < 2; ++held) {
            GameObject& crate = box("Crate", {0.0f, 5.0f, 0.0f}, {1.8f, 1.0f, 4.0f});
            RigidBody& body = crate.addComponent<RigidBody>();
            body.mass = 1500.0f;
            body.constraints = held ? RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ : 0;
            step(0.02f);
            body.addForceAtPosition({row.push, 0.0f, 0.0f}, body.worldCenterOfMass() + glm::vec3(0.0f, 0.0f, 1.5f),
                                    row.mode);
            step(0.02f);
            turn[held] = body.angularVelocity();
            GameObject::destroy(&crate);
            step(0.02f);
        }
        EXPECT_GT(turn[0].y, 1e-3f) << row.what << ": the nose pushed toward +x turns toward +x";
        EXPECT_NEAR(turn[1].y, turn[0].y, 1e-4f * std::abs(turn[0].y) + 1e-6f) << row.what;
    }
}

TEST_F(PhysicsBodyTest, ForceModesChangeVelocityAsDocumented) {
    physics().setGravity(glm::vec3(0.0f));
    struct Row {
        ForceMode mode;
        float expected;  // m/s after one 0.02 s step, mass 2, push of 10
        const char* what;
    };
    const Row rows[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f, "force: divided by mass, over the step"},
        {ForceMode::Acceleration, 10.0f * 0.02f, "acceleration: mass ignored, over the step"},
        {ForceMode::Impulse, 10.0f / 2.0f, "impulse: divided by mass, at once"},
        {ForceMode::VelocityChange, 10.0f, "velocity change: as given"},
    };
    for (const Row& row : rows) {
        GameObject& crate = box("Crate", {0, 10, 0});
        RigidBody& body = crate.addComponent<RigidBody>();
        body.mass = 2.0f;
        step(0.02f);
        body.addForce({10, 0, 0}, row.mode);
        body.addTorque({0, 10, 0}, row.mode);
        step(0.02f);
        EXPECT_NEAR(body.velocity().x, row.expected, 1e-4f) << row.what;
        // The same rule for turning, with the moment of inertia of a 1 m cube of 2 kg (1/3).
        const float inertia = body.inertiaTensor().y;
        EXPECT_NEAR(inertia, 2.0f / 6.0f, 1e-4f);
        const bool byMass = row.mode == ForceMode::Force || row.mode == ForceMode::Impulse;
        const bool overStep = row.mode == ForceMode::Force || row.mode == ForceMode::Acceleration;
        // Drag (default angular drag 0.05) acts on what the body had before the step's forces.
        const float spin = 10.0f / (byMass ? inertia : 1.0f) * (overStep ? 0.02f : 1.0f / (1.0f + 0.05f * 0.02f));
        EXPECT_NEAR(body.angularVelocity().y, spin, spin * 1e-3f) << row.what;
        GameObject::destroy(&crate);
        step(0.02f);
    }
}

TEST_F(PhysicsBodyTest, DragAndGravitySwitch) {
    GameObject& crate = box("Crate", {0, 10, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    body.useGravity = false;
    body.drag = 2.0f;
    body.setVelocity({10, 0, 0});
    step(0.02f);
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
    EXPECT_EQ(body.velocity().y, 0.0f);

    body.drag = 0.0f;
    body.useGravity = true;
    const float vy = body.velocity().y;
    step(0.02f);
    EXPECT_NEAR(body.velocity().y - vy, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsBodyTest, GlobalGravityReachesSleepingBodies) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    stepFor(4.0f);
    ASSERT_TRUE(body.isSleeping());
    physics().setGravity({0.0f, 2.0f, 0.0f});
    stepFor(1.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f + 0.5f * 2.0f * 1.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, KinematicBodyReportsZeroVelocityAndPushes) {
    ground();
    GameObject& pusher = box("Pusher", {-2.0f, 0.5f, 0});
    RigidBody& kinematic = pusher.addComponent<RigidBody>();
    kinematic.isKinematic = true;
    GameObject& crate = box("Crate", {0.0f, 0.5f, 0});
    RigidBody& pushed = crate.addComponent<RigidBody>();
    stepFor(0.2f);

    // Moved by code through the crate's place.
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.02f, 0.0f, 0.0f});  // 1 m/s
        step(0.02f);
        EXPECT_EQ(kinematic.velocity(), glm::vec3(0.0f));
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);  // never pushed back
    EXPECT_GT(crate.transform().position().x, 0.9f);
    EXPECT_GT(pushed.velocity().x, 0.5f);
}

TEST_F(PhysicsBodyTest, BallFallsAndRestsOnHeightfield) {
    GameObject& land = GameObject::create("Land");
    land.transform().setPosition({-10, 0, -10});
    TerrainCollider& field = land.addComponent<TerrainCollider>();
    field.cellSize = 1.0f;
    field.columns = field.rows = 21;
    field.heights.assign(21 * 21, 1.5f);
    field.heights[10 * 21 + 3] = 4.0f;  // one spike far from the ball, so the field is not flat
    // Dropped near a cell's diagonal, where the triangle edges meet.
    GameObject& ball = this->ball("Ball", {0.3f, 6.0f, 0.2f});
    RigidBody& body = *ball.getComponent<RigidBody>();

    stepFor(1.0f);
    EXPECT_LT(ball.transform().position().y, 2.5f);  // it did fall
    stepFor(4.0f);
    const glm::vec3 rest = ball.transform().position();
    EXPECT_NEAR(rest.y, 2.0f, 0.01f);
    EXPECT_LT(glm::distance(glm::vec2(rest.x, rest.z), glm::vec2(0.3f, 0.2f)), 0.01f);  // not kicked aside
    EXPECT_LT(glm::length(body.velocity()), 0.01f);
    EXPECT_LT(glm::length(body.angularVelocity()), 0.01f);
}

// Kept moving at 6 m/s across a flat heightfield's triangle edges (straight and diagonal), a
// capsule on an upright body stays on the ground: the edges would throw it 2 to 8 cm up.
TEST_F(PhysicsBodyTest, CapsuleSlidesAcrossHeightfieldEdgesWithoutLifting) {
    struct Row {
        const char* what;
        int axis;        // the capsule's long axis: 1 standing (a person), 2 lying along z (a horse)
        float heading;   // degrees from +z
    };
    const Row rows[] = {
        {"standing, along the cells", 1, 0.0f},
        {"standing, across the diagonals", 1, 45.0f},
        {"lying, along its length", 2, 0.0f},
        {"lying, across the diagonals", 2, 135.0f},
    };
    GameObject& land = GameObject::create("Land");
    land.transform().setPosition({-64, 0, -64});
    TerrainCollider& field = land.addComponent<TerrainCollider>();
    field.cellSize = 2.0f;
    field.columns = field.rows = 65;
    field.heights.assign(65 * 65, 0.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& go = GameObject::create("Capsule");
        go.transform().setPosition({0.3f, 0.0f, 0.7f});
        auto& capsule = go.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.direction = row.axis;
        capsule.center = {0.0f, row.axis == 1 ? 0.9f : 0.3f, 0.0f};  // resting on the ground
        capsule.friction = 0.0f;
        RigidBody& body = go.addComponent<RigidBody>();
        body.mass = 70.0f;
        body.constraints = RigidbodyConstraints::FreezeRotation;
        stepFor(0.5f);
        const float rest = go.transform().position().y;
        const float a = row.heading * 3.14159265f / 180.0f;
        float highest = rest;
        for (int i = 0; i < 150; ++i) {
            body.setVelocity({6.0f * std::sin(a), body.velocity().y, 6.0f * std::cos(a)});
            step(0.02f);
            highest = std::max(highest, go.transform().position().y);
        }
        EXPECT_GT(glm::length(glm::vec2(go.transform().position().x, go.transform().position().z)), 15.0f);
        EXPECT_LT(highest - rest, 0.002f);
        GameObject::destroy(&go);
        step(0.02f);
    }
}

TEST_F(PhysicsBodyTest, BodiesJoinAndLeaveAtRunTime) {
    ground();
    GameObject& crate = box("Crate", {0, 3.0f, 0});
    step(0.02f);
    EXPECT_EQ(physics().bodyCount(), 0u);

    // A body added later takes the object's collider with it.
    RigidBody& body = crate.addComponent<RigidBody>();
    stepFor(1.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(physics().bodyCount(), 1u);

    // Switched off: out of the world (the ground below is reachable by rays, the crate not).
    crate.transform().setPosition({0, 3.0f, 0});
    crate.setActive(false);
    EXPECT_EQ(physics().bodyCount(), 0u);
    stepFor(0.5f);
    EXPECT_EQ(crate.transform().position().y, 3.0f);
    EXPECT_EQ(Physics::raycast({0, 10, 0}, {0, -1, 0})->gameObject->name, "Ground");

    // On again: back where its transform is, at rest, falling again.
    crate.setActive(true);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    stepFor(1.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    // The body destroyed: the collider stays, now static.
    GameObject::destroy(&body);
    crate.transform().setPosition({0, 3.0f, 0});
    stepFor(0.5f);
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(crate.transform().position().y, 3.0f);
    EXPECT_EQ(Physics::raycast({0, 10, 0}, {0, -1, 0})->gameObject, &crate);

    GameObject::destroy(&crate);
    step(0.02f);
    EXPECT_EQ(physics().colliderCount(), 1u);  // the ground
}

TEST_F(PhysicsBodyTest, StaticColliderMovedByCodeWakesWhatRestedOnIt) {
    GameObject& platform = box("Platform", {0, -0.5f, 0}, {4, 1, 4});
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    stepFor(4.0f);
    ASSERT_TRUE(body.isSleeping());

    platform.transform().translate({10.0f, 0.0f, 0.0f});  // slid away by code
    stepFor(0.5f);
    EXPECT_LT(crate.transform().position().y, -0.5f);
    EXPECT_EQ(Physics::raycast({10, 5, 0}, {0, -1, 0})->gameObject, &platform);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 5.0f));  // nothing left where it was
}

TEST_F(PhysicsBodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
    physics().setGravity(glm::vec3(0.0f));
    GameObject& crate = box("Crate", {0, 0, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    body.setVelocity({1, 0, 0});
    step(0.02f);
    crate.transform().setPosition({50, 0, 0});
    step(0.02f);
    EXPECT_NEAR(crate.transform().position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsBodyTest, AMoveByCodeCountsAtOnceForTheCentreOfMassAndForcesAtPoints) {
    physics().setGravity(glm::vec3(0.0f));
    GameObject& crate = box("Crate", {0, 0, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    body.setCenterOfMass({0.0f, -0.2f, 0.0f});
    step(0.02f);
    crate.transform().setPosition({1000.0f, 0.0f, 0.0f});
    // Before any step: the centre of mass is already there, so a push at it does not turn it.
    EXPECT_NEAR(body.worldCenterOfMass().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(body.worldCenterOfMass().y, -0.2f, 1e-4f);
    body.addForceAtPosition({0.0f, 100.0f, 0.0f}, body.worldCenterOfMass());
    EXPECT_NEAR(glm::length(body.pointVelocity({1000.0f, 5.0f, 0.0f})), 0.0f, 1e-5f);
    step(0.02f);
    EXPECT_LT(glm::length(body.angularVelocity()), 1e-4f);
    EXPECT_NEAR(crate.transform().position().x, 1000.0f, 1e-3f);
    EXPECT_GT(body.velocity().y, 0.0f);
}

TEST_F(PhysicsBodyTest, ABodyAtRestSleepsAndWakesWhenTouchedPushedOrMoved) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0});
    RigidBody& body = crate.addComponent<RigidBody>();
    stepFor(4.0f);
    ASSERT_TRUE(body.isSleeping()) << "left at rest, it falls asleep by itself";

    // Touched: a ball dropped on it wakes it.
    GameObject& ball = this->ball("Ball", {0, 3.0f, 0}, 0.3f);
    ball.addComponent<RigidBody>().mass = 5.0f;
    stepFor(1.0f);
    EXPECT_FALSE(body.isSleeping());

    // Put to sleep at once, then pushed.
    GameObject::destroy(&ball);
    stepFor(0.1f);
    body.sleep();
    EXPECT_TRUE(body.isSleeping());
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    stepFor(0.5f);
    EXPECT_TRUE(body.isSleeping()) << "nothing touched it";
    body.addForce({0.0f, 0.0f, 2.0f}, engine::ForceMode::Impulse);  // 1 kg: 2 m/s
    EXPECT_FALSE(body.isSleeping());
    stepFor(0.1f);
    EXPECT_GT(crate.transform().position().z, 0.1f);

    // Moved by code while asleep: it wakes where it was put.
    stepFor(4.0f);
    ASSERT_TRUE(body.isSleeping());
    crate.transform().setPosition({5.0f, 3.0f, 0.0f});
    stepFor(1.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "it fell from where it was put";
}

}  // namespace

TEST_F(PhysicsBodyTest, BodiesAreListedBySlotWhileInTheWorld) {
    GameObject& a = box("A", {0, 5, 0});
    RigidBody& first = a.addComponent<RigidBody>();
    GameObject& b = box("B", {3, 5, 0});
    RigidBody& second = b.addComponent<RigidBody>();
    ASSERT_EQ(physics().bodyCount(), 2u);
    std::vector<RigidBody*> listed = {physics().body(0), physics().body(1)};
    EXPECT_NE(std::find(listed.begin(), listed.end(), &first), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), &second), listed.end());
    EXPECT_EQ(physics().body(2), nullptr);
    b.setActive(false);
    ASSERT_EQ(physics().bodyCount(), 1u);
    EXPECT_EQ(physics().body(0), &first);
}
