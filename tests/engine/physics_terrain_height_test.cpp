// The height a terrain collider reports at a point is the height its collision surface has there:
// a ray cast straight down lands on it, across every cell and on both sides of each diagonal.
#include "physics_test_support.h"

#include <cmath>
#include <limits>

using namespace physicstest;
using engine::TerrainCollider;

namespace {

class TerrainHeightTest : public PhysicsTest {
protected:
    // A 4 x 3 cell field whose cells are all tilted differently, so a wrong diagonal, a swapped
    // axis or a missed offset each changes the answer.
    TerrainCollider& field(glm::vec3 objectAt) {
        GameObject& land = GameObject::create("Land");
        land.transform().setPosition(objectAt);
        TerrainCollider& t = land.addComponent<TerrainCollider>();
        t.origin = {-4.0f, 1.0f, -3.0f};
        t.cellSize = 2.0f;
        t.columns = 5;
        t.rows = 4;
        for (int j = 0; j < t.rows; ++j) {
            for (int i = 0; i < t.columns; ++i) t.heights.push_back(std::sin(1.7f * i + 0.3f) * 2.0f + 0.9f * j * j - 0.4f * i * j);
        }
        return t;
    }
};

TEST_F(TerrainHeightTest, MatchesWhereARayStraightDownMeetsTheGround) {
    const glm::vec3 placedAt{100.0f, -2.0f, 50.0f};
    const TerrainCollider& t = field(placedAt);
    stepFor(0.02f);  // joins the world
    int checked = 0;
    // Points on a grid finer than the cells, off the sample lines, near and on the diagonals.
    for (float fx = 0.05f; fx < 4.0f; fx += 0.23f) {
        for (float fz = 0.05f; fz < 3.0f; fz += 0.19f) {
            const float x = placedAt.x + t.origin.x + fx * t.cellSize, z = placedAt.z + t.origin.z + fz * t.cellSize;
            const auto hit = Physics::raycast({x, 100.0f, z}, {0.0f, -1.0f, 0.0f});
            ASSERT_TRUE(hit) << x << ", " << z;
            const auto height = t.heightAt(x, z);
            ASSERT_TRUE(height) << x << ", " << z;
            EXPECT_NEAR(*height, hit->point.y, 1e-3f) << "at cell fraction " << fx << ", " << fz;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

TEST_F(TerrainHeightTest, SamplesAndEdgesAreTheGridsOwnAndOutsideHasNoHeight) {
    const TerrainCollider& t = field({10.0f, 3.0f, -20.0f});
    const glm::vec3 corner = glm::vec3(10.0f, 3.0f, -20.0f) + t.origin;
    auto sample = [&](int i, int j) { return corner.y + t.heights[static_cast<std::size_t>(j) * t.columns + i]; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* what;
        float x, z;
        bool has;
        float expected;
    };
    const Row rows[] = {
        {"the first sample", corner.x, corner.z, true, sample(0, 0)},
        {"an inner sample", corner.x + 4.0f, corner.z + 2.0f, true, sample(2, 1)},
        {"the far corner belongs to the last cell", corner.x + 8.0f, corner.z + 6.0f, true, sample(4, 3)},
        {"halfway along the far x edge", corner.x + 8.0f, corner.z + 1.0f, true, 0.5f * (sample(4, 0) + sample(4, 1))},
        {"just before the grid in x", corner.x - 0.01f, corner.z + 1.0f, false, 0.0f},
        {"just past the grid in z", corner.x + 1.0f, corner.z + 6.01f, false, 0.0f},
        {"not a number", nan, corner.z + 1.0f, false, 0.0f},
    };
    for (const Row& r : rows) {
        const auto h = t.heightAt(r.x, r.z);
        ASSERT_EQ(h.has_value(), r.has) << r.what;
        if (r.has) {
            EXPECT_NEAR(*h, r.expected, 1e-4f) << r.what;
        }
    }
}

TEST_F(TerrainHeightTest, AGridThatMakesNoShapeHasNoHeight) {
    struct Row {
        const char* what;
        void (*spoil)(TerrainCollider&);
    };
    const Row rows[] = {
        {"a sample short", [](TerrainCollider& t) { t.heights.pop_back(); }},
        {"a single column", [](TerrainCollider& t) { t.columns = 1; }},
        {"no cell size", [](TerrainCollider& t) { t.cellSize = 0.0f; }},
        {"a height that is not a number, in the cell asked",
         [](TerrainCollider& t) { t.heights[0] = std::numeric_limits<float>::quiet_NaN(); }},
    };
    for (const Row& r : rows) {
        TerrainCollider& t = field(glm::vec3(0.0f));
        r.spoil(t);
        EXPECT_FALSE(t.heightAt(-3.5f, -2.5f)) << r.what;
        GameObject::destroy(&t.gameObject());
    }
}

}  // namespace
