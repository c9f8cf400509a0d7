// Story mission 1 runs east from the start: into the mud pit beside the east road, winched out
// towards a post, four-wheel drive engaged, along the road to the stone area, the rock pulled off
// the road, and on to the friend's house further east.
#include "content/story_mission_1.h"

#include "content/cars.h"
#include "content/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/media/line_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text_mesh.h"
#include "game/control/winch.h"
#include "game/story/rock_pull_script.h"
#include "game/story/stone_area_mission.h"

namespace content {

namespace {

using engine::GameObject;

// Stage poses (world, the template sits at the origin); the car faces east (+x) at each, and each
// stage trigger's size runs x across the car's way, z along it.
constexpr glm::vec3 kMudPit{40, 1, 16};
constexpr glm::vec3 kHookPost{58, 1, 16};
constexpr glm::vec3 kStoneArea{100, 1, 0};
constexpr glm::vec3 kPullPoint{115, 1, 0};
constexpr glm::vec3 kRock{123, 0.6f, 0};
constexpr glm::vec3 kRockDelivered{123, 0.6f, 9};
constexpr glm::vec3 kFriendsHouse{160, 1, 0};
constexpr float kEast = 90.0f;
// A hint's letters, world units an em: read from the winch and the fly-over cameras 10-25 m off.
constexpr float kHintSize = 1.2f;

void hintText(GameObject& hint, const char* words) {
    auto& text = hint.addComponent<engine::TextMesh>();
    text.text = words;
    text.characterSize = kHintSize;
}

}  // namespace

void buildStoryMission1Stages(GameObject& root) {
    GameObject& stagesObject = place("StoneAreaMission", root, glm::vec3(0.0f));
    auto& stages = stagesObject.addComponent<StoneAreaMission>();

    stages.MudStuckCollider = stageTrigger("MudStuckCollider", root, kMudPit, {12, 4, 10}, kEast, kPlayerCarTag, stages,
                                           &StoneAreaMission::MudStuckFunc);
    // The winch's first target: a post on the tutorial layer, beyond the pit's east rim.
    GameObject& post = place("WinchObjFirstTime", root, kHookPost, 0.0f, false);
    post.setLayer(kWinchTutorialTargetLayer);
    post.addComponent<engine::BoxCollider>().size = {0.4f, 2.0f, 0.4f};
    stages.WinchObjFirstTime = post;
    GameObject& marker = place("HookAttachParticle", root, kHookPost + glm::vec3(0, 1.2f, 0), 0.0f, false);
    marker.addComponent<engine::ParticleSystem>();
    // Beside the marker's particles, over the post's top.
    GameObject& postHint = GameObject::create("HookAttachText", &marker.transform());
    postHint.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
    hintText(postHint, "TAP THE POST");
    stages.HookAttachParticle = marker;
    stages.FourWheelsCollider = stageTrigger("FourWheelsCollider", root, kHookPost + glm::vec3(-4, 0, 0), {12, 4, 12}, kEast,
                                             kPlayerCarTag, stages, &StoneAreaMission::ActiveDriveTypeButton);
    stages.FourWheelsColliderToStopCar = place("FourWheelsColliderToStopCar", root, {70, 1, 10}, kEast, false);
    stages.StopCarCollider = stageTrigger("StopCarCollider", root, {78, 1, 4}, {30, 4, 6}, kEast, kPlayerCarTag, stages,
                                          &StoneAreaMission::DisableStopCarcCollider);

    stages.StoneAreaShowCollider = stageTrigger("StoneAreaShowCollider", root, kStoneArea, {40, 4, 8}, kEast, kPlayerCarTag,
                                                stages, &StoneAreaMission::StoneArea);
    stages.StoneAreaViewTimeLine = cutScene("StoneAreaViewTimeLine", root, kRock + glm::vec3(-12, 9, -14), kRock);
    stages.StoneAreaPullCollider = stageTrigger("StoneAreaPullCollider", root, kPullPoint, {8, 4, 14}, kEast, kPlayerCarTag,
                                                stages, &StoneAreaMission::MoveStone);

    // The rock on the road, and the verge it has to be dragged to.
    GameObject& rock = place("Rock", root, kRock);
    auto& body = rock.addComponent<engine::RigidBody>();
    body.mass = 150.0f;
    rock.addComponent<engine::BoxCollider>().size = {1.2f, 1.2f, 1.2f};
    rock.addComponent<engine::LineRenderer>().setEnabled(false);
    auto& pull = rock.addComponent<RockPullScript>();
    pull.pullForce = 150000.0f;
    pull.PullPosition = place("RockPullPosition", root, kRockDelivered);
    GameObject& hint = place("StonePullText", root, kRock + glm::vec3(0, 2, 0), 0.0f, false);
    hintText(hint, "TAP THE ROCK");
    pull.StonePullText = hint;

    stages.StoneAreaPassengerSitTimeLine = cutScene("StoneAreaPassengerSitTimeLine", root, kPullPoint + glm::vec3(-6, 3, -7), kPullPoint);
    stages.PassengerDropPoint = stageTrigger("PassengerDropPoint", root, kFriendsHouse, {10, 4, 14}, kEast, kPlayerCarTag,
                                             stages, &StoneAreaMission::dropScene);
    stages.PassengerDropTimeLine = cutScene("PassengerDropTimeLine", root, kFriendsHouse + glm::vec3(-8, 3, 8), kFriendsHouse);
    // The friend's house: the hook may not take a building.
    GameObject& house = place("FriendsHouse", root, kFriendsHouse + glm::vec3(6, 2, 14));
    house.setLayer(Winch::kNoHookLayer);
    house.addComponent<engine::BoxCollider>().size = {10, 4, 8};
    GameObject& endScene = place("EndSceneObject", root, kFriendsHouse, 0.0f, false);
    stages.EndSceneObject = endScene;
    GameObject& endCamera = cutScene("EndSceneCamera", endScene, {12, 4, -10}, kFriendsHouse);
    endCamera.setActive(true);  // shown with the end scene
    stages.EndSceneCamera = endCamera;

    stages.ArrowsFirstHalf = place("ArrowsFirstHalf", root, {70, 0.1f, 0});
    stages.ArrowsSecondHalf = place("ArrowsSecondHalf", root, {140, 0.1f, 0}, 0.0f, false);
}

}  // namespace content
