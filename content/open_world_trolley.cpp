// The trolley mission: a loading yard south of the trolley station, where the trolley waits with
// each phase's cargo, and three houses further out in the flat south-east to deliver it to.
#include "content/open_world_missions.h"

#include "content/cars.h"
#include "content/content_ids.h"
#include "content/scene_kit.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/openworld/open_world_mission_controllor.h"
#include "packages/vehicle/trailer.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::GameObject;
using engine::Ref;
using Controller = OpenWorldMissionControllor;

GameObject& box(const std::string& name, GameObject& parent, glm::vec3 at, glm::vec3 size) {
    GameObject& go = place(name, parent, at);
    go.addComponent<engine::BoxCollider>().size = size;
    return go;
}

// A point the player drives the car into: a trigger with a target on the indicator.
GameObject& carPoint(const char* name, GameObject& root, glm::vec3 at, glm::vec3 size, Controller& mission,
                     void (Controller::*onEnter)(), bool active) {
    GameObject& go = place(name, root, at, 0.0f, active);
    addTrigger(go, size, kPlayerCarTag).customTriggerEnter.add(mission, onEnter);
    markTarget(go);
    return go;
}

// The trolley, its origin where its tyres meet the ground, its front (+z) towards the car.
namespace trolley {
constexpr float kMass = 250.0f;                 // kg, empty
constexpr float kBedTop = 0.66f;                // m above the ground
constexpr glm::vec3 kBedSize{1.6f, 0.12f, 2.6f};
constexpr float kWallHeight = 0.5f;
constexpr float kWheelRadius = 0.3f;
constexpr float kSpringLength = 0.2f;
constexpr float kSpringStiffness = 15000.0f;    // N/m each wheel
// Where the default car's hitch ball sits when the trolley stands at the car's TrailerPos: the
// car's hitch is 1.8 m ahead of TrailerPos and 0.18 m above the body's floor (0.32 m up).
constexpr glm::vec3 kCoupling{0.0f, 0.5f, 1.8f};
}  // namespace trolley

GameObject& buildTrolly(GameObject& root, glm::vec3 at) {
    using namespace trolley;
    GameObject& go = place("Trolly", root, at);
    auto& body = go.addComponent<engine::RigidBody>();
    body.mass = kMass;
    body.setCenterOfMass({0.0f, kBedTop - 0.1f, 0.0f});
    auto& bed = go.addComponent<engine::BoxCollider>();
    bed.size = kBedSize;
    bed.center = {0.0f, kBedTop - kBedSize.y * 0.5f, 0.0f};
    go.addComponent<pkg::vehicle::Trailer>().couplingPoint = kCoupling;

    addTowedWheels(go, {kMass, kWheelRadius, kSpringLength, kSpringStiffness, 0.75f, 0.9f});
    return go;
}

// The bed's walls, up while a load rides so the cargo stays in.
GameObject& buildLoadingWalls(GameObject& trolly) {
    using namespace trolley;
    GameObject& walls = place("LodingCollider", trolly, glm::vec3(0.0f), 0.0f, false);
    const float y = kBedTop + kWallHeight * 0.5f;
    const float halfX = kBedSize.x * 0.5f, halfZ = kBedSize.z * 0.5f;
    box("WallLeft", walls, {-halfX, y, 0.0f}, {0.08f, kWallHeight, kBedSize.z});
    box("WallRight", walls, {halfX, y, 0.0f}, {0.08f, kWallHeight, kBedSize.z});
    box("WallFront", walls, {0.0f, y, halfZ}, {kBedSize.x, kWallHeight, 0.08f});
    box("WallBack", walls, {0.0f, y, -halfZ}, {kBedSize.x, kWallHeight, 0.08f});
    return walls;
}

enum class Piece { Box, Ball, Drum };

// A cargo group on the bed, hidden until its phase is hitched: four pieces, one per corner,
// resting a little above the bed.
GameObject& buildCargo(const char* name, Piece kind, GameObject& trolly, std::vector<Ref<GameObject>>& pieces) {
    using namespace trolley;
    GameObject& group = place(name, trolly, glm::vec3(0.0f), 0.0f, false);
    const glm::vec2 corners[] = {{-0.4f, 0.6f}, {0.4f, 0.6f}, {-0.4f, -0.6f}, {0.4f, -0.6f}};
    for (std::size_t i = 0; i < std::size(corners); ++i) {
        const std::string pieceName = std::string(name) + std::to_string(i);
        const glm::vec2 c = corners[i];
        switch (kind) {
            case Piece::Box: {
                GameObject& go = place(pieceName, group, {c.x, kBedTop + 0.27f, c.y});
                go.addComponent<engine::BoxCollider>().size = glm::vec3(0.5f);
                pieces.emplace_back(go);
                break;
            }
            case Piece::Ball: {
                GameObject& go = place(pieceName, group, {c.x, kBedTop + 0.27f, c.y});
                go.addComponent<engine::SphereCollider>().radius = 0.25f;
                pieces.emplace_back(go);
                break;
            }
            case Piece::Drum: {
                GameObject& go = place(pieceName, group, {c.x, kBedTop + 0.42f, c.y});
                auto& drum = go.addComponent<engine::CapsuleCollider>();
                drum.radius = 0.25f;
                drum.height = 0.8f;
                pieces.emplace_back(go);
                break;
            }
        }
    }
    return group;
}

