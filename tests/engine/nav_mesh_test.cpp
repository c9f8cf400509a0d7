#include "engine/nav/nav_mesh.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kCell = 0.3f;  // default cell size: positions are only as exact as one cell

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setCurrent(&log); }
    void TearDown() override { Log::setCurrent(nullptr); }

    // Flat ground of size x size metres with its corner at the origin, 1 m samples.
    static NavMeshSource flatGround(int size) {
        NavMeshSource source;
        source.addHeightfield({0.0f, 0.0f, 0.0f}, 1.0f, size + 1, size + 1,
                              std::vector<float>(static_cast<std::size_t>(size + 1) * (size + 1), 0.0f));
        return source;
    }

    static float length(const NavPath& path) {
        float total = 0.0f;
        for (std::size_t i = 1; i < path.corners.size(); ++i) total += glm::distance(path.corners[i - 1], path.corners[i]);
        return total;
    }

    Log log;
};

TEST_F(NavMeshTest, FlatGroundGivesStraightTwoCornerPath) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(flatGround(20)));
    EXPECT_EQ(mesh.tileCount(), 1);

    const glm::vec3 from(2.0f, 0.0f, 3.0f), to(17.0f, 0.0f, 15.0f);
    const NavPath path = mesh.calculatePath(from, to);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.front(), from), kCell);
    EXPECT_LT(glm::distance(path.corners.back(), to), kCell);
}

TEST_F(NavMeshTest, EitherWindingIsWalkable) {
    // One quad as two triangles, counter-clockwise and clockwise seen from above.
    for (bool flip : {false, true}) {
        NavMeshSource source;
        source.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        source.indices = flip ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
        NavMesh mesh;
        ASSERT_TRUE(mesh.build(source)) << "flip " << flip;
        EXPECT_EQ(mesh.calculatePath({2, 0, 2}, {8, 0, 8}).status, NavPathStatus::Complete) << "flip " << flip;
    }
}

// A wall between start and end: the path goes around it, keeping the agent radius from it.
struct WallCase {
    const char* name;
    float yawDegrees;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class NavMeshWallTest : public NavMeshTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(NavMeshWallTest, PathGoesAroundWallKeepingRadius) {
    const glm::vec3 center(15.0f, 1.5f, 15.0f), half(0.5f, 1.5f, 6.0f);
    const glm::quat rotation = glm::angleAxis(glm::radians(GetParam().yawDegrees), glm::vec3(0, 1, 0));
    NavMeshSource source = flatGround(30);
    source.addBox(center, half, rotation);
    const NavMeshSettings settings;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(source, settings));

    const glm::vec3 from(5.0f, 0.0f, 15.0f), to(25.0f, 0.0f, 15.0f);
    const NavPath path = mesh.calculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_GT(length(path), glm::distance(from, to) + 1.0f);

    // Every point along the path stays outside the wall's footprint grown by the radius, less a cell.
    const glm::quat toLocal = glm::inverse(rotation);
    const float keep = settings.agentRadius - kCell;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (int s = 0; s <= 50; ++s) {
            const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], s / 50.0f);
            const glm::vec3 local = toLocal * (p - center);
            const float dx = std::max(0.0f, std::abs(local.x) - half.x);
            const float dz = std::max(0.0f, std::abs(local.z) - half.z);
            ASSERT_GE(std::hypot(dx, dz), keep) << "segment " << i << " at (" << p.x << ", " << p.z << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NavMesh, NavMeshWallTest,
                         ::testing::Values(WallCase{"AxisAligned", 0.0f},  // wall across the straight line
                                           WallCase{"Turned30", 30.0f}),   // rotated box: footprint is not an AABB
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, GroundInsideTallBoxIsNotWalkable) {
    // A 4 m block on the ground: its inside must not be a walkable pocket a point could snap to.
    NavMeshSource source = flatGround(30);
    source.addBox({15.0f, 2.0f, 15.0f}, {4.0f, 2.0f, 4.0f});
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(source));
    const NavPath path = mesh.calculatePath({15.0f, 0.0f, 15.0f}, {2.0f, 0.0f, 2.0f});
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, TargetInsideClosedRingGivesPartialPathEndingAtRing) {
    // Square ring of 3 m walls, inner side 8 m, around (15, 15); the ground inside is an island.
    NavMeshSource source = flatGround(30);
    source.addBox({15.0f, 1.5f, 10.5f}, {5.0f, 1.5f, 0.5f});
    source.addBox({15.0f, 1.5f, 19.5f}, {5.0f, 1.5f, 0.5f});
    source.addBox({10.5f, 1.5f, 15.0f}, {0.5f, 1.5f, 4.0f});
    source.addBox({19.5f, 1.5f, 15.0f}, {0.5f, 1.5f, 4.0f});
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(source));

    const glm::vec3 from(2.0f, 0.0f, 15.0f), to(15.0f, 0.0f, 15.0f);
    const NavPath path = mesh.calculatePath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.front(), from), kCell);
    // Ends outside the ring's outer square (10..20 on x and z), about one radius from it.
    const glm::vec3 end = path.corners.back();
    const float outside = std::hypot(std::max({10.0f - end.x, end.x - 20.0f, 0.0f}),
                                     std::max({10.0f - end.z, end.z - 20.0f, 0.0f}));
    EXPECT_GT(outside, 0.6f - kCell) << end.x << ", " << end.z;
    EXPECT_LT(outside, 0.6f + 2 * kCell) << end.x << ", " << end.z;
    // From inside the island the outside is just as unreachable.
    EXPECT_EQ(mesh.calculatePath(to, from).status, NavPathStatus::Partial);
}

