/*
 * Takes the player from arriving by horse or car to setting off on the mission horse. The first
 * tagged arrival hands this object to the hub, holds the arriving body still, presses the matching
 * get-off button and schedules ActiveObjectsAfterDisMounting. That step turns on the mark and the
 * objective, and ActiveHillArea later swaps them for the hill point.
 */
#include "game/story/mission_4_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "packages/analytics/analytics.h"

void Mission_4_Trigger::ActiveHillArea() {
    setActive(MissionHorseSitPoint, false);
    GameManager* hub = GameManager::_instance.get();
    if (hub) {
        // Off and on again, so that an indicator already showing is enabled afresh for the new
        // target.
        setActive(hub->Indicator, false);
        setActive(hub->Indicator, true);
    }
    // The hill point goes on before notifyIndicator, so it is already active when the hub is told
    // of the change.
    setActive(HillAreaPoint, true);
    if (hub) {
        hub->notifyIndicator();
        setActive(hub->objectivePanel, true);
        setActive(hub->ObjTextParent, true);
        if (hub->ObjText) hub->ObjText->text = HillAreaText;
    }
    setActive(HorsePositonCollidersGoingUp, true);
    // Ridden into the area itself, the mission horse was held still there; it carries the ride.
    if (HorseRigidBody) HorseRigidBody->isKinematic = false;
    IsHorseActiveMission = false;
    pkg::analytics::Analytics::logEvent("2ndHourseSit");
}

namespace {

constexpr float kShowMissionHorse = 4.0f;  // s after arriving, once the player is on foot

// The horse's or the car's body, which holds still while the player gets off.
void holdStill(engine::Collider& arriving) {
    if (auto* body = arriving.gameObject().getComponentInParent<engine::RigidBody>()) body->isKinematic = true;
}

void pressButton(const engine::Ref<engine::GameObject>& object) {
    if (auto* button = object ? object->getComponent<engine::Button>() : nullptr) button->onClick.invoke();
}

}  // namespace

void Mission_4_Trigger::onTriggerEnter(engine::Collider& other) {
    // One horse or car can bring several colliders; after the first that counts, the rest stop
    // here and the objective is scheduled once.
    if (once) return;
    GameManager* hub = GameManager::_instance.get();
    const engine::GameObject& arriving = other.gameObject();
    if (arriving.compareTag(TagHorse)) {
        if (hub) {
            hub->StoryModeMission4HorseArea = this;
            if (hub->HorseDisMount) hub->HorseDisMount->onClick.invoke();
        }
        holdStill(other);
    } else if (arriving.compareTag(TagJeep)) {
        if (hub) {
            hub->StoryModeMission4HorseArea = this;
            // A car that rolls in with nobody in it has nobody to get out.
            if (hub->EnterScript && hub->EnterScript->driving) pressButton(hub->ExitButton);
        }
        holdStill(other);
        if (hub) hub->isInHorseHouseTrigger = false;
    } else {
        return;
    }
    if (hub) setActive(hub->Indicator, false);
    gameObject().setActive(false);
    // The object is already switched off here, so the second step depends on a delayed call still
    // reaching an inactive object.
    invoke(&Mission_4_Trigger::ActiveObjectsAfterDisMounting, kShowMissionHorse);
    once = true;
    pkg::analytics::Analytics::logEvent("Reached_HeavenHill");
}

void Mission_4_Trigger::ActiveObjectsAfterDisMounting() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    setActive(hub->Indicator, true);
    setActive(MissionHorseSitPoint, true);
    hub->notifyIndicator();
    setActive(hub->objectivePanel, true);
    setActive(hub->ObjTextParent, true);
    if (hub->ObjText) hub->ObjText->text = ObjectiveText;
    hub->DeactiveObjectiveTextInvoke();
}
