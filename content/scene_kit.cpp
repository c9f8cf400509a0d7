/*
 * Scene objects are assembled here in layers: place() creates and poses an object, and the
 * trigger, cut-scene and wheel builders add components to what it returns. markedTrigger() joins
 * place(), addTrigger() and markTarget() on a single object. Builders return references to the
 * object or component they made, so the caller can go on to attach handlers or children. The towed
 * wheels are the one part with physics to work out, deriving mount height and damping from the
 * load.
 */
#include "content/scene_kit.h"

#include "content/scene_colours.h"

#include "content/car_visuals.h"
#include "engine/media/material.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "packages/indicator/target_marker.h"
#include "packages/vcam/camera_brain.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/wheel_controller.h"

#include <cmath>

namespace content {

engine::GameObject& place(const std::string& name, engine::GameObject& parent, glm::vec3 at, float yawDegrees, bool active) {
    engine::GameObject& go = engine::GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(at);
    go.transform().setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    go.setActive(active);
    return go;
}

// The box turns with its object: at a yaw of 90 degrees, a size of {12, 4, 10} covers 10 along the
// parent's x and 12 along its z.
ActionsTriggerAndCollision& addTrigger(engine::GameObject& go, glm::vec3 size, const char* tag) {
    auto& box = go.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    auto& events = go.addComponent<ActionsTriggerAndCollision>();
    events.TagToInteractTrigger = tag;
    return events;
}

pkg::indicator::TargetMarker& markTarget(engine::GameObject& go, const std::string& icon) {
    auto& marker = go.addComponent<pkg::indicator::TargetMarker>();
    marker.iconSprite = icon;
    marker.arrowSprite = icon + "_arrow";
    return marker;
}

ActionsTriggerAndCollision& markedTrigger(const std::string& name, engine::GameObject& parent, glm::vec3 at, glm::vec3 size,
                                          float yawDegrees, const char* tag, bool active) {
    engine::GameObject& go = place(name, parent, at, yawDegrees, active);
    ActionsTriggerAndCollision& events = addTrigger(go, size, tag);
    markTarget(go);
    return events;
}

engine::GameObject& cutScene(const std::string& name, engine::GameObject& parent, glm::vec3 at, glm::vec3 lookAt, bool active) {
    engine::GameObject& go = place(name, parent, at, 0.0f, active);
    go.tag = "MainCamera";
    go.addComponent<engine::Camera>();
    go.addComponent<pkg::vcam::CameraBrain>();
    auto& camera = go.addComponent<pkg::vcam::VirtualCamera>();
    camera.priority = 50;
    camera.body = pkg::vcam::BodyKind::Static;
    // Comes after place() because the direction is taken from the camera's position; it replaces
    // the zero yaw given there. `at` is in the parent's space, while `lookAt` is passed on
    // unconverted.
    go.transform().lookAt(lookAt);
    return go;
}

void addTowedWheels(engine::GameObject& body, const TowedWheels& w) {
    // Spring compression at rest under a quarter of the weight: 400 kg on 10000 N/m gives 981 N a
    // wheel and about 0.098 m. The stiffness must not be zero, and the result should stay below
    // springLength or the spring has no travel left.
    const float sag = w.mass * 9.81f / 4.0f / w.springStiffness;
    // Height at which the loaded springs leave the body's origin level with the ground.
    const float mount = w.radius + w.springLength - sag;
    // 0.35 of critical damping, 2 * sqrt(k * m), for a quarter of the mass: 10000 N/m and 400 kg
    // give 700 N s/m.
    const float damper = 2.0f * 0.35f * std::sqrt(w.springStiffness * w.mass / 4.0f);
    const struct {
        const char* name;
        float x, z;
        bool castor;
    } corners[] = {{"WheelFL", -w.halfTrack, w.halfBase, true}, {"WheelFR", w.halfTrack, w.halfBase, true},
                   {"WheelRL", -w.halfTrack, -w.halfBase, false}, {"WheelRR", w.halfTrack, -w.halfBase, false}};
    for (const auto& c : corners) {
        auto& wheel = place(c.name, body, {c.x, mount, c.z}).addComponent<pkg::vehicle::WheelController>();
        wheel.radius = w.radius;
        wheel.maxSpringLength = w.springLength;
        wheel.springStiffness = w.springStiffness;
        wheel.damperStiffness = damper;
        wheel.steered = c.castor;
        addWheelVisual(wheel, {colouredMaterial("Towed_Tyre"), colouredMaterial("Towed_Rim")});
    }
}

}  // namespace content
