#include "content/cars.h"

#include "engine/anim/animator.h"
#include "engine/media/audio_listener.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/control/player_script.h"
#include "game/control/v_car_control.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/unlock_manager.h"
#include "packages/vcam/free_look_camera.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/friction_preset.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/surface.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

namespace content {

namespace {

using engine::GameObject;

// What sets the cars apart. Units: kg, m, kW, rpm, degrees.
struct CarSpec {
    const char* name;
    const char* displayName;
    const char* boughtKey;
    int price;
    float mass;
    glm::vec3 bodySize;
    float wheelBase, track;  // between axles, between left and right wheels
    float wheelRadius;
    float springLength, springStiffness;
    float power, revLimiter, steerAngle, nitrous;
};

const CarSpec kCars[] = {
    // A light jeep: nimble, soft springs.
    {"Jeep", "RANGER", "", 0, 1350.0f, {1.8f, 1.2f, 3.9f}, 2.5f, 1.6f, 0.38f, 0.42f, 32000.0f, 110.0f, 6200.0f, 38.0f, 1.3f},
    // A pickup: more power, stiffer, slower steering.
    {"Pickup", "HAULER", "PickupBought", 12000, 1900.0f, {2.0f, 1.4f, 5.0f}, 3.1f, 1.7f, 0.42f, 0.38f, 45000.0f, 170.0f, 5800.0f, 32.0f, 1.4f},
    // A heavy truck: the most power, long travel, the least steering.
    {"Truck", "MAMMOTH", "TruckBought", 30000, 3200.0f, {2.3f, 1.8f, 6.2f}, 3.8f, 1.9f, 0.52f, 0.55f, 70000.0f, 260.0f, 5200.0f, 28.0f, 1.5f},
};

std::shared_ptr<pkg::vehicle::SurfacePreset> preset(const char* name,
                                                    std::shared_ptr<const pkg::vehicle::FrictionPreset> friction,
                                                    float rolling, bool chunks) {
    auto p = std::make_shared<pkg::vehicle::SurfacePreset>();
    p->name = name;
    p->frictionPreset = std::move(friction);
    p->rollingResistanceMultiplier = rolling;
    p->chunksOnSlip = chunks;
    return p;
}

engine::Prefab particleTemplate(const char* name) {
    return engine::Prefab(name, [](GameObject& root) {
        auto& ps = root.addComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
    });
}

Surfaces makeSurfaces() {
    Surfaces s;
    auto settings = std::make_shared<pkg::vehicle::GroundDetectionSettings>();
    using pkg::vehicle::FrictionPreset;
    auto ground = preset("Ground", FrictionPreset::gravel(), 1.0f, false);
    auto road = preset("Road", FrictionPreset::tarmac(), 0.6f, false);
    auto mud = preset("Mud", FrictionPreset::mud(), 4.0f, true);
    settings->surfaceMaps = {{"Ground", {"Ground"}, ground}, {"Road", {"Road"}, road}, {"Mud", {"Mud"}, mud}};
    settings->fallbackSurfaceMap = s.groundIndex;
    settings->smokePrefab = particleTemplate("WheelSmoke");
    settings->chunkPrefab = particleTemplate("WheelChunks");
    settings->MudPrefab = particleTemplate("Mud");
    s.settings = settings;
    s.mud = mud;
    return s;
}

GameObject& child(const char* name, GameObject& parent, glm::vec3 localPosition) {
    GameObject& go = GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(localPosition);
    return go;
}

void buildCar(const CarSpec& spec, GameObject& root) {
    auto& body = root.addComponent<engine::RigidBody>();
    body.mass = spec.mass;
    body.setCenterOfMass({0.0f, -0.3f, 0.0f});  // low, so it rolls less
    auto& shell = root.addComponent<engine::BoxCollider>();
    shell.size = spec.bodySize;
    shell.center = {0.0f, spec.bodySize.y * 0.5f, 0.0f};

    // Wheels hang from mounts at the body's floor, front pair steered.
    const float halfBase = spec.wheelBase * 0.5f, halfTrack = spec.track * 0.5f;
    const struct {
        const char* name;
        glm::vec3 at;
        bool steered;
    } wheels[] = {{"WheelFL", {-halfTrack, 0.2f, halfBase}, true}, {"WheelFR", {halfTrack, 0.2f, halfBase}, true},
                  {"WheelRL", {-halfTrack, 0.2f, -halfBase}, false}, {"WheelRR", {halfTrack, 0.2f, -halfBase}, false}};
    for (const auto& w : wheels) {
        auto& wheel = child(w.name, root, w.at).addComponent<pkg::vehicle::WheelController>();
        wheel.radius = spec.wheelRadius;
        wheel.maxSpringLength = spec.springLength;
        wheel.springStiffness = spec.springStiffness;
        wheel.damperStiffness = spec.springStiffness * 0.1f;
        wheel.steered = w.steered;
    }

    auto& vehicle = root.addComponent<pkg::vehicle::VehicleController>();
    vehicle.engine.maxPower = spec.power;
    vehicle.engine.revLimiter = spec.revLimiter;
    vehicle.steering.maxSteerAngle = spec.steerAngle;
    vehicle.groundDetection.settings = surfaces().settings;
    root.addComponent<pkg::vehicle::NitrousModule>().powerCoefficient = spec.nitrous;
    child("Hitch", root, {0.0f, 0.45f, -spec.bodySize.z * 0.5f - 0.2f}).addComponent<pkg::vehicle::TrailerHitch>();

    // The camera rig: follow camera (0), free-look camera (1), interior camera (2).
    GameObject& rig = child("CameraRig", root, {0, 0, 0});
    GameObject& follow = child("FollowCamera", rig, {0, 3, -8});
    auto& followCam = follow.addComponent<pkg::vcam::VirtualCamera>();
    followCam.follow = root;
    followCam.lookAt = root;
    followCam.priority = 20;
    follow.addComponent<engine::AudioListener>().setEnabled(false);
    GameObject& freeLook = child("FreeLookCamera", rig, {0, 3, -8});
    auto& freeLookCam = freeLook.addComponent<pkg::vcam::FreeLookCamera>();
    freeLookCam.follow = root;
    freeLookCam.lookAt = root;
    freeLookCam.priority = 20;
    GameObject& interior = child("InteriorCamera", rig, {-0.35f, spec.bodySize.y, 0.2f});
    auto& interiorCam = interior.addComponent<pkg::vcam::VirtualCamera>();
    interiorCam.body = pkg::vcam::BodyKind::Static;
    interiorCam.priority = 20;
    auto& changer = rig.addComponent<pkg::vehicle::CameraChanger>();
    changer.cameras = {follow, freeLook, interior};

    auto& script = root.addComponent<Player_Script>();
    script._cameraPlayer = rig;
    script.Mycamera = followCam;
    script.FreeLookCar = freeLookCam;
    script.TrailerPos = child("TrailerPos", root, {0, 0, -spec.bodySize.z});
    script.jeepPos = child("JeepPos", root, {0, 0, -spec.bodySize.z - 2.0f});
    script.PassenGerSitPoint = child("PassengerSeat", root, {0.4f, 0.9f, 0.2f});

    auto& control = root.addComponent<VCarControl>();
    control.PlayerPositionSystem.Seat = child("Seat", root, {-0.4f, 0.9f, 0.2f});
    control.PlayerPositionSystem.sitPoint = child("DoorPoint", root, {-halfTrack - 0.8f, 0.0f, 0.2f});
    control.IkTargetLeft = child("WheelHandLeft", root, {-0.55f, 1.3f, 0.6f});
    control.IkTargetRight = child("WheelHandRight", root, {-0.25f, 1.3f, 0.6f});
    auto doors = std::make_shared<engine::AnimatorController>();
    doors->parameters = {{"OpenDoor"}, {"CloseDoor"}, {"OpenDoorForWood"}};
    control.DoorAnimator = root.addComponent<engine::Animator>(doors);

    auto& unlock = root.addComponent<UnlockManager>();
    unlock.PrefValue = spec.boughtKey;
    unlock.IsUnlocked = spec.price == 0;
    unlock.price = spec.price;
    unlock.carNames = spec.displayName;
    unlock.PowerText = spec.power;
    unlock.TorqueText = spec.revLimiter;
    unlock.SteeringText = spec.steerAngle;
    unlock.NosPowerText = spec.nitrous;

    auto& custom = root.addComponent<CarCustomRef>();
    custom.JasonName = "Custom";
}

}  // namespace

const Surfaces& surfaces() {
    static const Surfaces s = makeSurfaces();
    return s;
}

std::vector<engine::Prefab> carTemplates() {
    std::vector<engine::Prefab> out;
    for (const CarSpec& spec : kCars) {
        out.emplace_back(spec.name, [&spec](GameObject& root) { buildCar(spec, root); });
    }
    return out;
}

}  // namespace content
