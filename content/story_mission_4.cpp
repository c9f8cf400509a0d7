// Story mission 4 runs south-west from the start: east across the flat to the foot of the hill
// (by car or on the scene's horse), on foot to the mission's own horse, up to the hill top (the
// high ground of the map, 9 m), where the woman rider joins, and back down its north-east side
// to the finish on the flat near the crossroads.
#include "content/story_mission_4.h"

#include "content/cars.h"
#include "content/scene_kit.h"
#include "content/templates.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/story/mission_4_horse.h"
#include "game/story/mission_4_trigger.h"
#include "packages/horse/animal.h"

#include <span>
#include <string>

namespace content {

namespace {

using engine::GameObject;
using Stage = void (Mission_4_Horse::*)();

// Stage poses (world, the template sits at the origin), each on the ground there.
constexpr glm::vec3 kHillFoot{-36, 1, -92};        // the area trigger, east of the car's spawn
constexpr glm::vec3 kMissionHorse{-24, 0, -100};  // clear of the hills' first rise, so it stands still
constexpr float kTowardsTheHill = 213.0f;          // yaw from the mission horse to the hill top
constexpr glm::vec3 kHillTop{-62, 10, -158};       // 1 m over the ground's highest point
constexpr glm::vec3 kWomanWaiting{-57, 8.6f, -154};
// The horse is put at the finish at its own height after 2.6 s of black, in which it may gallop on
// some 45 m: the ground is flat that far around, so that height is the ground's there too.
constexpr glm::vec3 kFinish{-14, 1, -56};
constexpr float kDownTheHill = 25.0f;  // yaw from the hill top to the finish
// The way up and the way down, where the mission horse's pose is saved as it passes.
constexpr glm::vec3 kWayUp[] = {{-36, 1.5f, -120}, {-44, 3, -132}, {-52, 7, -144}};
constexpr glm::vec3 kWayDown[] = {{-52, 6.5f, -138}, {-43, 1.5f, -117}, {-31, 1.5f, -92}};
constexpr glm::vec3 kArrows[] = {{-56, 0.1f, -92}, {-46, 0.1f, -92}, {-36, 0.5f, -122}, {-46, 3, -136}, {-56, 8, -150}};

// A hidden trigger for the mission horse (its colliders are tagged "Animal") that runs `stage`.
GameObject& horseTrigger(const char* name, GameObject& parent, glm::vec3 at, glm::vec3 size, float yawDegrees,
                         Mission_4_Horse& stages, Stage stage, bool active = false) {
    GameObject& go = place(name, parent, at, yawDegrees, active);
    addTrigger(go, size, pkg::horse::kAnimalTag).customTriggerEnter.add(stages, stage);
    return go;
}

// Pose-saving triggers along a way, and under it a catcher that puts a horse that fell through
// the ground back at the last saved pose.
GameObject& wayColliders(const char* name, GameObject& root, std::span<const glm::vec3> way, Mission_4_Horse& stages) {
    GameObject& colliders = place(name, root, glm::vec3(0.0f), 0.0f, false);
    int n = 0;
    for (const glm::vec3& at : way) {
        horseTrigger(("SavePos" + std::to_string(++n)).c_str(), colliders, at, {14, 6, 4}, 0.0f, stages,
                     &Mission_4_Horse::SavePos, true);
    }
    horseTrigger("FallCatcher", colliders, {-40, -20, -130}, {160, 4, 200}, 0.0f, stages, &Mission_4_Horse::RespwanHorse, true);
    return colliders;
}

std::shared_ptr<engine::AnimatorController> riderAnimations() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"IsHorseIdle"}, {"IsHorseMoving"}};
    controller->layers = {{"Base Layer", 1.0f, false}};
    return controller;
}

}  // namespace

void buildStoryMission4Stages(GameObject& root) {
    auto& later = place("Mission_4_Horse", root, glm::vec3(0.0f)).addComponent<Mission_4_Horse>();

    GameObject& foot = place("HillArea", root, kHillFoot);
    auto& box = foot.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 6, 20};  // x along the way east, z across it
    markTarget(foot);
    auto& area = foot.addComponent<Mission_4_Trigger>();
    area.TagHorse = pkg::horse::kAnimalTag;
    area.TagJeep = kPlayerCarTag;
    area.ObjectiveText = "Walk to the horse and mount it";
    area.HillAreaText = "Ride up to the hill top";
    area.FinshAreaText = "Ride down to the finish";

    // The mission's own horse, waiting beyond the foot of the hill, turned towards the top.
    GameObject& horse = place("MissionHorse", root, kMissionHorse, kTowardsTheHill);
    buildHorseTemplate(horse);
    area.HorseRigidBody = horse.getComponent<engine::RigidBody>();
    GameObject& mark = place("MissionHorseSitPoint", horse, {0, 2.8f, 0}, 0.0f, false);
    markTarget(mark);
    area.MissionHorseSitPoint = mark;
    // Beside the horse: the player is at it (and the mount is the mission's).
    auto& beside = addTrigger(place("MissionHorseArea", horse, {0, 1, 0}), {6, 3, 6}, "Player");
    beside.customTriggerEnter.add(area, &Mission_4_Trigger::EnterInTrigger);
    beside.customTriggerExit.add(area, &Mission_4_Trigger::ExitInTrigger);
    GameObject& woman = place("WomenHorse", horse, {0, 1.6f, -0.7f}, 0.0f, false);
    area.WomenAnim = woman.addComponent<engine::Animator>(riderAnimations());
    area.WomenHorse = woman;
    area.WomenIdleStanding = place("WomenIdleStanding", root, kWomanWaiting, 40.0f);

    GameObject& top = horseTrigger("HillAreaPoint", root, kHillTop, {14, 8, 14}, kDownTheHill, later, &Mission_4_Horse::ActiveCharacterOnHorse);
    markTarget(top);
    area.HillAreaPoint = top;
    GameObject& finish = horseTrigger("MissionFinshPoint", root, kFinish, {16, 6, 10}, kDownTheHill, later, &Mission_4_Horse::EndScene);
    markTarget(finish);
    area.MissionFinshPoint = finish;
    area.HorsePositonCollidersGoingUp = wayColliders("HorsePositonCollidersGoingUp", root, kWayUp, later);
    area.HorsePositionCollidersGoingDown = wayColliders("HorsePositionCollidersGoingDown", root, kWayDown, later);

    GameObject& arrows = place("Arrows", root, glm::vec3(0.0f));
    int n = 0;
    for (const glm::vec3& at : kArrows) place("Arrow" + std::to_string(++n), arrows, at);
    area.Arrows = arrows;

    later.MissionEndScene = cutScene("MissionEndScene", root, kFinish + glm::vec3(10, 4, -12), kFinish);
}

}  // namespace content
