#include "content/story_mission_4.h"

#include "engine/core/game_object.h"

namespace content {

void buildStoryMission4Stages(engine::GameObject&) {}

}  // namespace content
