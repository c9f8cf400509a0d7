#pragma once
// Story mission 4's later stages: the woman rider joining at the hill point, the finish and the
// end cut-scene, and the saved pose the mission horse is put back at. It reaches the mission
// horse, the rider and the points only through the area trigger the hub holds
// (GameManager::StoryModeMission4HorseArea), so before the arrival its stages do nothing.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Mission_4_Horse : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MissionEndScene;  // on for 5.5 s
    glm::vec3 Pos{0.0f};                              // the saved position of the mission horse
    glm::quat Rot{1.0f, 0.0f, 0.0f, 0.0f};            // and its rotation

private:
    bool IsPositionSave = false;

public:
    // Stage operations, bound to the template's triggers.
    void ActiveCharacterOnHorse();  // the hill point is reached
    void EndScene();                // the finish point is reached
    void SavePos();
    void RespwanHorse();  // back at the saved pose; nothing before the first SavePos

    // Delayed calls.
    void ActiveObjects();            // 3 s after the hill point: the rider has joined
    void MissionFinish();            // 2.6 s after the finish point
    void DeactiveMissionTimeLine();  // 5.5 s into the end cut-scene

    // The rider's animation follows the horse's speed, every 0.1 s for the rest of the scene.
    engine::Sequence IsWomenRidingHorse();

    // Above this speed (m/s) the rider shows the moving animation.
    static constexpr float kMovingSpeed = 6.0f;
};
