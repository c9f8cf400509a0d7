/*
 * Carries story mission 4 from the hill stop to the result panel, using the hub and the
 * Mission_4_Trigger it holds. ActiveCharacterOnHorse blacks the screen, and ActiveObjects then
 * sets up the ride down and starts a loop that matches the woman's animation to the horse's speed.
 * EndScene leads through MissionFinish and its end scene to DeactiveMissionTimeLine. Apart from
 * this chain, SavePos and RespwanHorse store and restore the horse's pose.
 */
#include "game/story/mission_4_horse.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "game/story/mission_4_trigger.h"
#include "packages/analytics/analytics.h"

using engine::GameObject;

namespace {

constexpr float kRiderJoins = 3.0f;   // s of black at the hill point
constexpr float kFinishFade = 2.6f;   // s of black at the finish point
// Follows the finish fade, so the result panel appears 2.6 + 5.5 = 8.1 s after EndScene.
constexpr float kEndSceneTime = 5.5f;

// A non-null result also proves that the hub exists, which is why callers that have checked the
// area use the hub without a test.
Mission_4_Trigger* area(GameManager* hub) { return hub ? hub->StoryModeMission4HorseArea.get() : nullptr; }

// A horse returned from here means HorseRigidBody is set; RespwanHorse relies on that when it
// resets the velocity.
GameObject* missionHorse(const Mission_4_Trigger& area) {
    return area.HorseRigidBody ? &area.HorseRigidBody->gameObject() : nullptr;
}

// The point's x and z at the horse's own height, turned as the point is.
void placeHorse(const Mission_4_Trigger& area, const engine::Ref<GameObject>& point) {
    GameObject* horse = missionHorse(area);
    if (!horse || !point) {
        Debug::LogWarning("story mission 4: no mission horse or point to put it at; the horse stays where it is");
        return;
    }
    engine::Transform& t = horse->transform();
    const glm::vec3 at = point->transform().position();
    // A point at (40, 12, 7) and a horse at height 9.5 give (40, 9.5, 7), so the point's own
    // height has no effect.
    t.setPositionAndRotation({at.x, t.position().y, at.z}, point->transform().rotation());
}

}  // namespace

void Mission_4_Horse::ActiveCharacterOnHorse() {
    GameManager* hub = GameManager::_instance.get();
    Mission_4_Trigger* hill = area(hub);
    if (!hill) return;
    setActive(hub->FadeInPanel, true);
    setActive(hub->Indicator, false);
    setActive(hub->objectivePanel, false);
    hub->setCharacterCanvasEnabled(false);
    setActive(hill->HillAreaPoint, false);
    invoke(&Mission_4_Horse::ActiveObjects, kRiderJoins);
}

void Mission_4_Horse::ActiveObjects() {
    GameManager* hub = GameManager::_instance.get();
    Mission_4_Trigger* hill = area(hub);
    if (!hill) return;
    // The point was switched off when the black began, but its transform can still be read.
    // MissionFinish uses the finish point in the same way.
    placeHorse(*hill, hill->HillAreaPoint);
    setActive(hub->Indicator, true);
    setActive(hill->MissionFinshPoint, true);
    hub->notifyIndicator();
    setActive(hub->objectivePanel, true);
    hub->setCharacterCanvasEnabled(true);
    setActive(hub->ObjTextParent, true);
    if (hub->ObjText) hub->ObjText->text = hill->FinshAreaText;
    setActive(hill->WomenHorse, true);
    setActive(hill->WomenIdleStanding, false);
    // Must be set before the sequence below starts, since the loop ends at its first check when
    // this is false.
    hill->CharacterAnimStart = true;
    // Lifted after the horse is moved and the standing woman is exchanged for the riding one, so
    // neither change is seen.
    setActive(hub->FadeInPanel, false);
    if (hub->HorseDisMount) hub->HorseDisMount->gameObject().setActive(false);  // she rides along to the end
    setActive(hill->HorsePositonCollidersGoingUp, false);
    setActive(hill->HorsePositionCollidersGoingDown, true);
    setActive(hill->Arrows, false);
    pkg::analytics::Analytics::logEvent("Girl_HorseActive");
    startSequence(IsWomenRidingHorse());
}