TEST_F(NavMeshTest, PointsOffTheMeshGiveInvalid) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(flatGround(20)));
    const glm::vec3 on(10.0f, 0.0f, 10.0f);
    const struct {
        const char* what;
        glm::vec3 point;
    } offMesh[] = {
        {"far beside the ground", {60.0f, 0.0f, 10.0f}},
        {"high above the ground", {10.0f, 15.0f, 10.0f}},
        {"far below the ground", {10.0f, -15.0f, 10.0f}},
    };
    for (const auto& row : offMesh) {
        for (bool asStart : {true, false}) {
            const NavPath path = asStart ? mesh.calculatePath(row.point, on) : mesh.calculatePath(on, row.point);
            EXPECT_EQ(path.status, NavPathStatus::Invalid) << row.what << (asStart ? " as start" : " as end");
            EXPECT_TRUE(path.corners.empty()) << row.what;
        }
    }
    // Just past the eroded edge still snaps on, as a car parked at the edge of the ground would.
    EXPECT_EQ(mesh.calculatePath({20.5f, 0.5f, 10.0f}, on).status, NavPathStatus::Complete);
}

TEST_F(NavMeshTest, FailedBuildLeavesMeshEmptyAndQueriesInvalid) {
    NavMeshSource badIndex = flatGround(10);
    badIndex.indices.push_back(0);
    badIndex.indices.push_back(1);
    badIndex.indices.push_back(static_cast<int>(badIndex.vertices.size()));
    NavMeshSettings badSettings;
    badSettings.cellSize = 0.0f;
    const struct {
        const char* what;
        NavMeshSource source;
        NavMeshSettings settings;
    } failures[] = {
        {"empty source", NavMeshSource{}, {}},
        {"index out of range", badIndex, {}},
        {"zero cell size", flatGround(10), badSettings},
    };
    for (const auto& row : failures) {
        NavMesh mesh;
        ASSERT_TRUE(mesh.build(flatGround(10)));  // a failed rebuild drops the previous mesh too
        log.clear();
        EXPECT_FALSE(mesh.build(row.source, row.settings)) << row.what;
        EXPECT_TRUE(mesh.empty()) << row.what;
        EXPECT_EQ(log.count(LogLevel::Error, "NavMesh"), 1u) << row.what;
        const NavPath path = mesh.calculatePath({2, 0, 2}, {8, 0, 8});
        EXPECT_EQ(path.status, NavPathStatus::Invalid) << row.what;
        EXPECT_TRUE(path.corners.empty()) << row.what;
    }
    EXPECT_EQ(NavMesh().calculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

TEST_F(NavMeshTest, BadHeightfieldIsIgnoredWithOneLine) {
    NavMeshSource source;
    source.addHeightfield({0, 0, 0}, 1.0f, 4, 4, std::vector<float>(15, 0.0f));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(log.count(LogLevel::Error, "heightfield"), 1u);
}

// Flat ground at both ends of a ramp along x; the top is reachable only up a walkable ramp.
struct SlopeCase {
    float degrees;
    NavPathStatus expected;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class NavMeshSlopeTest : public NavMeshTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(NavMeshSlopeTest, RampIsWalkableBelowMaxSlope) {
    constexpr int kColumns = 31, kRows = 11;  // 1 m samples: flat 0..10, ramp 10..20, flat 20..30
    const float rise = 10.0f * std::tan(glm::radians(GetParam().degrees));
    std::vector<float> heights;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) heights.push_back(rise * std::clamp((i - 10) / 10.0f, 0.0f, 1.0f));
    NavMeshSource source;
    source.addHeightfield({0, 0, 0}, 1.0f, kColumns, kRows, heights);
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(source));  // max slope 45 degrees

    const glm::vec3 top(27.0f, rise, 5.0f);
    const NavPath path = mesh.calculatePath({3.0f, 0.0f, 5.0f}, top);
    EXPECT_EQ(path.status, GetParam().expected);
    ASSERT_FALSE(path.corners.empty());
    if (GetParam().expected == NavPathStatus::Complete) {
        EXPECT_NEAR(path.corners.back().y, rise, 0.3f);
    } else {
        EXPECT_LT(path.corners.back().x, 10.5f);  // stopped at the foot of the ramp
    }
}

INSTANTIATE_TEST_SUITE_P(NavMesh, NavMeshSlopeTest,
                         ::testing::Values(SlopeCase{30.0f, NavPathStatus::Complete},   // gentle
                                           SlopeCase{40.0f, NavPathStatus::Complete},   // just under the limit
                                           SlopeCase{50.0f, NavPathStatus::Partial}),   // just over it
                         [](const auto& info) { return std::to_string(int(info.param.degrees)) + "Degrees"; });

TEST_F(NavMeshTest, PathCrossesTileSeams) {
    // 400 m long at the default cell size needs several tiles; a straight run must stay straight.
    NavMeshSource source;
    source.addHeightfield({0, 0, 0}, 4.0f, 101, 6, std::vector<float>(101 * 6, 0.0f));
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(source));
    EXPECT_GT(mesh.tileCount(), 2);
    const NavPath path = mesh.calculatePath({5.0f, 0.0f, 10.0f}, {395.0f, 0.0f, 10.0f});
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(length(path), 390.0f, 0.5f);
}

}  // namespace
}  // namespace engine