struct House {
    glm::vec3 at;      // where the delivered house appears
    glm::vec3 dropAt;  // the detach point in front of it
};

// World coordinates, clear of the yard and within the flat ground round the origin.
const House kHouses[] = {
    {{82, 0, -35}, {72, 1, -35}},
    {{72, 0, -74}, {72, 1, -64}},
    {{36, 0, -88}, {36, 1, -78}},
};
constexpr glm::vec3 kHouseSize{6, 5, 6};

// The yard: where the trolley waits for each phase and the attach trigger in front of it.
const glm::vec3 kTrolleyAt[] = {{46, 0, -57}, {56, 0, -57}, {66, 0, -57}};
const glm::vec3 kAttachAt[] = {{46, 1, -50}, {56, 1, -50}, {66, 1, -50}};
constexpr glm::vec3 kAttachSize{6, 4, 6};
constexpr glm::vec3 kDetachSize{8, 4, 8};

void buildTrolleyMission(GameObject& root) {
    auto& mission = root.addComponent<Controller>();
    mission.MissionObjective = "Tow the trolley's cargo to the three houses";
    mission.totalTime = 300.0f;
    mission.missionReward = 600;
    // Facing south, towards the yard.
    mission.CarPositios = place("CarPosition", root, {46, 0, -42}, 180.0f);

    GameObject& trolly = buildTrolly(root, kTrolleyAt[0]);
    mission.Trolly = trolly;
    mission.LodingCollider = buildLoadingWalls(trolly);
    mission.Boxes = buildCargo("Boxes", Piece::Box, trolly, mission.BoxesRb);
    mission.Balls = buildCargo("Balls", Piece::Ball, trolly, mission.BallsRb);
    mission.Drums = buildCargo("Drums", Piece::Drum, trolly, mission.DrumsRb);

    mission.TrollyTransFormAttachPoint2 = place("TrollyTransFormAttachPoint2", root, kTrolleyAt[1]);
    mission.TrollyTransFormAttachPoint3 = place("TrollyTransFormAttachPoint3", root, kTrolleyAt[2]);
    mission.Phase1AttachPoint = carPoint("Phase1AttachPoint", root, kAttachAt[0], kAttachSize, mission, &Controller::AttachTrailer, true);
    mission.Phase2AttachPoint =
        carPoint("Phase2AttachPoint", root, kAttachAt[1], kAttachSize, mission, &Controller::AttachTrailerPhase2, false);
    mission.Phase3AttachPoint =
        carPoint("Phase3AttachPoint", root, kAttachAt[2], kAttachSize, mission, &Controller::AttachTrailerPhase3, false);
    mission.Phase1DetachPoint =
        carPoint("Phase1DetachPoint", root, kHouses[0].dropAt, kDetachSize, mission, &Controller::DetachTrolly1, false);
    mission.Phase2DetachPoint =
        carPoint("Phase2DetachPoint", root, kHouses[1].dropAt, kDetachSize, mission, &Controller::DetachTrolly2, false);
    mission.Phase3DetachPoint =
        carPoint("Phase3DetachPoint", root, kHouses[2].dropAt, kDetachSize, mission, &Controller::DetachTrolly3, false);

    for (std::size_t i = 0; i < std::size(kHouses); ++i) {
        GameObject& house = place("DeliveredHouse" + std::to_string(i + 1), root, kHouses[i].at, 0.0f, false);
        auto& walls = house.addComponent<engine::BoxCollider>();
        walls.size = kHouseSize;
        walls.center = {0.0f, kHouseSize.y * 0.5f, 0.0f};
        mission.Houseprobes.emplace_back(house);
    }
}

}  // namespace

void registerTrolleyMissions(engine::AssetService& assets) {
    assets.add(ids::kTrolleyMissions[0], engine::Prefab("TrolleyYard", buildTrolleyMission));
}

}  // namespace content
