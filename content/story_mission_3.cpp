#include "content/story_mission_3.h"

#include "engine/core/game_object.h"

namespace content {

void buildStoryMission3Stages(engine::GameObject&) {}

}  // namespace content
