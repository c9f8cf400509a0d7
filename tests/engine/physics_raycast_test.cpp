/*
 * Casts rays at walls, child colliders and a heightfield and checks which object answers, at what
 * distance and with which body. The fixture lines three walls up along +z on different layers, and
 * its cast helper shoots from the origin through them, so a test changes only the mask, the reach,
 * the triggers or the state of a wall and sees which wall comes first. The other tests place their
 * own objects away from that line and shoot straight down.
 */
#include "physics_test_support.h"

using namespace physicstest;
using engine::TerrainCollider;

namespace {

// Bit n of a mask selects layer n. The near wall stays on layer 0, the middle one is on 17 and the
// far one on 3.
constexpr int L0 = 1 << 0;
constexpr int L3 = 1 << 3;
constexpr int L17 = 1 << 17;

class PhysicsRaycastTest : public PhysicsTest {
protected:
    // Three walls across the +z axis, 1 m thick, front faces at z = 4.5, 9.5 and 14.5.
    void SetUp() override {
        near = &box("Near", {0, 0, 5}, {4, 4, 1});
        middle = &box("Middle", {0, 0, 10}, {4, 4, 1});
        middle->setLayer(17);
        far = &box("Far", {0, 0, 15}, {4, 4, 1});
        // The far wall has a lower layer number than the middle one, so a mask with both layers
        // shows that distance decides, not layer order.
        far->setLayer(3);
    }
    std::optional<engine::RaycastHit> cast(int mask, float maxDistance = engine::kInfiniteDistance,
                                           bool triggers = false) {
        // The direction has length 2, yet distances are expected in metres: the middle wall's
        // front face gives 9.5, not 4.75.
        return Physics::raycast({0, 0, 0}, {0, 0, 2}, maxDistance, mask, triggers);
    }
    GameObject* near = nullptr;
    GameObject* middle = nullptr;
    GameObject* far = nullptr;
};

TEST_F(PhysicsRaycastTest, LayerMaskAndDistanceChooseTheHit) {
    struct Row {
        const char* what;
        int mask;
        float maxDistance;
        const char* expected;  // null: no hit
    };
    const Row rows[] = {
        {"every layer: the nearest wall", Physics::AllLayers, engine::kInfiniteDistance, "Near"},
        {"all but layer 0 skips the near wall", ~L0, engine::kInfiniteDistance, "Middle"},
        {"only layer 3: through two walls", L3, engine::kInfiniteDistance, "Far"},
        {"layers 3 and 17: the nearer of them", L3 | L17, engine::kInfiniteDistance, "Middle"},
        {"no layer: nothing", 0, engine::kInfiniteDistance, nullptr},
        {"in the mask but out of reach", L17, 9.0f, nullptr},
        {"just within reach", L17, 9.6f, "Middle"},
        {"a limited ray that reaches the far wall", L3, 20.0f, "Far"},
    };
    for (const Row& row : rows) {
        auto hit = cast(row.mask, row.maxDistance);
        // A row without an expected name must stop here, since the checks below read the hit.
        if (!row.expected) {
            EXPECT_FALSE(hit) << row.what;
            continue;
        }
        ASSERT_TRUE(hit) << row.what;
        EXPECT_EQ(hit->gameObject->name, row.expected) << row.what;
    }

    auto hit = cast(L17);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);  // facing back toward the origin
    EXPECT_EQ(hit->collider, middle->getComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidBody, nullptr);
}

TEST_F(PhysicsRaycastTest, TriggersAreSkippedUnlessAsked) {
    GameObject& zone = trigger("Zone", {0, 0, 2}, {4, 4, 1});
    EXPECT_EQ(cast(Physics::AllLayers)->gameObject, near);
    auto withTriggers = cast(Physics::AllLayers, engine::kInfiniteDistance, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->gameObject, &zone);

    // Hits are expected in order of distance: the zone's face at z = 1.5 comes first, then the
    // walls at 4.5, 9.5 and 14.5.
    auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, engine::kInfiniteDistance, Physics::AllLayers, true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].gameObject, &zone);
    EXPECT_EQ(all[3].gameObject, far);
}

