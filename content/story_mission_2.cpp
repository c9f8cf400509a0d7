// Story mission 2 runs east from the start along z = 60: a stop short of the north-south road, a
// walk north to the friend, his jeep falling from the bridge over that road, the drive on to the
// road where the jeep lies, and the tow south along the road to the garage.
#include "content/story_mission_2.h"

#include "content/cars.h"
#include "content/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/story/toe_area_mission.h"
#include "packages/vehicle/trailer.h"

#include <string>

namespace content {

namespace {

using engine::GameObject;

constexpr const char* kCharacterTag = "Player";

GameObject& solid(const std::string& name, GameObject& parent, glm::vec3 at, glm::vec3 size, bool active = true) {
    GameObject& go = place(name, parent, at, 0.0f, active);
    go.addComponent<engine::BoxCollider>().size = size;
    return go;
}

// The friend's jeep, towed on the car's hitch: a trailer whose front wheels are castors, as a
// towed car's free-turning front axle. Its origin is where its tyres meet the ground, its front +z.
namespace jeep {
constexpr float kMass = 1100.0f;  // kg: a small jeep without its engine running
constexpr glm::vec3 kBodySize{1.7f, 1.2f, 3.6f};
constexpr float kFloor = 0.32f;
constexpr float kWheelRadius = 0.36f;
constexpr float kSpringLength = 0.25f;
constexpr float kSpringStiffness = 26000.0f;  // N/m each wheel
constexpr float kHalfBase = 1.15f, kHalfTrack = 0.75f;
// Placed at the default car's JeepPos (6 m behind its origin, on its floor), the car's hitch ball
// (2.2 m behind the origin, 0.5 m up) is 3.8 m ahead: a 2 m tow bar from the jeep's front.
constexpr glm::vec3 kCoupling{0.0f, 0.5f, 3.8f};
}  // namespace jeep

GameObject& buildFriendsJeep(GameObject& root, glm::vec3 at, float yawDegrees) {
    using namespace jeep;
    GameObject& go = place("ConfiguredJeep", root, at, yawDegrees, false);
    auto& body = go.addComponent<engine::RigidBody>();
    body.mass = kMass;
    body.setCenterOfMass({0.0f, 0.6f, 0.0f});
    auto& shell = go.addComponent<engine::BoxCollider>();
    shell.size = kBodySize;
    shell.center = {0.0f, kFloor + kBodySize.y * 0.5f, 0.0f};
    go.addComponent<pkg::vehicle::Trailer>().couplingPoint = kCoupling;


    addTowedWheels(go, {kMass, kWheelRadius, kSpringLength, kSpringStiffness, kHalfTrack, kHalfBase});
    return go;
}

// Stage poses (world; the template sits at the origin).
constexpr float kEast = 90.0f, kSouth = 180.0f;
constexpr glm::vec3 kStop{-20, 1, 60};          // where the car is left
constexpr glm::vec3 kFriend{-20, 0, 70};        // the friend, looking east at the bridge
constexpr glm::vec3 kBridge{0, 6, 76};          // the deck over the north-south road
constexpr glm::vec3 kJeepFallen{3, 0, 73};      // below the bridge, askew on the road
constexpr glm::vec3 kTowArea{0, 1, 62};         // on the road; the car is turned south here
constexpr glm::vec3 kGarageDrop{0, 1, 24};      // the garage gate, on the road
constexpr glm::vec3 kEndScenePoint{0, 1, 20};   // where the car rolls on in the end scene

void buildBridge(GameObject& root, ToeAreaMission& stages) {
    // The frame stays; the planks are what give way under the jeep.
    GameObject& frame = place("Bridge", root, kBridge);
    solid("BeamNorth", frame, {0, 0, 2.2f}, {24, 0.4f, 0.3f});
    solid("BeamSouth", frame, {0, 0, -2.2f}, {24, 0.4f, 0.3f});
    stages.Bridge = frame;
    for (int i = 0; i < 6; ++i) {
        const float x = -10.0f + 4.0f * static_cast<float>(i);
        stages.WoodsBrigde.emplace_back(solid("BridgePlank" + std::to_string(i + 1), root, kBridge + glm::vec3(x, 0.1f, 0), {3.9f, 0.15f, 4.2f}));
    }
    GameObject& fallen = place("WoodsFallen", root, kJeepFallen + glm::vec3(-3, 0, 2), 0.0f, false);
    for (int i = 0; i < 3; ++i) {
        solid("FallenPlank" + std::to_string(i + 1), fallen, {1.5f * static_cast<float>(i), 0.1f, 0.5f * static_cast<float>(i)},
              {3.9f, 0.15f, 1.0f});
    }
    stages.WoodsFallen = fallen;
}

}  // namespace

void buildStoryMission2Stages(GameObject& root) {
    GameObject& stagesObject = place("ToeAreaMission", root, glm::vec3(0.0f));
    auto& stages = stagesObject.addComponent<ToeAreaMission>();
    using M = ToeAreaMission;

    stages.passengerOutPoint = stageTrigger("passengerOutPoint", root, kStop, {8, 4, 6}, kEast, kPlayerCarTag, stages,
                                            &M::HandleCharOutPoint, true);
    // What the phone call's split screen showed of the car and of the friend.
    stages.carSplitShow = place("carSplitShow", root, {-40, 1, 60});
    stages.CharSplitShoww = place("CharSplitShoww", root, kFriend + glm::vec3(0, 1, 0));
    place("FriendAtTheBridge", root, kFriend, kEast);
    stages.JeepFallCollider = stageTrigger("JeepFallCollider", root, kFriend + glm::vec3(0, 1, -2), {6, 4, 4}, kEast,
                                           kCharacterTag, stages, &M::JeepFallTrigger);
    stages.JeepFallFromBridgeTimeLine = cutScene("JeepFallFromBridgeTimeLine", root, kFriend + glm::vec3(4, 4, -4), kBridge);
    buildBridge(root, stages);
    stages.ConfiguredJeep = buildFriendsJeep(root, kJeepFallen, 200.0f);
    // Around the driver's door of the car left at the stop.
    stages.PassengerInCar = stageTrigger("PassengerInCar", root, kStop + glm::vec3(0, 0, 1), {6, 4, 8}, kEast, kCharacterTag,
                                         stages, &M::HandleCarSitManually);
    stages.TorAreaCollider = stageTrigger("TorAreaCollider", root, kTowArea, {12, 4, 10}, kSouth, kPlayerCarTag, stages,
                                          &M::AttachTrailer);

    stages.MissionEndPoint = stageTrigger("MissionEndPoint", root, kGarageDrop, {12, 4, 8}, kSouth, kPlayerCarTag, stages,
                                          &M::GarageTriggerPoint);
    stages.MissionTimeLinePoint = place("MissionTimeLinePoint", root, kEndScenePoint, kSouth, false);
    stages.MissionEndTimeLine = cutScene("MissionEndTimeLine", root, kEndScenePoint + glm::vec3(-10, 4, 6), kEndScenePoint);
    // The garage stands beside the road, so the car the end scene pushes on rolls past its wall.
    solid("Garage", root, {12, 2.5f, 16}, {10, 5, 12});
    GameObject& after = place("AfterTimeLineObject", root, kEndScenePoint, 0.0f, false);
    place("RepairedJeep", after, {9, 0, -4}, 270.0f);
    GameObject& endCamera = cutScene("EndSceneCamera", after, {-9, 4, 4}, kEndScenePoint, true);
    stages.AfterTimeLineObject = after;
    stages.EndSceneCamera = endCamera;

    stages.ArrowsFirstHalf = place("ArrowsFirstHalf", root, {-10, 0.1f, 60});
    stages.ArrowsSecondHalf = place("ArrowsSecondHalf", root, {0, 0.1f, 42}, 0.0f, false);
}

}  // namespace content
