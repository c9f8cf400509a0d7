// The wood missions: the station's own flatbed truck, log piles round the flat land north-west
// of the spawn and a drop point between them. The logs ride loose on the deck, so a hard brake
// or a hard turn slides them off.
#include "content/cars.h"
#include "content/content_ids.h"
#include "content/scene_kit.h"
#include "content/open_world_missions.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/vehicle_tuning.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "packages/vcam/camera_brain.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/surface.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::GameObject;

// What the piles' and drop point's triggers react to, and the loose logs the bed counts.
constexpr const char* kTruckTag = "WoodTruck";
constexpr const char* kLogTag = "Log";

// The truck. Units: kg, m, N/m, kW. Origin where the tyres meet the ground at rest.
struct Truck {
    static constexpr float mass = 1800.0f;
    static constexpr glm::vec3 deck{2.0f, 0.5f, 5.0f};  // the chassis; its top is the load deck
    static constexpr float floor = 0.45f;               // ground to the bottom of the chassis
    static constexpr float centreOfMass = 0.6f;
    static constexpr float wheelBase = 3.2f, track = 1.7f, wheelRadius = 0.4f;
    static constexpr float springStiffness = 32000.0f;
    static constexpr float power = 90.0f;  // gentle: full throttle stays well inside the logs' grip
    static constexpr float brakeDecel = 1.0f;  // g at full pedal, grip permitting
    static constexpr float deckTop = floor + deck.y;
};

// Loose logs on the rear half of the deck. Against the deck (0.6) a log of 0.4 slides at
// sqrt(0.6 x 0.4) = 0.49 g: ordinary driving keeps it, a full brake or a sharp turn does not.
constexpr int kTruckLogs = 4;
constexpr glm::vec3 kLogSize{0.3f, 0.3f, 2.2f};
constexpr float kLogFriction = 0.4f;
constexpr float kBedCentreZ = -1.2f;

glm::vec3 logRest(int i) {
    const float x = (static_cast<float>(i) - (kTruckLogs - 1) * 0.5f) * 0.42f;
    return {x, Truck::deckTop + kLogSize.y * 0.5f + 0.01f, kBedCentreZ};
}

// The truck with its log set, the logs' rest poses and the bed's counting trigger.
GameObject& buildTruck(GameObject& root, OpenWorldMissionControllor& mission, glm::vec3 at, float yaw) {
    GameObject& truck = place("WoodTruck", root, at, yaw);
    truck.tag = kTruckTag;
    auto& body = truck.addComponent<engine::RigidBody>();
    body.mass = Truck::mass;
    body.setCenterOfMass({0.0f, Truck::centreOfMass, 0.0f});
    auto& deck = truck.addComponent<engine::BoxCollider>();
    deck.size = Truck::deck;
    deck.center = {0.0f, Truck::floor + Truck::deck.y * 0.5f, 0.0f};
    mission.rbMissionCar = body;

    const float springLength = tuning::kDefaultSpringLength;
    const float sag = Truck::mass * 9.81f / 4.0f / Truck::springStiffness;
    const float mount = Truck::wheelRadius + springLength - sag;
    const float halfBase = Truck::wheelBase * 0.5f, halfTrack = Truck::track * 0.5f;
    const struct {
        const char* name;
        glm::vec3 at;
        bool steered;
    } wheels[] = {{"WheelFL", {-halfTrack, mount, halfBase}, true}, {"WheelFR", {halfTrack, mount, halfBase}, true},
                  {"WheelRL", {-halfTrack, mount, -halfBase}, false}, {"WheelRR", {halfTrack, mount, -halfBase}, false}};
    const float damper = 2.0f * 0.35f * std::sqrt(Truck::springStiffness * Truck::mass / 4.0f);
    for (const auto& w : wheels) {
        auto& wheel = place(w.name, truck, w.at).addComponent<pkg::vehicle::WheelController>();
        wheel.radius = Truck::wheelRadius;
        wheel.mass = 30.0f;
        wheel.maxSpringLength = springLength;
        wheel.springStiffness = Truck::springStiffness;
        wheel.damperStiffness = damper;
        wheel.steered = w.steered;
    }
    auto& vehicle = truck.addComponent<pkg::vehicle::VehicleController>();
    vehicle.engine.maxPower = Truck::power;
    vehicle.brakes.deceleration = Truck::brakeDecel;
    vehicle.tractionControl = 1.0f;
    vehicle.groundDetection.settings = surfaces().settings;

    // Switched off in the template: it hides its logs each time a load goes on.
    GameObject& logSet = place("Logs", truck, glm::vec3(0.0f), 0.0f, false);
    auto& woods = logSet.addComponent<WoodsFunctinality>();
    GameObject& rests = place("LogRests", truck, glm::vec3(0.0f));
    for (int i = 0; i < kTruckLogs; ++i) {
        GameObject& log = place("Log", logSet, logRest(i));
        log.tag = kLogTag;
        auto& shape = log.addComponent<engine::BoxCollider>();
        shape.size = kLogSize;
        shape.friction = kLogFriction;
        woods.Logs.push_back(log);
        woods.LogsPos.push_back(place("LogRest", rests, logRest(i)));
    }
    mission.WoodsToActive = woods;

    // Round the bed, not the whole deck: a log slid forward off its place counts as lost.
    GameObject& bed = place("LogsCountCollider", truck, {0.0f, Truck::deckTop + 0.5f, kBedCentreZ}, 0.0f, false);
    addTrigger(bed, {Truck::deck.x + 0.2f, 1.2f, kLogSize.z + 0.6f}, kLogTag)
        .customTriggerExit.add(mission, &OpenWorldMissionControllor::CountExitedLogs);
    mission.LogsCountCollider = bed;
    return truck;
}

