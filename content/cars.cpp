#include "content/cars.h"

#include "content/car_cosmetics.h"
#include "content/car_lineup.h"

#include "engine/anim/animator.h"
#include "engine/media/audio_listener.h"
#include "engine/media/line_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/camera/custom_input_provider.h"
#include "game/control/player_script.h"
#include "game/control/v_car_control.h"
#include "game/control/winch.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/vehicle_tuning.h"
#include "game/menu/unlock_manager.h"
#include "packages/vcam/camera_brain.h"
#include "packages/vcam/free_look_camera.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/friction_preset.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/powertrain.h"
#include "packages/vehicle/surface.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace content {

namespace {

using engine::GameObject;

// Physics layers the winch tells apart. The terrain and solid scenery stay on the default layer;
// story mission 1's first hook target sits on its own layer, the only one the hook takes before
// the winch has been used once.
constexpr int kDefaultLayer = 0;
constexpr int kNoHookLayer = Winch::kNoHookLayer;

constexpr int maskOf(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) mask |= 1 << layer;
    return mask;
}

// What sets the cars apart. Units: kg, m, N/m, kW, rpm, degrees.
//
// Each car's origin is where its tyres meet the ground when it stands at rest, with the springs
// as long as the game's stored default makes them (every wheel gets that length), so a spawn
// point on the ground is right for every car. The centre of mass and the track give a static
// stability factor track / (2 x height) of 1.2-1.3 and 4-6 degrees of roll at 0.7 g; the brakes
// are sized by the vehicle from mass and wheel radius.
struct CarSpec {
    const char* name;
    float mass;
    glm::vec3 bodySize;
    float floor;             // m from the ground to the bottom of the body at rest
    float centreOfMass;      // m above the ground at rest
    float wheelBase, track;  // between axles, between left and right wheels
    float wheelRadius;
    float springStiffness;   // each wheel
    float power, peakPowerRPM, revLimiter;
    std::vector<float> gears;
    float finalDrive;
    float steerAngle, nitrous;
    float airDrag;           // kg/m: half the air density x drag coefficient x frontal area
};

constexpr float kDampingRatio = 0.35f;  // of each corner's critical damping

