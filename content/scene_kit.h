#pragma once
// Small builders for the editor's scene data: an object placed under a parent, the trigger a
// mission stage listens to, and a cut-scene's camera.

#include "engine/core/game_object.h"
#include "game/hub/actions_trigger_and_collision.h"

#include <glm/glm.hpp>

#include <string>

namespace pkg::indicator {
class TargetMarker;
}

namespace content {

// An object at `at` in its parent's space, turned `yawDegrees` about the vertical.
engine::GameObject& place(const std::string& name, engine::GameObject& parent, glm::vec3 at, float yawDegrees = 0.0f,
                          bool active = true);

// A box trigger of `size` (its own axes) on `go` whose events fire for objects tagged `tag`.
ActionsTriggerAndCollision& addTrigger(engine::GameObject& go, glm::vec3 size, const char* tag);

// A stage trigger placed as place() does, carrying a target marker so the off-screen indicator
// points at it while it is on.
ActionsTriggerAndCollision& markedTrigger(const std::string& name, engine::GameObject& parent, glm::vec3 at, glm::vec3 size,
                                          float yawDegrees, const char* tag, bool active);

// Makes `go` a target of the off-screen indicator, drawn as the sprite `icon` over it while it
// is in view and as `icon` + "_arrow" at the screen's edge while it is not.
pkg::indicator::TargetMarker& markTarget(engine::GameObject& go, const std::string& icon = "objective");

// A marked stage trigger that runs `stage` when an object tagged `tag` enters it.
template <class Stages>
engine::GameObject& stageTrigger(const std::string& name, engine::GameObject& parent, glm::vec3 at, glm::vec3 size,
                                 float yawDegrees, const char* tag, Stages& stages, void (Stages::*stage)(),
                                 bool active = false) {
    ActionsTriggerAndCollision& events = markedTrigger(name, parent, at, size, yawDegrees, tag, active);
    events.customTriggerEnter.add(stages, stage);
    return events.gameObject();
}

// A cut-scene: its own camera, which shows the scene while its object is on (the player's camera
// is off meanwhile), held by a static virtual camera looking at `lookAt`.
engine::GameObject& cutScene(const std::string& name, engine::GameObject& parent, glm::vec3 at, glm::vec3 lookAt,
                             bool active = false);

// The four sprung wheels of a towed body (a trailer): each spring squeezed by a quarter of `mass`
// at rest and damped a little under critical; the front pair are castors, as a towed axle's
// free-turning wheels. Wheel centres sit `halfTrack` either side and `halfBase` fore and aft.
struct TowedWheels {
    float mass;             // kg the springs carry
    float radius;           // m
    float springLength;     // m of travel
    float springStiffness;  // N/m each wheel
    float halfTrack, halfBase;
};
void addTowedWheels(engine::GameObject& body, const TowedWheels& wheels);

}  // namespace content
