/*
 * Sets cars on ground that is part ice and part grip, drives them, and compares wheel spin, drive
 * torque and distance between differential settings. The fixture prepares the surfaces, and each
 * run lets its car settle before it changes a differential and applies throttle. Results are
 * copied out before the car is destroyed, and a short wait follows so that the next car starts on
 * empty ground.
 */
#include "tests/packages/vehicle_test_support.h"

#include "packages/vehicle/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using engine::GameObject;
using pkg::vehicle::VehicleController;
using pkg::vehicle::DifferentialType;
using pkg::vehicle::FrictionPreset;
using pkg::vehicle::GroundDetectionSettings;
using pkg::vehicle::GroundSurface;
using pkg::vehicle::SurfaceMap;
using pkg::vehicle::SurfacePreset;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

// Two separate numberings: these index the wheels, the line below indexes the differentials. Rear
// is 1 as a differential, while the rear wheels are 2 and 3.
constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;
constexpr int kFront = 0, kRear = 1, kCentre = 2;

// Ice left of x = 0, grip right of it: a car on the line has its left wheels on ice.
class VehicleDifferentialTest : public VehicleTest {
protected:
    // The order of the pushes is the surface index, so grip is 0 and ice is 1. The regions and the
    // checks on the wheels rely on it.
    std::shared_ptr<GroundDetectionSettings> surfaces = [] {
        auto s = std::make_shared<GroundDetectionSettings>();
        s->surfaceMaps.push_back(SurfaceMap{"Grip", {}, std::make_shared<SurfacePreset>(SurfacePreset{"Grip", FrictionPreset::tarmac()})});
        s->surfaceMaps.push_back(SurfaceMap{"Ice", {}, std::make_shared<SurfacePreset>(SurfacePreset{"Ice", FrictionPreset::ice()})});
        return s;
    }();

    void SetUp() override {
        auto& marker = flatGround().addComponent<GroundSurface>();
        // Two corners in x and z, then the surface index: x from -500 to 0 is ice. Ground outside
        // the region falls back to index 0, the grip.
        marker.regions.push_back({{-500.0f, -500.0f}, {0.0f, 500.0f}, 1});
    }

    VehicleController& splitCar(const std::string& name) {
        CarSpec spec;
        spec.name = name;
        spec.ground = surfaces;
        return car(spec);
    }
};

struct Outcome {
    float spread;    // rad/s, rear-left minus rear-right spin after a second of half throttle
    float distance;  // m travelled in that second
};

TEST_F(VehicleDifferentialTest, RearLockDecidesWhetherTheIceWheelSpins) {
    auto run = [&](DifferentialType type) {
        auto& v = splitCar("Car");
        // The wheels have to reach the ground before their surface index means anything.
        stepFor(1.0f);
        EXPECT_EQ(wheel(v, kRearLeft).surfaceMapIndex, 1) << "the left wheels stand on ice";
        EXPECT_EQ(wheel(v, kRearRight).surfaceMapIndex, 0);
        auto& rear = v.powertrain.differentials.at(kRear);
        rear.type = type;
        // Preload and locking factor are set alike in all three runs, so only the type differs
        // between them.
        rear.preload = 50.0f;
        rear.lockingFactor = 0.2f;
        drive(v, 0.5f, 0.0f, 0.0f, 1.0f);
        // Distance is the plain z position, which is right only for a car that starts at z = 0.
        const Outcome out{wheel(v, kRearLeft).angularVelocity() - wheel(v, kRearRight).angularVelocity(),
                          v.transform().position().z};
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
        return out;
    };
    const Outcome open = run(DifferentialType::Open);
    const Outcome limited = run(DifferentialType::LimitedSlip);
    const Outcome locked = run(DifferentialType::Locked);

    // Open: equal torque, so the wheel on ice spins up and the other gets next to nothing.
    EXPECT_GT(open.spread, 30.0f);
    // Limited slip: some torque goes across; the ice wheel still spins, less.
    EXPECT_GT(limited.spread, 5.0f);
    // Bounds limited slip from both sides: clearly more spread than locked, clearly less than
    // open.
    EXPECT_LT(limited.spread, open.spread - 5.0f);
    // Locked: one speed, and the grip wheel takes the torque to the road.
    EXPECT_NEAR(locked.spread, 0.0f, 0.01f);
    EXPECT_GT(limited.distance, open.distance * 1.3f);
    // Chained with the line above, locked must go more than 1.3 x 1.3 = 1.69 times as far as open.
    EXPECT_GT(locked.distance, limited.distance * 1.3f);
}

