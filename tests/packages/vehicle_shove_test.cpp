// A person walking into a parked car: the tyres and the car's mass hold it, and the person stops
// against it as against a wall, whether the car's position is free or frozen on x and z (as the
// game holds a car while its driver is on foot).
#include "tests/packages/vehicle_test_support.h"

#include "packages/character/third_person_controller.h"
#include "packages/character/virtual_axis.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using vehicletest::VehicleTest;

constexpr float kDt = 0.02f;

struct ShoveCase {
    const char* name;
    glm::vec3 from;     // where the person starts, the car's centre at the origin facing +z
    float toward;       // degrees off +z the person walks
    int constraints;    // the car body's mask
    bool stops;         // head-on it stops against the car; at a corner it slides along and on
};

void PrintTo(const ShoveCase& c, std::ostream* os) { *os << c.name; }

class VehicleShoveTest : public VehicleTest, public testing::WithParamInterface<ShoveCase> {
protected:
    void SetUp() override { flatGround(); }

    // Where the car stands: the middle of its tyres' contact points.
    static glm::vec3 footprint(VehicleController& v) {
        glm::vec3 sum(0.0f);
        for (WheelController* w : v.wheels()) sum += w->contactPoint();
        return sum / static_cast<float>(v.wheels().size());
    }

    // A 70 kg, 1.8 m capsule on the on-foot mask, running at full stick.
    pkg::character::ThirdPersonController& walker(glm::vec3 at, float toward) {
        GameObject& go = GameObject::create("Player");
        go.transform().setPosition(at);
        go.transform().setRotation(glm::angleAxis(glm::radians(toward), glm::vec3(0, 1, 0)));
        auto& capsule = go.addComponent<engine::CapsuleCollider>();
        capsule.center = {0.0f, 0.9f, 0.0f};
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        auto& body = go.addComponent<engine::RigidBody>();
        body.mass = 70.0f;
        body.constraints = RigidbodyConstraints::FreezeRotation;
        auto& registry = pkg::character::VirtualAxisRegistry::current();
        registry.findOrCreate("Horizontal").update(std::sin(glm::radians(toward)));
        registry.findOrCreate("Vertical").update(std::cos(glm::radians(toward)));
        return go.addComponent<pkg::character::ThirdPersonController>();
    }
};

TEST_P(VehicleShoveTest, TheParkedCarHoldsAndThePersonStopsAgainstIt) {
    const ShoveCase& c = GetParam();
    auto& v = car();
    stepFor(3.0f);
    ASSERT_TRUE(v.body()->isSleeping()) << "parked and asleep before anyone comes";
    v.body()->constraints = c.constraints;
    const glm::vec3 parkedAt = footprint(v);
    const float parkedHeading = heading(v);

    auto& person = walker(c.from, c.toward);
    const glm::vec3 start = person.transform().position();
    float moved = 0.0f, turned = 0.0f;
    for (int i = 0; i < 5 * 50; ++i) {  // about 1.5 s to reach it, then leaning on it
        step(kDt);
        const glm::vec3 d = footprint(v) - parkedAt;
        moved = std::max(moved, glm::length(glm::vec2(d.x, d.z)));
        turned = std::max(turned, std::abs(heading(v) - parkedHeading));
    }
    // Where it stands, not how it rocks on its springs when the person runs into it.
    EXPECT_LT(moved, 0.01f) << "m";
    EXPECT_LT(turned, 0.5f) << "degrees";
    EXPECT_TRUE(v.isParked());
    // It stands against the car: it got there, and no farther than the body lets it.
    const glm::vec3 walked = person.transform().position() - start;
    const glm::vec3 along(std::sin(glm::radians(c.toward)), 0.0f, std::cos(glm::radians(c.toward)));
    EXPECT_GT(glm::dot(walked, along), 2.0f);
    if (c.stops) {
        EXPECT_LT(glm::dot(walked, along), 6.0f);
        EXPECT_LT(glm::length(glm::vec2(person.body()->velocity().x, person.body()->velocity().z)), 0.5f)
            << "it leans on the car, it does not walk on";
    }
}

// The treads' hold on the ground is where the car stands, not where it stood: a parked car
// that code moves (a respawn, a nudge out of a wall) stays where it is put.
TEST_F(VehicleShoveTest, AParkedCarMovedByCodeStaysWhereItIsPut) {
    const struct {
        glm::vec3 by;
        float yaw;
        const char* what;
    } moves[] = {{{0.01f, 0.0f, 0.0f}, 0.0f, "1 cm aside"}, {{5.0f, 0.0f, -2.0f}, 30.0f, "5 m away, turned"}};
    auto& v = car();
    for (const auto& move : moves) {
        stepFor(2.0f);
        ASSERT_TRUE(v.isParked());
        v.transform().setPosition(v.transform().position() + move.by);
        v.transform().setRotation(glm::angleAxis(glm::radians(move.yaw), glm::vec3(0, 1, 0)) * v.transform().rotation());
        const glm::vec3 put = v.transform().position();
        const float putHeading = heading(v);
        stepFor(3.0f);
        const glm::vec3 d = v.transform().position() - put;
        EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.002f) << move.what << ": not pulled back";
        EXPECT_NEAR(heading(v), putHeading, 0.1f) << move.what;
    }
}

constexpr int kFree = RigidbodyConstraints::None;
constexpr int kHeld = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;

const ShoveCase kShoveCases[] = {
    {"IntoTheFront", {0.0f, 0.02f, 6.0f}, 180.0f, kFree, true},
    {"IntoTheSide", {-5.0f, 0.02f, 0.0f}, 90.0f, kFree, true},
    {"IntoACorner", {-4.0f, 0.02f, 5.0f}, 135.0f, kFree, false},
    {"IntoTheFrontHeld", {0.0f, 0.02f, 6.0f}, 180.0f, kHeld, true},
    {"IntoTheSideHeld", {-5.0f, 0.02f, 0.0f}, 90.0f, kHeld, true},
    {"IntoACornerHeld", {-4.0f, 0.02f, 5.0f}, 135.0f, kHeld, false},
};

INSTANTIATE_TEST_SUITE_P(Approaches, VehicleShoveTest, testing::ValuesIn(kShoveCases),
                         [](const testing::TestParamInfo<ShoveCase>& info) { return std::string(info.param.name); });

}  // namespace