const CarSpec kCars[] = {
    // A light 4x4: nimble, soft springs, the quickest steering.
    {"Jeep", 1500.0f, {1.8f, 1.3f, 4.0f}, 0.32f, 0.62f, 2.45f, 1.55f, 0.36f, 26000.0f,
     110.0f, 5000.0f, 6000.0f, {4.2f, 2.5f, 1.6f, 1.15f, 0.85f}, 4.1f, 36.0f, 1.3f, 0.8f},
    // A pickup: more power, stiffer springs, slower steering.
    {"Pickup", 2000.0f, {1.9f, 1.5f, 5.2f}, 0.34f, 0.68f, 3.1f, 1.65f, 0.40f, 34000.0f,
     150.0f, 4600.0f, 5500.0f, {4.4f, 2.6f, 1.6f, 1.15f, 0.85f}, 3.9f, 32.0f, 1.4f, 1.05f},
    // A heavy truck: the most power, the stiffest springs, the least steering, six gears.
    {"Truck", 4000.0f, {2.3f, 2.0f, 6.4f}, 0.42f, 0.78f, 3.8f, 1.95f, 0.50f, 72000.0f,
     240.0f, 3800.0f, 4600.0f, {5.0f, 2.9f, 1.8f, 1.3f, 1.0f, 0.8f}, 4.3f, 28.0f, 1.5f, 1.9f},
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
    auto mud = preset("Mud", FrictionPreset::mud(), 10.0f, true);  // a tyre sinks in: 0.15 of its load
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

// The winch on the front bumper, with its hook flag (taken out of the car when the winch is
// set up), the hook model on the flag, the winch drawn with and without its hook, and the rope.
void buildWinch(const CarSpec& spec, GameObject& root) {
    GameObject& mount = child("Winch", root, {0.0f, spec.floor + 0.3f, spec.bodySize.z * 0.5f + 0.1f});
    auto& winch = mount.addComponent<Winch>();
    // Layer 17 is in the masks so that a tap on it is refused rather than passing through.
    winch.objectMask = maskOf({kDefaultLayer, kWinchTutorialTargetLayer, kNoHookLayer});
    winch.winchPointMask = maskOf({kDefaultLayer, kWinchTutorialTargetLayer, kNoHookLayer});
    winch.WichPointaskTut = maskOf({kWinchTutorialTargetLayer, kNoHookLayer});
    GameObject& flag = child("WinchFlag", mount, {0.0f, 0.0f, 0.0f});
    winch.winchFlag = flag;
    winch.proLinkModel = child("ProLinkModel", flag, {0.0f, 0.0f, 0.0f});
    winch.winchModelNoProlink = child("WinchModelNoProlink", mount, {0.0f, 0.0f, 0.0f});
    winch.winchModelWithProlink = child("WinchModelWithProlink", mount, {0.0f, 0.0f, 0.0f});
    auto& rope = mount.addComponent<engine::LineRenderer>();
    rope.startWidth = rope.endWidth = 0.03f;
    rope.startColor = rope.endColor = glm::vec4(0.25f, 0.22f, 0.2f, 1.0f);  // steel cable
}

void buildCar(const CarSpec& spec, GameObject& root) {
    root.tag = kPlayerCarTag;
    auto& body = root.addComponent<engine::RigidBody>();
    body.mass = spec.mass;
    body.setCenterOfMass({0.0f, spec.centreOfMass, 0.0f});
    auto& shell = root.addComponent<engine::BoxCollider>();
    shell.size = spec.bodySize;
    shell.center = {0.0f, spec.floor + spec.bodySize.y * 0.5f, 0.0f};

    // Wheel mounts where the springs, squeezed by a quarter of the weight each, leave the tyres
    // touching the ground at the origin; front pair steered.
    const float springLength = tuning::kDefaultSpringLength;
    const float sag = spec.mass * 9.81f / 4.0f / spec.springStiffness;
    const float mountHeight = spec.wheelRadius + springLength - sag;
    const float halfBase = spec.wheelBase * 0.5f, halfTrack = spec.track * 0.5f;
    const struct {
        const char* name;
        glm::vec3 at;
        bool steered;
    } wheels[] = {{"WheelFL", {-halfTrack, mountHeight, halfBase}, true}, {"WheelFR", {halfTrack, mountHeight, halfBase}, true},
                  {"WheelRL", {-halfTrack, mountHeight, -halfBase}, false}, {"WheelRR", {halfTrack, mountHeight, -halfBase}, false}};
    const float damper = 2.0f * kDampingRatio * std::sqrt(spec.springStiffness * spec.mass / 4.0f);
    pkg::vehicle::WheelController* made[4] = {};
    for (std::size_t i = 0; i < std::size(wheels); ++i) {
        const auto& w = wheels[i];
        auto& wheel = child(w.name, root, w.at).addComponent<pkg::vehicle::WheelController>();
        made[i] = &wheel;
        wheel.radius = spec.wheelRadius;
        wheel.mass = 15.0f + 40.0f * spec.wheelRadius;  // tyre and rim
        wheel.maxSpringLength = springLength;
        wheel.springStiffness = spec.springStiffness;
        wheel.damperStiffness = damper;
        wheel.steered = w.steered;
    }

    auto& vehicle = root.addComponent<pkg::vehicle::VehicleController>();
    vehicle.engine.maxPower = spec.power;
    vehicle.engine.peakPowerRPM = spec.peakPowerRPM;
    vehicle.engine.revLimiter = spec.revLimiter;
    vehicle.transmission.forwardRatios = spec.gears;
    vehicle.transmission.finalDrive = spec.finalDrive;
    vehicle.steering.maxSteerAngle = spec.steerAngle;
    vehicle.airDrag = spec.airDrag;
    vehicle.tractionControl = 1.0f;  // modern traction control: the wheels never spin up under power
    vehicle.groundDetection.settings = surfaces().settings;
    // Full-time four-wheel drive: open axles, a limited-slip centre sending a little more to the rear.
    vehicle.powertrain.differentials = pkg::vehicle::Powertrain::fourWheelLayout(*made[0], *made[1], *made[2], *made[3], 0.6f);
    vehicle.powertrain.differentials[2].type = pkg::vehicle::DifferentialType::LimitedSlip;
    root.addComponent<pkg::vehicle::NitrousModule>().powerCoefficient = spec.nitrous;
    buildWinch(spec, root);
    child("Hitch", root, {0.0f, 0.5f, -spec.bodySize.z * 0.5f - 0.2f}).addComponent<pkg::vehicle::TrailerHitch>();

    // The camera rig: follow camera (0), free-look camera (1), interior camera (2).
    GameObject& rig = child("CameraRig", root, {0, 0, 0});
    GameObject& follow = child("FollowCamera", rig, {0, 3, -8});
    auto& followCam = follow.addComponent<pkg::vcam::VirtualCamera>();
    followCam.follow = root;
    followCam.lookAt = root;
    followCam.priority = 20;
    followCam.orbital.followOffset = {0.0f, 1.7f, -7.15f};  // the driving view the enter and exit eases return to
    follow.addComponent<engine::AudioListener>().setEnabled(false);
    GameObject& freeLook = child("FreeLookCamera", rig, {0, 3, -8});
    auto& freeLookCam = freeLook.addComponent<pkg::vcam::FreeLookCamera>();
    freeLookCam.follow = root;
    freeLookCam.lookAt = root;
    freeLookCam.priority = 20;
    freeLook.addComponent<CustomInputProvider>();  // turned only by a finger on the look panel
    GameObject& interior = child("InteriorCamera", rig, {-0.35f, spec.floor + spec.bodySize.y, 0.2f});
    auto& interiorCam = interior.addComponent<pkg::vcam::VirtualCamera>();
    interiorCam.body = pkg::vcam::BodyKind::Static;
    interiorCam.priority = 20;
    // The real camera while driving: the on-foot one is switched off with its object then.
    GameObject& view = child("CarCamera", rig, {0, 3, -8});
    view.tag = "MainCamera";
    view.addComponent<engine::Camera>();
    view.addComponent<pkg::vcam::CameraBrain>();
    auto& changer = rig.addComponent<pkg::vehicle::CameraChanger>();
    changer.cameras = {follow, freeLook, interior};

    auto& script = root.addComponent<Player_Script>();
    script._cameraPlayer = rig;
    script.Mycamera = followCam;
    script.FreeLookCar = freeLookCam;
    script.TrailerPos = child("TrailerPos", root, {0, spec.floor, -spec.bodySize.z});
    script.jeepPos = child("JeepPos", root, {0, spec.floor, -spec.bodySize.z - 2.0f});
    script.PassenGerSitPoint = child("PassengerSeat", root, {0.4f, spec.floor + 0.9f, 0.2f});

    auto& control = root.addComponent<VCarControl>();
    control.PlayerPositionSystem.Seat = child("Seat", root, {-0.4f, spec.floor + 0.9f, 0.2f});
    control.PlayerPositionSystem.sitPoint = child("DoorPoint", root, {-halfTrack - 0.8f, 0.0f, 0.2f});
    control.IkTargetLeft = child("WheelHandLeft", root, {-0.55f, spec.floor + 1.3f, 0.6f});
    control.IkTargetRight = child("WheelHandRight", root, {-0.25f, spec.floor + 1.3f, 0.6f});
    // Within reach of the car the enter button is offered. The box starts 0.3 m up, clear of the
    // ground the tyres stand on: a trigger touching the terrain costs the physics more each step
    // than the car itself.
    GameObject& reach = child("CarReach", root, {0.0f, 1.3f, 0.0f});
    auto& reachBox = reach.addComponent<engine::BoxCollider>();
    reachBox.isTrigger = true;
    reachBox.size = {spec.bodySize.x + 3.0f, 2.0f, spec.bodySize.z + 2.0f};
    auto& reachEvents = reach.addComponent<ActionsTriggerAndCollision>();
    reachEvents.TagToInteractTrigger = "Player";
    reachEvents.customTriggerEnter.add(script, &Player_Script::ActiveCarInButton);
    reachEvents.customTriggerExit.add(script, &Player_Script::DectiveCarInButton);
    auto doors = std::make_shared<engine::AnimatorController>();
    doors->parameters = {{"OpenDoor"}, {"CloseDoor"}, {"OpenDoorForWood"}};
    control.DoorAnimator = root.addComponent<engine::Animator>(doors);

    auto& unlock = root.addComponent<UnlockManager>();
    fillPurchaseData(unlock, static_cast<std::size_t>(&spec - kCars));
    unlock.PowerText = spec.power;
    unlock.TorqueText = spec.revLimiter;
    unlock.SteeringText = spec.steerAngle;
    unlock.NosPowerText = spec.nitrous;

    addCarCosmetics(root, spec.name, static_cast<int>(&spec - kCars), static_cast<int>(std::size(kCars)), spec.bodySize,
                    spec.floor);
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