struct SplitCase {
    const char* what;
    float centreSplit;
    // Equals 1 - centreSplit, because the split is the part sent to the rear.
    float frontShare;  // of the drive torque
};

TEST_F(VehicleDifferentialTest, CentreSplitChoosesTheDrivenAxles) {
    const SplitCase rows[] = {
        {"split 0: front-wheel drive", 0.0f, 1.0f},
        {"split 1: rear-wheel drive", 1.0f, 0.0f},
        {"split 0.5: all four wheels", 0.5f, 0.5f},
    };
    for (const SplitCase& row : rows) {
        SCOPED_TRACE(row.what);
        CarSpec spec;
        spec.position = {20.0f, 0.8f, 0.0f};  // all on grip
        spec.ground = surfaces;
        auto& v = car(spec);
        stepFor(0.5f);
        v.powertrain.differentials.at(kCentre).torqueSplit = row.centreSplit;
        drive(v, 0.3f, 0.0f, 0.0f, 0.2f);
        const float front = wheel(v, kFrontLeft).driveTorque() + wheel(v, kFrontRight).driveTorque();
        const float rear = wheel(v, kRearLeft).driveTorque() + wheel(v, kRearRight).driveTorque();
        // Guards the division below: with hardly any torque the share would be noise.
        ASSERT_GT(front + rear, 100.0f);
        EXPECT_NEAR(front / (front + rear), row.frontShare, 1e-4f);
        // Both front wheels stand on grip and get the same torque; with the split at 1 both are
        // zero.
        EXPECT_FLOAT_EQ(wheel(v, kFrontLeft).driveTorque(), wheel(v, kFrontRight).driveTorque());
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
    }
}

TEST_F(VehicleDifferentialTest, LockedCentreDrivesTheAxleThatHasGrip) {
    // Rear axle on ice, front axle on grip; rear-wheel drive.
    auto& marker = *GameObject::find("Ground")->getComponent<GroundSurface>();
    // Adds ice for x from 5 to 500 and z up to -5. The wheels sit about 1.3 m before and behind
    // the centre, so a car at z = -5.5 has its front at -4.2 on grip and its rear at -6.8 on ice.
    marker.regions.insert(marker.regions.begin(), {{5.0f, -500.0f}, {500.0f, -5.0f}, 1});
    auto run = [&](DifferentialType centre) {
        CarSpec spec;
        spec.position = {20.0f, 0.8f, -5.5f};
        spec.ground = surfaces;
        auto& v = car(spec);
        stepFor(1.0f);
        EXPECT_EQ(wheel(v, kRearLeft).surfaceMapIndex, 1);
        EXPECT_EQ(wheel(v, kFrontLeft).surfaceMapIndex, 0);
        v.powertrain.differentials.at(kCentre).type = centre;
        // This car does not start at z = 0, so the start is subtracted to get the distance.
        const float start = v.transform().position().z;
        drive(v, 0.5f, 0.0f, 0.0f, 1.0f);
        const float moved = v.transform().position().z - start;
        const float frontSpin = wheel(v, kFrontLeft).angularVelocity();
        const float rearSpin = wheel(v, kRearLeft).angularVelocity();
        GameObject::destroy(&v.gameObject());
        stepFor(0.1f);
        return std::tuple{moved, frontSpin, rearSpin};
    };
    const auto [openMoved, openFront, openRear] = run(DifferentialType::Open);
    const auto [lockedMoved, lockedFront, lockedRear] = run(DifferentialType::Locked);
    EXPECT_GT(openRear, openFront + 20.0f) << "open: the rear spins on the ice";
    EXPECT_NEAR(lockedFront, lockedRear, 0.05f) << "locked: both axles turn together";
    // Grip under the front only helps if the centre passes torque to it, so the distance shows
    // what equal axle speeds alone would not.
    EXPECT_GT(lockedMoved, openMoved * 2.0f);
}

}  // namespace
