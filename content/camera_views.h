#pragma once
// The gameplay scene's camera pieces: the look panel and the phone call's split-screen cameras.

namespace engine {
class GameObject;
}
class GameManager;

namespace content {

// Makes `lookArea` (a touch-catching element of the on-foot canvas) the look panel and puts the
// phone call's two follow cameras inside the hub's split-screen view. After the hub exists, so
// the panel registers with it as it is switched on.
void buildCameraViews(GameManager& hub, engine::GameObject& lookArea);

}  // namespace content
