#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Story mission 1's stages on its template root: the mud pit, the winch's first hook target, the
// four-wheel stage, the stone-area fly-over, the rock and its pull point, the boarding and
// drop-off cut-scenes, the friend's house and the end scene.
void buildStoryMission1Stages(engine::GameObject& root);

}  // namespace content
