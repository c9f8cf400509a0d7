/*
 * Creates child objects posed in their parent's space and fits objects with box triggers,
 * returning references so callers can add more components and listeners afterwards.
 */
#include "content/scene_kit.h"

#include "engine/physics/collider.h"
#include "game/hub/actions_trigger_and_collision.h"

namespace content {

engine::GameObject& place(const std::string& name, engine::GameObject& parent, glm::vec3 at, float yawDegrees, bool active) {
    engine::GameObject& go = engine::GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    // Comes last, so an object wanted hidden still gets its pose before it is off.
    go.setActive(active);
    return go;
}

ActionsTriggerAndCollision& addTrigger(engine::GameObject& go, glm::vec3 size, const char* tag) {
    auto& box = go.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    auto& events = go.addComponent<ActionsTriggerAndCollision>();
    events.TagToInteractTrigger = tag;
    return events;
}

}  // namespace content
