/*
 * Checks how a wheel learns which surface it stands on and what the vehicle does with the answer:
 * friction, rolling resistance, the reported surface, smoke and mud effects. The fixture builds
 * three surface maps and a terrain with an ice region, and shares one settings object with the
 * cars. Effect templates are put into those settings before a car is created. After a car is
 * placed or moved, some time is stepped so that its wheels touch down and pick up the ground.
 */
#include "tests/packages/vehicle_test_support.h"

#include "packages/vehicle/surface.h"

#include "engine/media/particle_system.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;
using engine::ParticleSystem;
using pkg::vehicle::FrictionPreset;
using pkg::vehicle::GroundDetectionSettings;
using pkg::vehicle::GroundSurface;
using pkg::vehicle::SurfaceMap;
using pkg::vehicle::SurfacePreset;
using vehicletest::CarSpec;
using vehicletest::VehicleTest;

// Positions in the list of surface maps that SetUp fills; the two have to be kept in the same
// order.
constexpr int kDefault = 0, kMud = 1, kIce = 2;
// Matched against the log, so it has to follow the vehicle's message to the letter.
constexpr const char* kNoMud = "Mud Prefab is null, wheel slip will not produce particles.";

// Surface maps: 0 default tarmac, 1 mud (by tag), 2 ice (by region of the terrain, x beyond 20).
class VehicleGroundTest : public VehicleTest {
protected:
    std::shared_ptr<const SurfacePreset> tarmac = std::make_shared<SurfacePreset>(SurfacePreset{"Tarmac", FrictionPreset::tarmac()});
    std::shared_ptr<const SurfacePreset> mud = std::make_shared<SurfacePreset>(SurfacePreset{"Mud", FrictionPreset::mud(), 4.0f});
    // The last number is the preset's rolling resistance multiplier, which the wheels are later
    // seen to take over: 0.5 on ice.
    std::shared_ptr<const SurfacePreset> ice = std::make_shared<SurfacePreset>(SurfacePreset{"Ice", FrictionPreset::ice(), 0.5f});
    // Held as non-const here so that a test can change it, while cars receive it as a pointer to
    // const.
    std::shared_ptr<GroundDetectionSettings> settings = std::make_shared<GroundDetectionSettings>();
    GameObject* terrain = nullptr;

    void SetUp() override {
        // Only the mud map lists a tag. Ice is therefore reached through a marker alone, and the
        // default map through the fallback.
        settings->surfaceMaps = {SurfaceMap{"Default", {}, tarmac}, SurfaceMap{"Mud", {"Mud"}, mud}, SurfaceMap{"Ice", {}, ice}};
        terrain = &flatGround();
        terrain->addComponent<GroundSurface>().regions.push_back({{20.0f, -500.0f}, {500.0f, 500.0f}, kIce});
    }

    GameObject& slab(const std::string& tag, glm::vec3 centre) {
        GameObject& go = GameObject::create("Slab");
        go.tag = tag;
        go.transform().setPosition(centre);
        // 0.2 m thick and centred at y = 0, so its top is at y = 0.1, the height of the points
        // queried on it.
        go.addComponent<engine::BoxCollider>().size = {10.0f, 0.2f, 10.0f};
        return go;
    }

    // The settings may be null, which gives a car without any surface maps.
    VehicleController& carAt(glm::vec3 where, std::shared_ptr<const GroundDetectionSettings> ground) {
        CarSpec spec;
        spec.position = where;
        spec.ground = std::move(ground);
        return car(spec);
    }
};

