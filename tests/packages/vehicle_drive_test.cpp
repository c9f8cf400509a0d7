#include "tests/packages/vehicle_test_support.h"

#include "packages/vehicle/nitrous_module.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

class VehicleDriveTest : public VehicleTest {
protected:
    void SetUp() override { flatGround(); }
};

TEST_F(VehicleDriveTest, StandsStillOnItsSprings) {
    auto& v = car();
    stepFor(3.0f);
    EXPECT_LT(v.speed(), 0.05f);
    EXPECT_TRUE(v.isGrounded());
    // Rest: the spring carries a quarter of the weight, 1500 kg x 9.81 / 4 / 35000 N/m of it.
    const float expected = 0.35f + 0.4214f - 1500.0f * 9.81f / 4.0f / 35000.0f;
    EXPECT_NEAR(v.transform().position().y, expected, 0.03f);
    EXPECT_NEAR(v.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(VehicleDriveTest, AcceleratesStraightUnderThrottle) {
    auto& v = car();
    stepFor(1.0f);
    drive(v, 1.0f, 0.0f, 0.0f, 4.0f);
    EXPECT_GT(v.forwardSpeed(), 10.0f);
    EXPECT_NEAR(v.speed(), v.forwardSpeed(), 0.2f);
    EXPECT_GT(v.transform().position().z, 15.0f);
    EXPECT_NEAR(v.transform().position().x, 0.0f, 0.5f);
    EXPECT_NEAR(heading(v), 0.0f, 2.0f);
    EXPECT_GE(v.transmission.gear(), 1);
    EXPECT_FLOAT_EQ(v.throttleInput(), 1.0f);
}

TEST_F(VehicleDriveTest, BrakeStopsTheCarAndHoldsIt) {
    auto& v = car();
    stepFor(1.0f);
    drive(v, 1.0f, 0.0f, 0.0f, 3.0f);
    const float from = v.forwardSpeed();
    const float startZ = v.transform().position().z;
    ASSERT_GT(from, 8.0f);
    v.input.throttle = 0.0f;
    v.input.brake = 1.0f;
    float stoppedAfter = -1.0f;
    for (int i = 1; i <= 300 && stoppedAfter < 0.0f; ++i) {
        step(0.02f);
        if (v.speed() < 0.1f) stoppedAfter = 0.02f * static_cast<float>(i);
    }
    ASSERT_GT(stoppedAfter, 0.0f) << "still at " << v.speed() << " m/s";
    // Locked or gripping, a tyre stops the car at 0.5 to 1 g: time and distance both fit it.
    EXPECT_LT(stoppedAfter, from / (0.5f * 9.81f));
    EXPECT_GT(stoppedAfter, from / (1.1f * 9.81f));
    const float travelled = v.transform().position().z - startZ;
    EXPECT_LT(travelled, from * from / (2.0f * 0.5f * 9.81f));
    // Let go at once: it stays where it stopped.
    v.input.brake = 0.0f;
    stepFor(1.0f);
    EXPECT_LT(v.speed(), 0.1f);
}

TEST_F(VehicleDriveTest, HoldingTheBrakeAtAStandstillReversesWithSwappedPedals) {
    auto& v = car();
    stepFor(1.0f);
    drive(v, 0.0f, 1.0f, 0.0f, 2.0f);
    EXPECT_EQ(v.transmission.gear(), -1);
    EXPECT_LT(v.forwardSpeed(), -1.0f);
    EXPECT_LT(v.transform().position().z, -0.5f);
    // In reverse the brake pedal drives: what other code reads as throttle is that pedal.
    EXPECT_FLOAT_EQ(v.throttleInput(), 1.0f);
    EXPECT_FLOAT_EQ(v.brakes.brakeInput(), 0.0f);
    // The gas pedal then brakes, and at a standstill takes it forward again.
    drive(v, 1.0f, 0.0f, 0.0f, 3.0f);
    EXPECT_GE(v.transmission.gear(), 1);
    EXPECT_GT(v.forwardSpeed(), 1.0f);
}

struct TurnCase {
    const char* what;
    float steering;
    float maxSteerAngle;
    float headingSign;  // +1 right, -1 left, 0 straight
};

const TurnCase kTurns[] = {
    {"full right turns clockwise seen from above", 1.0f, 35.0f, 1.0f},
    {"full left turns the other way", -1.0f, 35.0f, -1.0f},
    {"half right still turns right", 0.5f, 35.0f, 1.0f},
    {"a car whose steering is set to 0 goes straight", 1.0f, 0.0f, 0.0f},
};

TEST_F(VehicleDriveTest, TurnsTheWayItIsSteered) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.what);
        CarSpec spec;
        spec.name = c.what;
        auto& v = car(spec);
        v.steering.maxSteerAngle = c.maxSteerAngle;
        stepFor(1.0f);
        drive(v, 0.4f, 0.0f, c.steering, 3.0f);
        const float turned = heading(v);
        const float sideways = v.transform().position().x;
        if (c.headingSign == 0.0f) {
            EXPECT_NEAR(turned, 0.0f, 1.0f);
            EXPECT_NEAR(sideways, 0.0f, 0.3f);
        } else {
            EXPECT_GT(turned * c.headingSign, 20.0f);
            EXPECT_GT(sideways * c.headingSign, 1.0f);
            EXPECT_NEAR(v.transform().up().y, 1.0f, 0.05f) << "it should not roll over";
        }
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
    }
}

