#include "game/hub/wind_mil_rotation.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/hub/game_manager.h"

void WindMilRotation::start() {
    // Without a hub the windmill still turns; nothing reads the holder then.
    if (GameManager* hub = GameManager::_instance.get()) hub->TerrainObjRef = this;
}

void WindMilRotation::fixedUpdate() { transform().rotate(rotation * speed * Time::fixedDeltaTime()); }
