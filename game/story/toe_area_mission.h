#pragma once
// Story mission 2's stage script: towing the friend's jeep to the garage. It registers as
// GameManager::StoryMission2; the hub's ending of the mission uses its end cut-scene objects.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class ToeAreaMission : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> MissionEndTimeLine;  // the end cut-scene, on while it plays
    engine::Ref<engine::GameObject> AfterTimeLineObject;  // shown when the cut-scene ends
    engine::Ref<engine::GameObject> EndSceneCamera;       // carries the end scene's virtual camera
};
