// A car moved by code (a spawn, a mission placing it at a point) lands upright with the
// velocities the caller gave it, however far it was moved.
#include "tests/packages/vehicle_test_support.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using vehicletest::VehicleTest;

struct MoveCase {
    const char* name;
    float distance;     // m along +x
    float speedBefore;  // m/s forward when it is moved
    float speedSet;     // m/s forward the caller sets with the move
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoves[] = {
    {"Parked10m", 10.0f, 0.0f, 0.0f},
    {"Parked100m", 100.0f, 0.0f, 0.0f},
    {"Parked1km", 1000.0f, 0.0f, 0.0f},
    {"Driving10mStopped", 10.0f, 15.0f, 0.0f},
    {"Driving100mStopped", 100.0f, 15.0f, 0.0f},
    {"Driving1kmStopped", 1000.0f, 15.0f, 0.0f},
    {"Driving1kmKeepsItsSpeed", 1000.0f, 15.0f, 15.0f},
    {"Parked1kmSetMoving", 1000.0f, 0.0f, 15.0f},  // its parking brake lets go of the speed set
};

class VehicleMoveTest : public VehicleTest, public testing::WithParamInterface<MoveCase> {
protected:
    // 4 km square, so the 1 km move lands on it too.
    void SetUp() override { packagetest::flatGround(201, 20.0f); }
};

TEST_P(VehicleMoveTest, LandsUprightWithTheVelocitiesSet) {
    const MoveCase& c = GetParam();
    auto& v = car();
    stepFor(1.0f);
    if (c.speedBefore > 0.0f) {
        v.body()->setVelocity({0.0f, 0.0f, c.speedBefore});
        for (WheelController* w : v.wheels()) w->setAngularVelocity(c.speedBefore / w->radius);
        v.input.throttle = 0.3f;
        stepFor(0.5f);
        v.input.throttle = 0.0f;
    }
    // A quarter turn with the move, as a spawn pose would give.
    const glm::vec3 target = v.transform().position() + glm::vec3(c.distance, 0.0f, 0.0f);
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    v.transform().setPosition(target);
    v.transform().setRotation(facing);
    v.body()->setVelocity(facing * glm::vec3(0.0f, 0.0f, c.speedSet));
    v.body()->setAngularVelocity(glm::vec3(0.0f));

    float worstTilt = 0.0f;
    for (int i = 0; i < 10; ++i) {
        step(0.02f);
        worstTilt = std::max(worstTilt, glm::degrees(std::acos(std::min(1.0f, v.transform().up().y))));
    }
    EXPECT_LT(worstTilt, 1.0f) << "degrees of tilt in the first 0.2 s";
    EXPECT_NEAR(v.forwardSpeed(), c.speedSet, 0.5f);
    EXPECT_LT(glm::length(v.body()->angularVelocity()), 0.1f);
    const glm::vec3 travelled = v.transform().position() - target;
    EXPECT_NEAR(travelled.x, c.speedSet * 0.2f, 0.3f) << "it goes the way it faces at the speed set";
    EXPECT_NEAR(travelled.z, 0.0f, 0.3f);
    EXPECT_NEAR(travelled.y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Distances, VehicleMoveTest, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

}  // namespace
