#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Story mission 4's stages on its template root: the ride to the hill with the woman rider.
void buildStoryMission4Stages(engine::GameObject& root);

}  // namespace content
