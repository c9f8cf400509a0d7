#include "content/story_mission_2.h"

#include "engine/core/game_object.h"

namespace content {

void buildStoryMission2Stages(engine::GameObject&) {}

}  // namespace content