TEST_F(VehicleGroundTest, GroundMapsToASurfaceByMarkerThenTagThenFallback) {
    // The slabs are 10 m long and 30 m apart in z, so none overlaps another.
    GameObject& mudSlab = slab("Mud", {0.0f, 0.0f, 50.0f});
    GameObject& markedMud = slab("Mud", {0.0f, 0.0f, 80.0f});
    markedMud.addComponent<GroundSurface>().surfaceMapIndex = kIce;
    GameObject& plain = slab("Untagged", {0.0f, 0.0f, 110.0f});
    // Used on its own, without a vehicle, so the lookup is tested from an object and a point with
    // no frame stepped.
    pkg::vehicle::GroundDetection detection;
    detection.settings = settings;
    struct Row {
        const char* what;
        const GameObject* ground;
        glm::vec3 point;
        int expected;
    } rows[] = {
        {"terrain outside its regions: the fallback", terrain, {0, 0, 0}, kDefault},
        {"terrain inside a region: the region's map", terrain, {30, 0, 0}, kIce},
        {"a tagged object: the map listing the tag", &mudSlab, {0, 0.1f, 50}, kMud},
        {"a marker wins over the tag", &markedMud, {0, 0.1f, 80}, kIce},
        {"nothing says: the fallback", &plain, {0, 0.1f, 110}, kDefault},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(detection.surfaceMapIndexAt(*row.ground, row.point), row.expected);
    }
    // Changes the object that the detection already points to, so the new fallback counts at once.
    // -1 stands for no surface.
    settings->fallbackSurfaceMap = -1;
    EXPECT_EQ(detection.surfaceMapIndexAt(plain, {0, 0.1f, 110}), -1);
    // Without settings even the tagged slab, which mapped to mud above, has no surface.
    detection.settings = nullptr;
    EXPECT_EQ(detection.surfaceMapIndexAt(mudSlab, {0, 0.1f, 50}), -1);
}

TEST_F(VehicleGroundTest, WheelsTakeTheSurfaceTheyReach) {
    auto& v = carAt({30.0f, 0.8f, 0.0f}, settings);  // on the ice region
    stepFor(1.0f);
    for (WheelController* w : v.wheels()) {
        EXPECT_EQ(w->surfaceMapIndex, kIce);
        // Compares pointers: the wheel must hold the very preset from the settings, not an equal
        // one.
        EXPECT_EQ(w->surfacePreset, ice);
        EXPECT_EQ(w->frictionPreset, FrictionPreset::ice());
        EXPECT_FLOAT_EQ(w->rollingResistanceMultiplier, 0.5f);
    }
    EXPECT_TRUE(v.isGrounded());
    EXPECT_EQ(v.dominantGroundSurface(), ice);
    // Put across the region's edge facing +x: front wheels on ice, rear ones back on tarmac.
    v.transform().setPosition({19.0f, 0.69f, 0.0f});
    // A quarter turn about y points the front at +x. The axles are 1.3 m from the centre, so 19 +
    // 1.3 lies beyond the edge at 20 and 19 - 1.3 short of it.
    v.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    stepFor(0.5f);
    EXPECT_EQ(wheel(v, 0).surfaceMapIndex, kIce);   // front wheels, x = 20.3
    EXPECT_EQ(wheel(v, 2).surfaceMapIndex, kDefault);  // rear wheels, x = 17.7
    // The rear wheels were on ice before, so this also shows that friction is replaced when the
    // surface changes.
    EXPECT_EQ(wheel(v, 2).frictionPreset, FrictionPreset::tarmac());
}

TEST_F(VehicleGroundTest, SwitchedOffItReportsNoSurfaceAndLeavesTheFriction) {
    auto& v = carAt({30.0f, 0.8f, 0.0f}, settings);
    stepFor(1.0f);
    ASSERT_EQ(v.dominantGroundSurface(), ice);
    v.groundDetection.setEnabled(false);
    stepFor(0.5f);
    // No surface is reported although the wheels still touch the ground; contact and surface are
    // separate answers.
    EXPECT_EQ(v.dominantGroundSurface(), nullptr);
    EXPECT_TRUE(v.isGrounded());
    for (WheelController* w : v.wheels()) {
        const auto reported = v.groundDetection.updateCurrentSurface(*w);
        EXPECT_EQ(reported.surfaceMapIndex, -1);
        EXPECT_EQ(reported.surfacePreset, nullptr);
        EXPECT_EQ(w->surfaceMapIndex, -1);
        EXPECT_EQ(w->frictionPreset, FrictionPreset::ice()) << "the friction stays as it was";
        w->frictionPreset = FrictionPreset::gravel();  // a preset set by the game sticks while off
    }
    // Enough steps for a detection that still wrote friction to overwrite the gravel.
    stepFor(0.5f);
    for (WheelController* w : v.wheels()) EXPECT_EQ(w->frictionPreset, FrictionPreset::gravel());
    // On again: the surfaces are reported at once, and the next step re-applies them.
    v.groundDetection.setEnabled(true);
    EXPECT_EQ(v.groundDetection.updateCurrentSurface(wheel(v, 0)).surfaceMapIndex, kIce);
    // Clears what the query above may have left on a wheel, so the coming step has to find the ice
    // itself.
    for (WheelController* w : v.wheels()) w->surfaceMapIndex = -1;
    step(0.02f);
    for (WheelController* w : v.wheels()) EXPECT_EQ(w->frictionPreset, FrictionPreset::ice());
    EXPECT_EQ(v.dominantGroundSurface(), ice);
}

