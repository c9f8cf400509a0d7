#pragma once
// Small builders for the editor's scene data: an object placed under a parent, and the trigger
// a mission stage listens to.

#include "engine/core/game_object.h"

#include <glm/glm.hpp>

#include <string>

class ActionsTriggerAndCollision;

namespace content {

// An object at `at` in its parent's space, turned `yawDegrees` about the vertical.
engine::GameObject& place(const std::string& name, engine::GameObject& parent, glm::vec3 at, float yawDegrees = 0.0f,
                          bool active = true);

// A box trigger of `size` (its own axes) on `go` whose events fire for objects tagged `tag`.
ActionsTriggerAndCollision& addTrigger(engine::GameObject& go, glm::vec3 size, const char* tag);

}  // namespace content
