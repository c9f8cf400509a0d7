#pragma once
// Story mission 4's area trigger at the foot of the hill: it holds the mission horse, the rider
// and the points of the ride. The first horse or car to enter it puts the player on foot and,
// 4 s later, shows the way to the mission horse; it registers as
// GameManager::StoryModeMission4HorseArea then. Mounting the mission horse starts the ride to the
// hill point (ActiveHillArea, called by the horse lesson's mount step).

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace engine {
class Animator;
class Collider;
class RigidBody;
}  // namespace engine

class Mission_4_Trigger : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    std::string TagHorse;  // the horse's colliders: arriving on horseback
    std::string TagJeep;   // the car's colliders: arriving by car
    std::string ObjectiveText;  // shown as stored
    std::string HillAreaText;   // shown as stored on mounting the mission horse
    std::string FinshAreaText;  // shown as stored when the rider has joined
    Object MissionHorseSitPoint;  // marks the mission horse
    Object HillAreaPoint;

private:
    bool once = false;

public:
    bool IsHorseActiveMission = false;  // the player is at the mission horse
    engine::Ref<engine::Animator> WomenAnim;
    engine::Ref<engine::RigidBody> HorseRigidBody;  // the mission horse
    Object MissionFinshPoint;
    bool CharacterAnimStart = false;
    Object WomenHorse;
    Object WomenIdleStanding;
    Object HorsePositonCollidersGoingUp;
    Object HorsePositionCollidersGoingDown;
    Object Arrows;

    // Bound to the mission horse's mounting area.
    void EnterInTrigger() { IsHorseActiveMission = true; }
    void ExitInTrigger() { IsHorseActiveMission = false; }
    // The mission horse has been mounted: the way to the hill point.
    void ActiveHillArea();
    // 4 s after arriving: the objective and the mark over the mission horse.
    void ActiveObjectsAfterDisMounting();

    // Arriving: the first collider tagged TagHorse or TagJeep counts; any other is ignored.
    void onTriggerEnter(engine::Collider& other) override;
};
