#pragma once
// The root of every story-mission template: spawn points, the opening objective, the reward and
// the friend's animation and props. The hub keeps it as GameManager::MissionsVarRef. Of its own it
// frees the horse once the player has enough experience, runs the story timer and shows the
// horse-lock notice.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace engine {
class Animator;
}

class HMissionManger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> carPos;            // where the hub creates the car
    engine::Ref<engine::GameObject> charPos;           // where the hub creates the character
    engine::Ref<engine::GameObject> HorsePos;          // empty: this mission has no horse
    engine::Ref<engine::GameObject> IndicatorAtCarIn;  // guidance target at the car
    engine::Ref<engine::GameObject> Passnger;          // the friend seated in the car after the rock pull
    engine::Ref<engine::GameObject> AiMobilePhone;     // the friend's phone during the call
    engine::Ref<engine::GameObject> CarPartcile;       // highlight on the car to enter
    std::string ObjectiveAtStart;                      // shown upper-cased
    // Editor data for this template only; no other component reads them.
    engine::Ref<engine::GameObject> HorseLock1, HorseLock2;
    engine::Ref<engine::Animator> CharAnim;  // the friend's animation
    int MissionReward = 0;                   // coins before the time bonus

    // Bound to the template's own events by scene data.
    void HorsePopUP();
    void HorsePopDown();

    void onEnable() override;
    void fixedUpdate() override;

private:
    float time = 0.0f;  // elapsed mission time, s
};