void buildCamera(GameObject& root, OpenWorldMissionControllor& mission, GameObject& truck) {
    GameObject& view = place("WoodMissionCarCamera", root, truck.transform().position() + glm::vec3(0, 3, -8), 0.0f, false);
    view.tag = "MainCamera";
    view.addComponent<engine::Camera>();
    view.addComponent<pkg::vcam::CameraBrain>();
    auto& camera = view.addComponent<pkg::vcam::VirtualCamera>();
    camera.priority = 50;
    camera.follow = truck;
    camera.lookAt = truck;
    camera.orbital.followOffset = {0.0f, 3.0f, -9.0f};  // high enough to see the load
    mission.WoodMissionCarCamera = view;
}

struct PileSpec {
    glm::vec3 at;
    int logs;
};

// A pile: a site whose first child is its sign and whose second is the trigger holding its logs;
// both go when the pile is taken.
void buildPile(GameObject& piles, OpenWorldMissionControllor& mission, const PileSpec& spec, int number) {
    GameObject& site = place("WoodPile" + std::to_string(number), piles, spec.at);
    place("PileSign", site, {0.0f, 2.5f, 0.0f});
    GameObject& pile = place("Pile", site, {0.0f, 1.0f, 0.0f});
    addTrigger(pile, {8.0f, 4.0f, 8.0f}, kTruckTag).customTriggerEnter.add(mission, &OpenWorldMissionControllor::CheckWoodsCount);
    for (int i = 0; i < spec.logs; ++i) {
        place("PileLog", pile, {0.0f, -0.85f + 0.3f * static_cast<float>(i), 0.0f});  // stacked, no shape of its own
    }
}

struct WoodSpec {
    const char* name;
    const char* objective;
    float seconds;
    int reward;
    int logsToDeliver;
    glm::vec3 truckAt;
    float truckYaw;
    glm::vec3 dropAt;
    std::vector<PileSpec> piles;  // more logs than asked: what falls off is gone
};

// The station stands at (-40, 0, 30); the player's car comes back beside it, clear of its triggers.
constexpr glm::vec3 kCarBack{-40.0f, 0.0f, 16.0f};
constexpr float kCarBackYaw = 180.0f;

const WoodSpec kWood[] = {
    {"WoodNearPiles", "Load logs at the piles and bring 6 to the drop point without losing them", 240.0f, 500, 6,
     {-40, 0, 38}, 0.0f, {-45, 1, 58},
     {{{-62, 0, 62}, 3}, {{-30, 0, 78}, 3}, {{-78, 0, 42}, 3}}},
    {"WoodFarPiles", "Bring 9 logs from the far piles to the drop point before the time runs out", 300.0f, 800, 9,
     {-40, 0, 38}, 0.0f, {-58, 1, 48},
     {{{-90, 0, 90}, 4}, {{-26, 0, 95}, 3}, {{-94, 0, 30}, 3}, {{-60, 0, 96}, 3}}},
};

void buildWood(const WoodSpec& spec, GameObject& root) {
    auto& mission = root.addComponent<OpenWorldMissionControllor>();
    mission.MissionObjective = spec.objective;
    mission.totalTime = spec.seconds;
    mission.missionReward = spec.reward;
    mission.TotalWoodsToCollectInMission = spec.logsToDeliver;
    mission.CarPositios = place("CarPosition", root, kCarBack, kCarBackYaw);
    GameObject& truck = buildTruck(root, mission, spec.truckAt, spec.truckYaw);
    buildCamera(root, mission, truck);
    GameObject& piles = place("WoodsInMission", root, glm::vec3(0.0f));
    int number = 0;
    for (const PileSpec& pile : spec.piles) buildPile(piles, mission, pile, ++number);
    mission.WoodsInMission = piles;
    GameObject& drop = place("WoodsCollectingPoint", root, spec.dropAt, 0.0f, false);
    addTrigger(drop, {10.0f, 4.0f, 10.0f}, kTruckTag).customTriggerEnter.add(mission, &OpenWorldMissionControllor::CollectWoods);
    markTarget(drop);
    mission.WoodsCollectingPoint = drop;
}

}  // namespace

void registerWoodMissions(engine::AssetService& assets) {
    static_assert(std::size(kWood) == std::size(ids::kWoodMissions));
    for (std::size_t i = 0; i < std::size(kWood); ++i) {
        const WoodSpec& spec = kWood[i];
        assets.add(ids::kWoodMissions[i], engine::Prefab(spec.name, [&spec](GameObject& root) { buildWood(spec, root); }));
    }
}

}  // namespace content