struct PowerCase {
    float power;       // kW
    float nitrous;     // power coefficient, 0: no module
};

TEST_F(VehicleDriveTest, MorePowerReachesAHigherSpeedInTheSameTime) {
    // Rows from weakest to strongest, all on four driven wheels so that grip does not cap them.
    const PowerCase rows[] = {
        {50.0f, 0.0f},   // weak engine
        {50.0f, 2.0f},   // the same with nitrous doubling it while it lasts
        {150.0f, 0.0f},  // strong engine
        {300.0f, 0.0f},  // stronger still
    };
    float previous = 0.0f;
    for (const PowerCase& row : rows) {
        SCOPED_TRACE(testing::Message() << row.power << " kW, nitrous " << row.nitrous);
        CarSpec spec;
        spec.power = row.power;
        spec.centreSplit = 0.5f;
        auto& v = car(spec);
        if (row.nitrous > 0.0f) {
            auto& n = v.gameObject().addComponent<pkg::vehicle::NitrousModule>();
            n.powerCoefficient = row.nitrous;
            n.capacity = 10.0f;
            n.boost = true;
        }
        stepFor(1.0f);
        drive(v, 1.0f, 0.0f, 0.0f, 8.0f);
        EXPECT_GT(v.speed(), previous * 1.05f);
        previous = v.speed();
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
    }
}

class VehicleSlopeTest : public VehicleTest {
protected:
    void SetUp() override { slope(0.15f); }  // about 8.5 degrees
};

TEST_F(VehicleSlopeTest, BrakesHoldItFacingUphillThenTheParkingBrakeUntilTheThrottle) {
    auto& v = car();
    v.transmission.automatic = false;  // held in first: the brake pedal stays a brake
    v.transmission.setGear(1);
    v.input.brake = 1.0f;
    stepFor(2.0f);
    const glm::vec3 held = v.transform().position();
    stepFor(3.0f);
    EXPECT_LT(glm::distance(v.transform().position(), held), 0.01f);
    v.input.brake = 0.0f;
    stepFor(2.0f);
    EXPECT_TRUE(v.isParked());
    EXPECT_LT(glm::distance(v.transform().position(), held), 0.01f) << "the parking brake holds it";
    v.input.throttle = 1.0f;
    stepFor(2.0f);
    EXPECT_FALSE(v.isParked());
    EXPECT_GT(v.forwardSpeed(), 1.0f) << "the throttle lets it go, uphill";
}

TEST_F(VehicleSlopeTest, ParkedAcrossTheSlopeItHoldsSidewaysWithoutBrakes) {
    auto& v = car();
    v.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    stepFor(2.0f);
    const glm::vec3 held = v.transform().position();
    stepFor(3.0f);
    EXPECT_LT(glm::distance(v.transform().position(), held), 0.01f);
}

}  // namespace