// Checks ten times a second and looks the area up on each pass, so it ends by itself once the area
// is gone or CharacterAnimStart is cleared.
engine::Sequence Mission_4_Horse::IsWomenRidingHorse() {
    while (true) {
        Mission_4_Trigger* hill = area(GameManager::_instance.get());
        if (!hill || !hill->CharacterAnimStart) {
            co_await engine::nextFrame();
            co_return;
        }
        // The length takes in vertical speed too, so a falling horse can count as moving. Without
        // a body the speed reads as 0.
        const float speed = hill->HorseRigidBody ? glm::length(hill->HorseRigidBody->velocity()) : 0.0f;
        if (engine::Animator* rider = hill->WomenAnim.get()) {
            if (speed > kMovingSpeed) {
                rider->setBool("IsHorseMoving", true);
            } else {
                // "IsHorseIdle" stays set from here on: the animation states leave it by
                // "IsHorseMoving" alone.
                rider->setBool("IsHorseIdle", true);
                rider->setBool("IsHorseMoving", false);
            }
        }
        co_await engine::wait(0.1f);
    }
}

void Mission_4_Horse::EndScene() {
    GameManager* hub = GameManager::_instance.get();
    Mission_4_Trigger* hill = area(hub);
    if (!hill) return;
    setActive(hub->FadeInPanel, true);
    setActive(hub->Indicator, false);
    setActive(hub->objectivePanel, false);
    setActive(hill->MissionFinshPoint, false);
    invoke(&Mission_4_Horse::MissionFinish, kFinishFade);
}

void Mission_4_Horse::MissionFinish() {
    GameManager* hub = GameManager::_instance.get();
    Mission_4_Trigger* hill = area(hub);
    // Only the hub is required here. Without the area the horse steps are skipped, but the end
    // scene and result panel still follow.
    if (!hub) return;
    setActive(hub->ThirdPersonCamera, false);
    if (hill) placeHorse(*hill, hill->MissionFinshPoint);
    hub->setCharacterCanvasEnabled(false);
    if (hill) setActive(hill->WomenHorse, false);
    setActive(hub->FadeInPanel, false);
    setActive(MissionEndScene, true);
    invoke(&Mission_4_Horse::DeactiveMissionTimeLine, kEndSceneTime);
}

void Mission_4_Horse::DeactiveMissionTimeLine() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    setActive(hub->PasueButton, false);
    setActive(hub->ThirdPersonCamera, true);
    setActive(MissionEndScene, false);
    setActive(hub->MissionCompleted_Panel, true);
    pkg::analytics::Analytics::logEvent("Mission_4_Cmplt");
}

void Mission_4_Horse::SavePos() {
    Mission_4_Trigger* hill = area(GameManager::_instance.get());
    GameObject* horse = hill ? missionHorse(*hill) : nullptr;
    if (!horse) return;
    Pos = horse->transform().position();
    Rot = horse->transform().rotation();
    // Set only after a pose has been stored. A later save replaces the pose, while a call without
    // a horse keeps the earlier one.
    IsPositionSave = true;
}

void Mission_4_Horse::RespwanHorse() {
    Mission_4_Trigger* hill = area(GameManager::_instance.get());
    GameObject* horse = hill ? missionHorse(*hill) : nullptr;
    // Before the first save there is no pose to return to, so the horse stays put. The flag is not
    // cleared, and one save serves repeated respawns.
    if (!horse || !IsPositionSave) return;
    horse->transform().setPositionAndRotation(Pos, Rot);
    // A horse caught falling would otherwise carry its fall on from the saved spot.
    hill->HorseRigidBody->setVelocity(glm::vec3(0.0f));
}
