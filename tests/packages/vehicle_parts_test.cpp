/*
 * Exercises what surrounds the driving itself: which car counts as active, switching cameras, the
 * sound's master volume, the nitrous boost, and a car assembled without the shared builder. The
 * tests build their own scenes, and those that need ground lay it themselves, since the fixture
 * here adds none. Most go through a sequence in which a check relies on the state left by the
 * steps before it, so the order of the lines matters.
 */
#include "tests/packages/vehicle_test_support.h"

#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/nitrous_module.h"

#include "engine/media/audio_source.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using pkg::vehicle::CameraChanger;
using pkg::vehicle::NitrousModule;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

class VehiclePartsTest : public VehicleTest {};

TEST_F(VehiclePartsTest, ActiveVehicleIsTheChosenOneElseTheLastSwitchedOn) {
    EXPECT_EQ(VehicleController::activeVehicle(), nullptr);
    auto& a = car(CarSpec::named("A"));
    // Placed 10 m aside so that the two cars do not overlap.
    auto& b = car(CarSpec::named("B", {10.0f, 0.8f, 0.0f}));
    EXPECT_EQ(VehicleController::activeVehicle(), &b);
    // The garage shows a car by switching the others off and it on.
    b.gameObject().setActive(false);
    EXPECT_EQ(VehicleController::activeVehicle(), &a);
    b.gameObject().setActive(true);
    EXPECT_EQ(VehicleController::activeVehicle(), &b);
    // Chosen explicitly, it stays active while it is on.
    VehicleController::setActiveVehicle(&a);
    EXPECT_EQ(VehicleController::activeVehicle(), &a);
    a.gameObject().setActive(false);
    // While the chosen car is off, the choice falls back to the other one that is on.
    EXPECT_EQ(VehicleController::activeVehicle(), &b);
    a.gameObject().setActive(true);
    EXPECT_EQ(VehicleController::activeVehicle(), &a);
    VehicleController::setActiveVehicle(nullptr);
    // With the choice cleared the switching order decides again: `a` came back on after `b` did.
    EXPECT_EQ(VehicleController::activeVehicle(), &a) << "switched on last";
    GameObject::destroy(&a.gameObject());
    EXPECT_EQ(VehicleController::activeVehicle(), &b);
    GameObject::destroy(&b.gameObject());
    EXPECT_EQ(VehicleController::activeVehicle(), nullptr);
}

TEST_F(VehiclePartsTest, CameraChangerShowsOnlyTheCurrentCamera) {
    GameObject& rig = GameObject::create("Rig");
    auto& changer = rig.addComponent<CameraChanger>();
    std::vector<GameObject*> cams;
    for (const char* name : {"Follow", "Orbit", "Inside"}) {
        cams.push_back(&GameObject::create(name, &rig.transform()));
        changer.cameras.emplace_back(cams.back());
    }
    auto shown = [&] {
        std::string out;
        // One digit per camera in creation order, so "010" means the second alone is on. It reads
        // the object's own flag, not whether its parent is on.
        for (GameObject* c : cams) out += c->activeSelf() ? "1" : "0";
        return out;
    };
    changer.setCurrentCameraIndex(0);
    EXPECT_EQ(shown(), "100");
    changer.next();
    EXPECT_EQ(changer.currentCameraIndex(), 1);
    EXPECT_EQ(shown(), "010");
    changer.next();
    // From index 1 this goes to 2 and then past the end to 0.
    changer.next();
    EXPECT_EQ(changer.currentCameraIndex(), 0) << "wraps round";
    changer.previous();
    EXPECT_EQ(changer.currentCameraIndex(), 2);
    EXPECT_EQ(shown(), "001");
    changer.setCurrentCameraIndex(7);
    // An index out of range is refused with a warning, and the current camera stays.
    EXPECT_EQ(changer.currentCameraIndex(), 2);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "no camera 7"), 1u);
    // The rig switched off and on again shows its current camera.
    rig.setActive(false);
    // Leaves two cameras switched on under the rig, so the check after it comes back shows that
    // the extra one is turned off again.
    cams[0]->setActive(true);
    rig.setActive(true);
    EXPECT_EQ(shown(), "001");
    GameObject::destroy(cams[1]);
    // From 2 this wraps to 0, so it does not reach the destroyed camera's slot yet.
    changer.next();
    EXPECT_EQ(shown(), "100");
    changer.next();  // a destroyed camera is passed over
    // The index goes from 0 to 2: the destroyed camera keeps its slot and the later one is not
    // renumbered.
    EXPECT_EQ(changer.currentCameraIndex(), 2);
    EXPECT_EQ(shown(), "001");
}

