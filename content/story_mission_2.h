#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Story mission 2's stages on its template root: towing the friend's jeep from below the fallen bridge to the garage.
void buildStoryMission2Stages(engine::GameObject& root);

}  // namespace content