TEST_F(PhysicsRaycastTest, SwitchedOffDestroyedAndStartInsideAreNotHit) {
    near->setActive(false);
    EXPECT_EQ(cast(Physics::AllLayers)->gameObject, middle);
    near->setActive(true);
    EXPECT_EQ(cast(Physics::AllLayers)->gameObject, near);

    GameObject::destroy(near);  // dead at once, even before the frame ends
    EXPECT_EQ(cast(Physics::AllLayers)->gameObject, middle);

    // From inside the middle wall the ray leaves it and hits the far one.
    auto inside = Physics::raycast({0, 0, 10}, {0, 0, 1});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->gameObject, far);
}

TEST_F(PhysicsRaycastTest, HitsNameTheChildColliderAndItsBody) {
    GameObject& cart = GameObject::create("Cart");
    cart.transform().setPosition({10, 0, 0});
    RigidBody& body = cart.addComponent<RigidBody>();
    // Keeps the cart at the height where it was put during the step below.
    body.useGravity = false;
    // The position is in world space although the box is a child: with the cart at x = 10, the ray
    // down at x = 10 must find it.
    GameObject& left = box("Left", {10, 0, -1}, {1, 1, 1}, &cart.transform());
    GameObject& right = box("Right", {10, 0, 1}, {1, 1, 1}, &cart.transform());
    step(0.02f);

    auto hitRight = Physics::raycast({10, 5, 1}, {0, -1, 0});
    ASSERT_TRUE(hitRight);
    EXPECT_EQ(hitRight->gameObject, &right);
    EXPECT_EQ(hitRight->rigidBody, &body);
    EXPECT_EQ(hitRight->collider->attachedRigidbody(), &body);
    auto hitLeft = Physics::raycast({10, 5, -1}, {0, -1, 0});
    ASSERT_TRUE(hitLeft);
    EXPECT_EQ(hitLeft->gameObject, &left);

    // A body's own rays pass through it.
    engine::RaycastQuery query{{10, 5, 1}, {0, -1, 0}};
    // Ignoring the body leaves out the colliders on its children as well. The same ray hit Right
    // above, and nothing else lies below it.
    query.ignoreBody = &body;
    EXPECT_FALSE(physics().raycast(query));
}

TEST_F(PhysicsRaycastTest, HeightfieldSamplesSitWhereTheGridSays) {
    // 5 x 4 samples 2 m apart, rising 0.5 m per column, placed at (100, 1, 200) + origin (-4, 0, 0).
    GameObject& land = GameObject::create("Land");
    land.transform().setPosition({100, 1, 200});
    TerrainCollider& field = land.addComponent<TerrainCollider>();
    field.origin = {-4, 0, 0};
    field.cellSize = 2.0f;
    field.columns = 5;
    field.rows = 4;
    for (int j = 0; j < 4; ++j) {
        // Samples are stored row by row: the outer loop walks along z, the inner one along x, so
        // sample (i, j) is at index j * 5 + i.
        for (int i = 0; i < 5; ++i) field.heights.push_back(0.5f * i);
    }
    struct Row {
        float x, z, height;
    };
    // Column 0 lies at x = 100 - 4 = 96. For x = 103 that is 7 m, or 3.5 columns, so the height is
    // 1 + 3.5 * 0.5 = 2.75, halfway between two samples. Along z the four rows reach from 200 to
    // 206, and the height does not change.
    const Row rows[] = {{96.01f, 200.01f, 1.0025f}, {100, 202, 2.0f}, {103, 205.5f, 2.75f}, {101, 203, 2.25f}};
    for (const Row& r : rows) {
        auto hit = Physics::raycast({r.x, 50, r.z}, {0, -1, 0});
        ASSERT_TRUE(hit) << r.x << "," << r.z;
        EXPECT_NEAR(hit->point.y, r.height, 1e-3f) << r.x << "," << r.z;
        EXPECT_EQ(hit->collider, &field);
    }
    EXPECT_FALSE(Physics::raycast({95, 50, 200}, {0, -1, 0}));  // west of the first column
}

}  // namespace