TEST_F(VehicleGroundTest, EveryWheelGetsAStoppedMudEffectFromTheTemplate) {
    // Both templates go in before the car is made, so that they are there when it sets up its
    // effects.
    settings->MudPrefab = engine::Prefab("MudSplash", [](GameObject& root) {
        root.addComponent<ParticleSystem>();
    });
    settings->smokePrefab = engine::Prefab("Smoke", [](GameObject& root) { root.addComponent<ParticleSystem>(); });
    auto& v = carAt({0.0f, 0.8f, 0.0f}, settings);
    stepFor(0.5f);
    const auto& entries = v.surfaceParticles.entries();
    ASSERT_EQ(entries.size(), 4u);
    for (const auto& e : entries) {
        // Ends the test on an empty entry, because the lines below dereference it.
        ASSERT_TRUE(e.MudParticle);
        ASSERT_TRUE(e.MudPS);
        WheelController& w = *e.wheel;
        // The instance is called Mud whatever the template's name, here MudSplash.
        EXPECT_EQ(e.MudParticle->name, "Mud");
        EXPECT_EQ(e.MudParticle->transform().parent(), &w.transform());
        EXPECT_EQ(e.MudParticle->transform().localPosition(), e.smokeObject->transform().localPosition());
        // Straight below the wheel's transform by the full spring length, the same place as the
        // smoke.
        EXPECT_EQ(e.MudParticle->transform().localPosition(), glm::vec3(0.0f, -w.maxSpringLength, 0.0f));
        EXPECT_FLOAT_EQ(e.MudPS->shape.radius, e.smoke->shape.radius);
        EXPECT_FLOAT_EQ(e.MudPS->shape.radius, w.width);
        EXPECT_TRUE(e.MudPS->isStopped()) << "the game plays it";
        e.MudPS->play();
    }
    // Gives the vehicle a step in which it could have stopped the effect just started.
    step(0.02f);
    for (const auto& e : entries) EXPECT_TRUE(e.MudPS->isPlaying()) << "the vehicle leaves it to the game";
    EXPECT_FALSE(log().contains(kNoMud));
}

TEST_F(VehicleGroundTest, WithoutAMudTemplateEachWheelWarnsAndHasNoMud) {
    auto& v = carAt({0.0f, 0.8f, 0.0f}, settings);
    // Has no settings at all, to show that this case warns just like settings without a mud
    // template.
    auto& bare = carAt({10.0f, 0.8f, 0.0f}, nullptr);
    stepFor(0.2f);
    // One warning per wheel: two cars with four wheels each make 8.
    EXPECT_EQ(log().count(LogLevel::Warning, kNoMud), 8u);
    for (const auto* vehicle : {&v, &bare}) {
        // The entries exist even without a template; only their mud members stay empty.
        ASSERT_EQ(vehicle->surfaceParticles.entries().size(), 4u);
        for (const auto& e : vehicle->surfaceParticles.entries()) {
            EXPECT_FALSE(e.MudParticle);
            EXPECT_FALSE(e.MudPS);
        }
    }
}

TEST_F(VehicleGroundTest, SmokeShowsWhileATreadSlips) {
    settings->smokePrefab = engine::Prefab("Smoke", [](GameObject& root) { root.addComponent<ParticleSystem>(); });
    CarSpec spec;
    spec.power = 300.0f;  // enough to spin the rear wheels from rest
    spec.ground = settings;
    auto& v = car(spec);
    // With traction control at 0 the rear tyres are free to spin up, which the smoke depends on.
    v.tractionControl = 0.0f;
    stepFor(0.5f);
    // Entries follow the order of the wheels, so 2 is the rear left here as it is in wheel(v, 2).
    const auto& rearLeft = v.surfaceParticles.entries().at(2);
    EXPECT_FALSE(rearLeft.smoke->isPlaying());
    drive(v, 1.0f, 0.0f, 0.0f, 0.3f);
    EXPECT_TRUE(wheel(v, 2).isSliding());
    EXPECT_TRUE(rearLeft.smoke->isPlaying());
    EXPECT_FALSE(v.surfaceParticles.entries().at(0).smoke->isPlaying()) << "the undriven front rolls";
    // A second without pedals lets the tyre grip again, and the smoke has to stop by itself.
    drive(v, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(rearLeft.smoke->isPlaying());
}

}  // namespace