TEST_F(VehiclePartsTest, SoundMasterVolumeIsClampedAndIgnoresNaN) {
    auto& v = car();
    auto& source = v.gameObject().addComponent<engine::AudioSource>();
    v.sound.engineSource = engine::Ref<engine::AudioSource>(source);
    const struct {
        float in;
        float kept;
    } rows[] = {{0.4f, 0.4f}, {std::numeric_limits<float>::quiet_NaN(), 0.4f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    // The rows run in order on the same sound: NaN must leave the 0.4 set by the row before it.
    for (const auto& row : rows) {
        v.sound.setMasterVolume(row.in);
        EXPECT_FLOAT_EQ(v.sound.masterVolume(), row.kept);
    }
    v.sound.setMasterVolume(0.5f);
    step();
    EXPECT_LE(source.volume(), 0.5f);
    // Without this lower bound a silent source would pass the check above.
    EXPECT_GT(source.volume(), 0.0f);
}

TEST_F(VehiclePartsTest, NitrousMultipliesPowerOnlyWhileItLasts) {
    flatGround();
    auto& v = car();
    auto& n = v.gameObject().addComponent<NitrousModule>();
    n.powerCoefficient = 2.0f;
    n.capacity = 1.0f;
    EXPECT_FLOAT_EQ(n.powerScale(), 1.0f);
    n.boost = true;
    EXPECT_FLOAT_EQ(n.powerScale(), 2.0f);
    // Slightly more than the 1 s that a full charge of 1.0 lasts, with boost still held.
    stepFor(1.1f);
    EXPECT_FALSE(n.isBoosting()) << "empty";
    EXPECT_FLOAT_EQ(n.powerScale(), 1.0f);
    n.boost = false;
    stepFor(2.0f);
    // 2 s with the boost released give back 0.4, a refill of 0.2 per second.
    EXPECT_NEAR(n.charge(), 0.4f, 0.03f);
    // There is charge left at this point, so a scale of 1 comes from the NaN and not from an empty
    // bottle.
    n.powerCoefficient = std::numeric_limits<float>::quiet_NaN();
    n.boost = true;
    EXPECT_FLOAT_EQ(n.powerScale(), 1.0f) << "a damaged value leaves the engine as it is";
}

TEST_F(VehiclePartsTest, CarPutTogetherPieceByPieceSetsItselfUpAtItsFirstFrame) {
    flatGround();
    // No build scope: the controller wakes before any wheel exists.
    GameObject& root = GameObject::create("Loose");
    root.transform().setPosition({0.0f, 0.8f, 0.0f});
    root.addComponent<engine::RigidBody>().mass = 1500.0f;
    root.addComponent<engine::BoxCollider>().size = {1.8f, 0.5f, 4.0f};
    auto& v = root.addComponent<VehicleController>();
    v.input.takeInputFromProviders = false;
    EXPECT_TRUE(v.wheels().empty());
    // The front axle is made first, so wheels 0 and 1 are front and 2 and 3 rear, which the
    // steering checks below rely on.
    for (float z : {1.3f, -1.3f}) {
        for (float x : {-0.8f, 0.8f}) {
            GameObject& w = GameObject::create("Wheel", &root.transform());
            w.transform().setLocalPosition({x, 0.0f, z});
            w.addComponent<WheelController>();
        }
    }
    stepFor(1.0f);
    // These two stop the test on failure, because the lines after them index into the wheels.
    ASSERT_EQ(v.wheels().size(), 4u);
    ASSERT_EQ(v.powertrain.differentials.size(), 3u);
    EXPECT_TRUE(v.wheels()[0]->steered);
    EXPECT_FALSE(v.wheels()[2]->steered);
    drive(v, 1.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_GT(v.forwardSpeed(), 4.0f);
    // A fifth wheel added later is picked up on request; the filled-in layout is redone.
    GameObject& spare = GameObject::create("Spare", &root.transform());
    // In the middle of the car, so it belongs to neither axle.
    spare.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    spare.addComponent<WheelController>();
    v.refreshWheels();
    EXPECT_EQ(v.wheels().size(), 5u);
    EXPECT_TRUE(v.powertrain.differentials.empty()) << "no four-wheel layout to guess: equal shares";
    drive(v, 0.3f, 0.0f, 0.0f, 0.5f);
    for (WheelController* w : v.wheels()) EXPECT_FLOAT_EQ(w->driveTorque(), v.wheels()[0]->driveTorque());
    // Equal shares would also hold if each wheel got zero, so one must be shown to be driven.
    EXPECT_GT(v.wheels()[0]->driveTorque(), 0.0f);
}

}  // namespace
