#include "content/car_visuals.h"

#include "content/scene_colours.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/mesh_shape.h"
#include "engine/media/renderer.h"
#include "game/menu/car_custom_ref.h"
#include "packages/vehicle/wheel_controller.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::MeshShapeKind;

// Each item of a part category in its own colour, so a choice in the garage shows.
struct PartLook {
    const char* category;
    glm::vec3 size;  // as fractions of the body's width, height, length
    std::array<glm::vec4, 3> colours;
};
// Both bumpers come in the same three: black, steel and sand.
constexpr glm::vec3 kBumperSize{1.02f, 0.16f, 0.06f};
constexpr std::array<glm::vec4, 3> kBumperColours{{{0.08f, 0.08f, 0.08f, 1.0f}, {0.62f, 0.63f, 0.66f, 1.0f}, {0.55f, 0.48f, 0.34f, 1.0f}}};
const PartLook kFrontBumper{"FrontBumper", kBumperSize, kBumperColours};
const PartLook kRearBumper{"RearBumper", kBumperSize, kBumperColours};
const PartLook kHood{"HoodStyle", {0.55f, 0.05f, 0.30f},
                     {{{0.05f, 0.05f, 0.05f, 1.0f}, {0.80f, 0.10f, 0.08f, 1.0f}, {0.90f, 0.90f, 0.90f, 1.0f}}}};
const PartLook kLight{"CarLight", {0.80f, 0.08f, 0.05f},
                      {{{1.00f, 0.95f, 0.70f, 1.0f}, {0.70f, 0.85f, 1.00f, 1.0f}, {1.00f, 0.65f, 0.15f, 1.0f}}}};
const PartLook kGrill{"Grill", {0.70f, 0.25f, 0.03f},
                      {{{0.85f, 0.86f, 0.88f, 1.0f}, {0.04f, 0.04f, 0.04f, 1.0f}, {0.35f, 0.30f, 0.25f, 1.0f}}}};

MeshShape& shape(GameObject& go, MeshShapeKind kind, glm::vec3 center, glm::vec3 size, int slot = 0) {
    auto& s = go.addComponent<MeshShape>();
    s.kind = kind;
    s.center = center;
    s.size = size;
    s.materialSlot = slot;
    return s;
}

void dressParts(const std::vector<engine::Ref<GameObject>>& parts, const PartLook& look, const std::string& car,
                glm::vec3 bodySize) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        GameObject* part = parts[i].get();
        if (!part) continue;
        auto& renderer = part->addComponent<engine::Renderer>();
        renderer.sharedMaterials = {sharedMaterial(car + "_" + look.category + std::to_string(i), look.colours[i % look.colours.size()])};
        shape(*part, MeshShapeKind::Box, glm::vec3(0.0f), look.size * bodySize);
    }
}

// The wheel's visible pose under its mount: down the spring, steered, rolled by how far it has
// turned. The roll is summed as it is drawn, so it costs nothing when nothing draws.
struct WheelPose {
    engine::Ref<pkg::vehicle::WheelController> wheel;
    double lastTime = -1.0;
    float roll = 0.0f;  // radians

    glm::mat4 at(bool rolls) {
        auto* w = wheel.get();
        if (!w) return glm::mat4(1.0f);
        glm::mat4 pose = glm::translate(glm::mat4(1.0f), {0.0f, -w->springLength(), 0.0f});
        // Positive steer is to the right: about +y in this engine's left-handed turns.
        pose = glm::rotate(pose, glm::radians(w->steerAngle()), {0.0f, 1.0f, 0.0f});
        if (rolls) {
            const double now = engine::Runtime::current().time().time();
            if (lastTime >= 0.0 && now > lastTime) roll += w->angularVelocity() * static_cast<float>(now - lastTime);
            lastTime = now;
            pose = glm::rotate(pose, roll, {1.0f, 0.0f, 0.0f});
        }
        // Cylinders stand along y; a wheel's axle is x.
        return glm::rotate(pose, glm::radians(90.0f), {0.0f, 0.0f, 1.0f});
    }
};

