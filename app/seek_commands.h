#pragma once
// Play commands that go where the game's guidance points, through the on-screen controls a thumb
// would use:
//
//   walk-to-target SECONDS   the joystick, camera-relative, along the navigation mesh
//   ride-to-target SECONDS   the same stick while the character sits on a horse
//   drive-to-target SECONDS  the race, brake and steering buttons while seated in the car
//
// The target is the one the off-screen indicator shows (the nearest, when it shows several). A
// command ends when the game stops showing that target (its trigger fired), when the player is
// at it, or after SECONDS of game time, which is a failure: "did not reach". Every finger it
// put down is lifted before it returns.

#include <glm/glm.hpp>

class GameManager;

namespace engine {
class GameObject;
}

namespace app {

class PlaySession;

// The nearest target to `from` that the off-screen indicator shows; null while it is off or shows
// none.
const engine::GameObject* guidanceTarget(const GameManager& hub, glm::vec3 from);

void addSeekCommands(PlaySession& play);

}  // namespace app
