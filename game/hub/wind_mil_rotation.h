#pragma once
// The terrain holder: turns the windmill it sits on every physics step and holds the terrain's
// objects that missions reach through GameManager::TerrainObjRef.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animator;
}

class WindMilRotation : public engine::Behaviour {
public:
    glm::vec3 rotation{0.0f};  // degrees per second per unit of speed, about the object's own axes
    float speed = 0.0f;
    engine::Ref<engine::GameObject> Bridge;                     // hidden by story mission 2
    engine::Ref<engine::Animator> HorseDoorAnim;                // the horse-house door
    std::vector<engine::Ref<engine::GameObject>> TrollyMissionHouses;  // hidden during trolley missions

    void start() override;
    void fixedUpdate() override;
};