void dressWheel(pkg::vehicle::WheelController& wheel, CarCustomRef& custom) {
    const auto first = [](const auto& list) { return list.empty() ? nullptr : list.front(); };
    addWheelVisual(wheel, {first(custom.WheelMaterial), first(custom.RimMaterial), first(custom.CaliperMat)});
}

}  // namespace

void addWheelVisual(pkg::vehicle::WheelController& wheel, std::vector<std::shared_ptr<engine::Material>> materials) {
    GameObject& visual = GameObject::create("WheelVisual", &wheel.transform());
    const bool caliper = materials.size() > 2 && materials[2];
    visual.addComponent<engine::Renderer>().sharedMaterials = std::move(materials);
    auto pose = std::make_shared<WheelPose>();
    pose->wheel = wheel;
    const float d = 2.0f * wheel.radius, w = wheel.width;
    const auto rolling = [pose] { return pose->at(true); };
    // Along the cylinder's y, which the pose turns onto the axle.
    shape(visual, MeshShapeKind::Cylinder, glm::vec3(0.0f), {d, w, d}, 0).localPose = rolling;
    shape(visual, MeshShapeKind::Cylinder, glm::vec3(0.0f), {d * 0.6f, w + 0.02f, d * 0.6f}, 1).localPose = rolling;
    shape(visual, MeshShapeKind::Box, glm::vec3(0.0f), {d * 0.62f, w + 0.04f, d * 0.12f}, 1).localPose = rolling;
    if (!caliper) return;
    // The caliper steers with the wheel and does not roll; it sits inboard of the rim.
    const float inboard = wheel.transform().localPosition().x < 0.0f ? 1.0f : -1.0f;
    shape(visual, MeshShapeKind::Box, {0.0f, inboard * (w * 0.5f + 0.02f), d * 0.25f}, {d * 0.2f, 0.04f, d * 0.12f}, 2)
        .localPose = [pose] { return pose->at(false); };
}

void addCarVisuals(GameObject& root, CarCustomRef& custom, glm::vec3 bodySize, float floor) {
    // The body's box collider is drawn as the shell's parts instead (a shape of no size).
    MeshShape& body = shape(root, MeshShapeKind::Box, glm::vec3(0.0f), glm::vec3(0.0f));

    engine::Transform* shellTransform = root.transform().find("BodyShell");
    if (!shellTransform) {
        Debug::LogWarning("car '" + root.name + "' has no body shell; it is drawn as its box");
        body.size = bodySize;
        body.center = {0.0f, floor + bodySize.y * 0.5f, 0.0f};
    } else {
        GameObject& shell = shellTransform->gameObject();
        const float w = bodySize.x, h = bodySize.y, l = bodySize.z;
        // Narrower than the collider, so the tyres stand proud of the sides.
        shape(shell, MeshShapeKind::Box, {0.0f, floor + h * 0.3f, 0.0f}, {w * 0.88f, h * 0.6f, l}, 0);
        shape(shell, MeshShapeKind::Box, {0.0f, floor + h * 0.8f, -l * 0.1f}, {w * 0.8f, h * 0.4f, l * 0.5f}, 0);
        // The glass wraps the cabin's sides, front and back below its roof.
        shape(shell, MeshShapeKind::Box, {0.0f, floor + h * 0.78f, -l * 0.1f}, {w * 0.82f, h * 0.28f, l * 0.52f}, 1);
    }

    const std::string car = root.name;
    dressParts(custom.frontBumpers, kFrontBumper, car, bodySize);
    dressParts(custom.rearBumpers, kRearBumper, car, bodySize);
    dressParts(custom.hoodStyles, kHood, car, bodySize);
    dressParts(custom.carLights, kLight, car, bodySize);
    dressParts(custom.carGrillObject, kGrill, car, bodySize);
    for (auto* wheel : root.getComponentsInChildren<pkg::vehicle::WheelController>(true)) dressWheel(*wheel, custom);
}

}  // namespace content
