#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Story mission 3's stages on its template root: the horse-drawn buggy from the horse house to the town.
void buildStoryMission3Stages(engine::GameObject& root);

}  // namespace content
