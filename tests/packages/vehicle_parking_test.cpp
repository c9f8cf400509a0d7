// Standing still: reverse only after the brake is held at a standstill for half a second and
// never past 35 km/h, the parking brake of a car nobody drives, and a parked car's body asleep.
#include "tests/packages/vehicle_test_support.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

using engine::GameObject;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

// One physics step; 50 of them make a second, which is what the loops written as `15 * 50` and `3
// * 50` count on.
constexpr float kDt = 0.02f;

class VehicleReverseTest : public VehicleTest {
protected:
    void SetUp() override { packagetest::flatGround(201, 20.0f); }
};

struct ReverseCase {
    const char* name;
    float rollingSpeed;  // m/s forward when the brake goes down
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class VehicleReverseDelayTest : public VehicleReverseTest, public testing::WithParamInterface<ReverseCase> {};

// Steps the car with the brake held and notes two times, when it first counts as standing and when
// the gearbox first reports a reverse gear. The gap between them is the delay under test, so how
// long the braking itself takes does not matter.
TEST_P(VehicleReverseDelayTest, EngagesHalfASecondAfterTheCarStandsWithTheBrakeHeld) {
    auto& v = car();
    stepFor(1.0f);
    if (GetParam().rollingSpeed > 0.0f) {
        v.body()->setVelocity(v.transform().forward() * GetParam().rollingSpeed);
        // The wheels are set to the spin that goes with the speed, v / r, or the tyres would begin
        // by sliding on the ground. For 50 km/h (13.9 m/s) and a 0.35 m wheel that is about 40
        // rad/s.
        for (WheelController* w : v.wheels()) w->setAngularVelocity(GetParam().rollingSpeed / w->radius);
    }
    v.input.brake = 1.0f;
    // -1 stands for "not seen yet". It cannot be mistaken for a time, as the first one recorded is
    // 0.02 s.
    float stoodAt = -1.0f, reverseAt = -1.0f;
    // At most 6 s, which has to cover the braking from 50 km/h as well as the half second; the
    // loop ends at the step that shows reverse.
    for (int i = 1; i <= 300 && reverseAt < 0.0f; ++i) {
        step(kDt);
        const float t = kDt * static_cast<float>(i);
        // The gearbox's own threshold decides what standing means, and the first time is kept even
        // if the car rocks above it again.
        if (stoodAt < 0.0f && std::abs(v.forwardSpeed()) < v.transmission.standstillSpeed) stoodAt = t;
        if (v.transmission.gear() < 0) reverseAt = t;
        // Checked up to the last step before reverse shows; from then on backing away is what the
        // brake asks for. The 0.1 m/s leaves room for the car rocking back as it stops.
        if (reverseAt < 0.0f) {
            EXPECT_GT(v.forwardSpeed(), -0.1f) << "it must not back away before reverse";
        }
    }
    // Both times must be real before they are subtracted, since a leftover -1 would give a
    // meaningless gap.
    ASSERT_GE(stoodAt, 0.0f);
    ASSERT_GE(reverseAt, 0.0f) << "never engaged reverse";
    // Both times are read at the end of a step, so the gap may be one step (0.02 s) out. A
    // tolerance of 0.03 s lets that pass and fails at two steps.
    EXPECT_NEAR(reverseAt - stoodAt, 0.5f, 1.5f * kDt);
}

const ReverseCase kReverseCases[] = {
    {"FromAStandstill", 0.0f},
    {"BrakingFromWalkingPace", 1.5f},
    {"BrakingFrom50kmh", 50.0f / 3.6f},
};

INSTANTIATE_TEST_SUITE_P(Starts, VehicleReverseDelayTest, testing::ValuesIn(kReverseCases),
                         [](const testing::TestParamInfo<ReverseCase>& info) { return std::string(info.param.name); });

TEST_F(VehicleReverseTest, ReverseTopsOutAt35kmh) {
    CarSpec spec;
    spec.power = 300.0f;  // plenty, so only the governor can hold it
    // 1 is rear drive, so 0.5 shares the torque between the axles and more tyres can put the
    // doubled power down.
    spec.centreSplit = 0.5f;
    auto& v = car(spec);
    stepFor(1.0f);
    v.input.brake = 1.0f;  // held: reverse, and then the brake pedal drives
    float fastest = 0.0f;
    for (int i = 0; i < 15 * 50; ++i) {
        step(kDt);
        // Forward speed is negative in reverse, hence the sign; times 3.6 turns m/s into km/h.
        // Starting from 0, the maximum ignores forward motion.
        fastest = std::max(fastest, -v.forwardSpeed() * 3.6f);
    }
    EXPECT_EQ(v.transmission.gear(), -1);
    EXPECT_LE(fastest, 35.5f) << "km/h";
    EXPECT_GT(fastest, 30.0f) << "km/h: governed near the limit, not held far below it";
}

struct SlopeCase {
    const char* name;
    float yaw;  // degrees; 0 faces uphill
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class VehicleParkingBrakeTest : public VehicleTest, public testing::WithParamInterface<SlopeCase> {
protected:
    static constexpr float kSlopeDegrees = 30.0f;
    // slope() takes metres of rise per metre, not an angle: tan 30° is about 0.577.
    void SetUp() override { slope(std::tan(glm::radians(kSlopeDegrees))); }

    VehicleController& parkedCar() {
        auto& v = car();
        // A negative turn about +x lifts the nose (+z), matching ground that rises toward +z.
        const glm::quat pitch = glm::angleAxis(glm::radians(-kSlopeDegrees), glm::vec3(1, 0, 0));
        // The right-hand factor applies first: the car is yawed on level ground and then tipped
        // with the slope. At a yaw of 90° it therefore stands rolled sideways, with its wheels
        // still square to the ground. In the other order the pitch would follow the car's heading
        // and not the slope.
        v.transform().setRotation(pitch * glm::angleAxis(glm::radians(GetParam().yaw), glm::vec3(0, 1, 0)));
        return v;
    }
};

TEST_P(VehicleParkingBrakeTest, ACarNobodyDrivesHoldsOnA30DegreeSlope) {
    auto& v = parkedCar();
    // Time to drop onto the wheels and settle, so that the settling is not counted as creeping
    // downhill.
    stepFor(2.0f);
    EXPECT_TRUE(v.isParked());
    const glm::vec3 held = v.transform().position();
    stepFor(5.0f);
    EXPECT_LT(glm::distance(v.transform().position(), held), 0.02f);
    // Upright on the slope, give or take the lean on its springs.
    EXPECT_NEAR(v.transform().up().y, std::cos(glm::radians(kSlopeDegrees)), 0.04f);
}

TEST_P(VehicleParkingBrakeTest, TheThrottleReleasesIt) {
    auto& v = parkedCar();
    // First gear is chosen by hand, so the result does not hang on what the automatic would pick
    // while parked.
    v.transmission.automatic = false;
    v.transmission.setGear(1);
    stepFor(2.0f);
    const glm::vec3 held = v.transform().position();
    v.input.throttle = 1.0f;
    stepFor(0.5f);
    EXPECT_FALSE(v.isParked());
    // A distance has no sign: the car may climb, run down or slip sideways, as long as it is no
    // longer held.
    EXPECT_GT(glm::distance(v.transform().position(), held), 0.1f);
}

const SlopeCase kSlopeCases[] = {
    {"FacingUphill", 0.0f},
    {"FacingDownhill", 180.0f},
    {"AcrossTheSlope", 90.0f},
};

INSTANTIATE_TEST_SUITE_P(Headings, VehicleParkingBrakeTest, testing::ValuesIn(kSlopeCases),
                         [](const testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

class VehicleSleepTest : public VehicleTest {
protected:
    void SetUp() override { flatGround(); }

    // A car left standing until its body sleeps; its rest height in `restY`.
    VehicleController& asleep(float& restY) {
        auto& v = car();
        // Long enough to drop from the spawn height, come to rest and then stay still until the
        // body falls asleep.
        stepFor(4.0f);
        EXPECT_TRUE(v.body()->isSleeping()) << "a parked car at rest sleeps";
        restY = v.transform().position().y;
        return v;
    }
};

TEST_F(VehicleSleepTest, AParkedCarSleepsAndStaysWhereItStands) {
    float restY = 0.0f;
    auto& v = asleep(restY);
    const auto loads = [&] {
        std::vector<float> out;
        for (WheelController* w : v.wheels()) out.push_back(w->load());
        return out;
    };
    const auto before = loads();
    stepFor(10.0f);
    EXPECT_TRUE(v.body()->isSleeping());
    EXPECT_FLOAT_EQ(v.transform().position().y, restY);
    // Compared exactly and not within a tolerance, because loads that nobody recomputes keep the
    // very same values.
    EXPECT_EQ(loads(), before) << "asleep, its wheels are not stepped";
}

TEST_F(VehicleSleepTest, DrivingWakesIt) {
    float restY = 0.0f;
    auto& v = asleep(restY);
    v.input.throttle = 1.0f;
    stepFor(1.0f);
    EXPECT_FALSE(v.body()->isSleeping());
    EXPECT_GT(v.forwardSpeed(), 1.0f);
}

TEST_F(VehicleSleepTest, ATouchWakesItAndItSettlesOnItsSprings) {
    float restY = 0.0f;
    auto& v = asleep(restY);
    GameObject& crate = GameObject::create("Crate");
    // The crate's underside starts 1.7 m above the car's origin and the chassis top is at 0.6 m,
    // so it falls 1.1 m in about half a second, inside the 1 s stepped below.
    crate.transform().setPosition(v.transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
    crate.addComponent<engine::BoxCollider>().size = glm::vec3(0.6f);
    crate.addComponent<engine::RigidBody>().mass = 50.0f;
    stepFor(1.0f);
    EXPECT_FALSE(v.body()->isSleeping()) << "the crate landed on it";
    stepFor(3.0f);
    // Carrying the crate it sits a little lower, on its springs rather than its tyres.
    EXPECT_LT(v.transform().position().y, restY);
    // Spread over four springs of 35000 N/m, 50 kg squeezes each by about 3.5 mm, so 5 cm is ample
    // unless the springs have given way.
    EXPECT_GT(v.transform().position().y, restY - 0.05f);
    EXPECT_NEAR(v.transform().up().y, 1.0f, 0.01f);
}

TEST_F(VehicleSleepTest, ASpringChangeWakesItAndItRisesOnTheLongerSprings) {
    float restY = 0.0f;
    auto& v = asleep(restY);
    // No force or contact touches the body here, so the changed length itself has to wake it. The
    // load and stiffness stay the same, so the springs squeeze as before and the body rises by the
    // full 0.1 m.
    for (WheelController* w : v.wheels()) w->maxSpringLength += 0.1f;  // the garage's tuning
    stepFor(3.0f);
    EXPECT_NEAR(v.transform().position().y, restY + 0.1f, 0.02f);
}

struct PullCase {
    const char* name;
    bool parkingBrake;
    bool moves;  // 3 s pulled forward with 0.3 of its weight
};

void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

class VehiclePullTest : public VehicleSleepTest, public testing::WithParamInterface<PullCase> {};

// The winch pulls the car with a force on its body each step, the driver's feet off the pedals.
TEST_P(VehiclePullTest, AForceWakesItAndMovesItOnlyWithTheParkingBrakeOff) {
    float restY = 0.0f;
    auto& v = asleep(restY);
    // Set once the car is asleep, so both cases start from the same parked rest.
    v.parkingBrake = GetParam().parkingBrake;
    const glm::vec3 from = v.transform().position();
    engine::RigidBody& body = *v.body();
    for (int i = 0; i < 3 * 50; ++i) {
        // Added anew before each step, to act for the whole 3 s. For 1500 kg it is about 4400 N,
        // or 2.9 m/s²; without any resistance that would carry the car some 13 m, so the 5 m asked
        // for below leaves room for drag.
        body.addForce(v.transform().forward() * (0.3f * 9.81f * body.mass));
        step(kDt);
        EXPECT_FALSE(body.isSleeping()) << "pulled, it is awake";
    }
    const float moved = glm::distance(v.transform().position(), from);
    if (GetParam().moves) {
        EXPECT_GT(moved, 5.0f);
    } else {
        EXPECT_LT(moved, 0.5f) << "the locked wheels hold it";
    }
}

const PullCase kPullCases[] = {
    {"ParkingBrakeOnHolds", true, false},
    {"ParkingBrakeOffRolls", false, true},
};

INSTANTIATE_TEST_SUITE_P(Pulls, VehiclePullTest, testing::ValuesIn(kPullCases),
                         [](const testing::TestParamInfo<PullCase>& info) { return std::string(info.param.name); });

}  // namespace
