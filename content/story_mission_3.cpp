// Story mission 3 runs north from the horse house west of the start: out of the house on the
// scene's horse to the buggy waiting beside the track, then the buggy team across the east-west
// road to the town, where the luggage is dropped.
#include "content/story_mission_3.h"

#include "content/figure_looks.h"
#include "content/scene_kit.h"
#include "content/templates.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/control/horse_custom_script.h"
#include "game/guidance/shooter_ui_ref.h"
#include "game/story/buggy_carriage_mission.h"
#include "packages/character/footsteps.h"
#include "packages/horse/animal.h"
#include "packages/horse/mount_trigger.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"


namespace content {

namespace {

using engine::GameObject;
using Mission = BuggyCarriageMission;

// The buggy team, nose north (+z). The buggy's origin is where its tyres meet the ground; the
// ball of the hitch sits behind the horse's rump at the height of the buggy's shafts.
namespace team {
constexpr glm::vec3 kHorseHitch{0.0f, 0.8f, -1.5f};  // on the horse, behind its barrel
constexpr glm::vec3 kCoupling{0.0f, 0.8f, 2.0f};     // on the buggy, at the shafts' tips
constexpr glm::vec3 kBuggyBehindHorse = kHorseHitch - kCoupling;
constexpr float kMass = 300.0f;  // kg, loaded
constexpr glm::vec3 kBodySize{1.4f, 0.5f, 2.4f};
constexpr float kBodyMiddle = 0.95f;  // m above the ground
constexpr float kWheelRadius = 0.45f;
constexpr float kSpringLength = 0.2f;
constexpr float kSpringStiffness = 15000.0f;  // N/m each wheel
}  // namespace team

// Stage poses (world, the template sits at the origin).
constexpr glm::vec3 kBuggyHorseAt{-56, 0, -8};
constexpr glm::vec3 kBuggyTrigger{-60, 1, -12};
constexpr glm::vec3 kTown{-56, 0, 40};
constexpr glm::vec3 kEndHorseAt{-50, 0, 52};

GameObject& buildBuggy(GameObject& root, glm::vec3 at) {
    using namespace team;
    GameObject& go = place("Buggy", root, at);
    auto& body = go.addComponent<engine::RigidBody>();
    body.mass = kMass;
    body.isKinematic = true;  // parked until its horse is put to it
    body.setCenterOfMass({0.0f, kBodyMiddle - 0.2f, 0.0f});
    auto& box = go.addComponent<engine::BoxCollider>();
    box.size = kBodySize;
    box.center = {0.0f, kBodyMiddle, 0.0f};
    go.addComponent<pkg::vehicle::Trailer>().couplingPoint = kCoupling;
    addTowedWheels(go, {kMass, kWheelRadius, kSpringLength, kSpringStiffness, 0.8f, 0.9f});
    dressCart(go, kBodySize, kBodyMiddle, true);
    return go;
}

// The buggy's own horse, hidden until it takes the scene horse's place: ridden like that one,
// with the hitch that draws the buggy.
GameObject& buildBuggyHorse(GameObject& root, glm::vec3 at, Mission& stages) {
    GameObject& go = place("BuggyHorse", root, at, 0.0f, false);
    RideableHorse horse = buildRideableHorse(go);
    horse.mount.entered.add(&ShooterUIRef::MountTriggerEntered);  // the horse lesson's step, as on every horse
    pkg::horse::Animal& animal = horse.animal;
    animal.gallopSpeed = 9.0f;  // a horse in harness: slower than under the saddle alone
    animal.sprintSpeed = 11.0f;
    animal.turnSpeed = 90.0f;

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"IsRidden"}, {"IsGrounded"}, {"IsSprinting"}, {"Speed", engine::AnimatorParameterType::Float},
                              {"Gait", engine::AnimatorParameterType::Int}};
    controller->layers = {{"Base Layer", 1.0f, false}};
    auto& animator = go.addComponent<engine::Animator>(controller);
    animator.setEnabled(false);
    animal.animator = animator;
    stages.HorseAnimator = animator;
    GameObject& sound = place("BuggyHorseAnimSound", go, {0, 1.2f, 0}, 0.0f, false);
    auto& neigh = sound.addComponent<engine::AudioSource>();
    neigh.playOnAwake = false;
    stages.BuggyHorseAnimSound = neigh;
    auto& steps = go.addComponent<engine::AudioSource>();
    steps.playOnAwake = false;
    auto& footsteps = go.addComponent<pkg::character::Footsteps>();
    footsteps.audio = steps;
    stages.HorseStepsMangerVol = footsteps;
    auto& odometer = go.addComponent<HorseCustomScript>();  // the ride counts as horse distance
    odometer.horseAudioSourceAnimator = neigh;
    odometer.HorseEffectsAudioSourceVolume = footsteps;
    GameObject& dust = place("Effets", go, glm::vec3(0.0f), 0.0f, false);
    dust.addComponent<engine::ParticleSystem>();
    stages.Effets = dust;
    return go;
}

}  // namespace

