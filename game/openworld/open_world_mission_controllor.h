#pragma once
// The root component of every open-world mission template: the mission's countdown, reward and
// where the player's car is put. The rules that run the three mission kinds build on these.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

class OpenWorldMissionControllor : public engine::Behaviour {
public:
    std::string MissionObjective;
    float time = 0.0f;       // seconds left on the countdown; 1000 once the mission is complete
    float totalTime = 0.0f;  // seconds allowed
    engine::Ref<engine::GameObject> CarPositios;  // the player's car is put here (and back here after wood)
    int missionReward = 0;   // coins before the time bonus

    void onEnable() override;  // registers in the hub as OpenWordMissions
};