void buildStoryMission3Stages(GameObject& root) {
    GameObject& stagesObject = place("BuggyCarriageMission", root, glm::vec3(0.0f));
    auto& stages = stagesObject.addComponent<Mission>();

    GameObject& horse = buildBuggyHorse(root, kBuggyHorseAt, stages);
    GameObject& buggy = buildBuggy(root, kBuggyHorseAt + team::kBuggyBehindHorse);
    auto& hitch = place("Hitch", horse, team::kHorseHitch).addComponent<pkg::vehicle::TrailerHitch>();
    hitch.point = glm::vec3(0.0f);
    hitch.attachTrailer(*buggy.getComponent<pkg::vehicle::Trailer>());
    stages.MesheBuggyHorse = horse;
    stages.BuggyRigidBodies = {horse.getComponent<engine::RigidBody>(), buggy.getComponent<engine::RigidBody>()};
    // The buggy is harnessed: the horse's ground ray and the dismount look through it.
    stages.GameObjectsForTag = {buggy};
    // Beside the horse's left flank, in its mount area.
    stages.CharPosAfterDemountForcefully = place("CharPosAfterDemountForcefully", root, kBuggyHorseAt + glm::vec3(-1.5f, 0, 0));
    stages.HorseTrigerrs = place("HorseTrigerrs", buggy, {0, 0.8f, 2.4f}, 0.0f, false);  // the traces to the horse
    stages.BuggyProbes = place("BuggyProbes", buggy, {0, 1.4f, -0.5f});                 // the luggage on board
    stages.BuggyProbesAfterMissionEnd = place("BuggyProbesAfterMissionEnd", root, kTown + glm::vec3(6, 0, 4), 0.0f, false);

    // Both set off by the horse (tagged "Animal"); the indicator points at each once it is on.
    stageTrigger("BuggyTrigger", root, kBuggyTrigger, {8, 4, 8}, 0.0f, pkg::horse::kAnimalTag, stages,
                 &Mission::ActiveBuggyAndCharcterMount, true);
    stages.BuggyMissionFinsh = stageTrigger("BuggyMissionFinsh", root, kTown + glm::vec3(0, 1, 0), {14, 4, 8}, 0.0f,
                                            pkg::horse::kAnimalTag, stages, &Mission::FinishBuggyMission);
    GameObject& townTarget = place("BuggyMissionEndPoint", root, kTown + glm::vec3(0, 3, 0), 0.0f, false);
    markTarget(townTarget);
    stages.BuggyMissionEndPoint = townTarget;

    stages.HorsetransformEnd = place("HorsetransformEnd", root, kEndHorseAt);
    stages.BuggyTransformEnd = place("BuggyTransformEnd", root, kEndHorseAt + team::kBuggyBehindHorse);
    stages.MissionEndTimeLine = cutScene("MissionEndTimeLine", root, kEndHorseAt + glm::vec3(-9, 3, 6), kEndHorseAt);

    stages.ArrowsFirstHalf = place("ArrowsFirstHalf", root, {-60, 0.1f, -24});
    stages.ArrowsSecondHalf = place("ArrowsSecondHalf", root, {-56, 0.1f, 14}, 0.0f, false);
}

}  // namespace content
