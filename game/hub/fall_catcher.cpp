#include "game/hub/fall_catcher.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/hub/game_manager.h"
#include "packages/character/locomotion.h"
#include "packages/character/third_person_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A pose this far below the ground still counts as standing on it: tyres and hooves sink into
// the surface a little, and an origin between the wheels lies under a crest.
constexpr float kSinksUpTo = 0.5f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string where(glm::vec3 p) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buffer;
}

}  // namespace

void FallCatcher::start() {
    if (!ground) ground = getComponent<engine::TerrainCollider>();
    if (!ground) {
        Debug::LogWarning("FallCatcher on '" + gameObject().name + "' has no ground to keep anything on; nothing is caught");
    }
}

void FallCatcher::update() {
    if (!ground) return;
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    watch(watched_[0], hub->_selectedCar.get());
    watch(watched_[1], hub->Character ? &hub->Character->gameObject() : nullptr);
    watch(watched_[2], hub->Horse.get());
}

void FallCatcher::watch(Watched& slot, engine::GameObject* object) {
    if (slot.object != object) slot = Watched{object};
    if (!object || !object->activeInHierarchy()) return;
    const engine::RigidBody* body = object->getComponent<engine::RigidBody>();
    if (!body || !body->isActiveAndEnabled() || body->isKinematic) return;
    const glm::vec3 at = object->transform().position();
    const std::optional<float> below = groundBelow(at);
    if (!below) return;
    if (!finite(at) || at.y < *below - catchDepth) {
        putBack(slot, *object, at);
        return;
    }
    // Only a pose over the ground itself is safe: off its edge, the edge's height is a guess.
    if (const std::optional<float> under = ground->heightAt(at.x, at.z);
        under && at.y >= *under - kSinksUpTo && at.y <= *under + safeHeight) {
        slot.hasSpot = true;
        slot.position = at;
        slot.yaw = pkg::character::yawOf(object->transform().rotation());
    }
}

glm::vec3 FallCatcher::ontoGround(glm::vec3 at) const {
    const engine::TerrainCollider& t = *ground;
    const glm::vec3 corner = t.transform().position() + t.origin;
    const glm::vec2 far = glm::vec2(corner.x, corner.z) +
                          t.cellSize * glm::vec2(static_cast<float>(std::max(t.columns - 1, 0)), static_cast<float>(std::max(t.rows - 1, 0)));
    at.x = std::isfinite(at.x) ? std::clamp(at.x, corner.x, far.x) : corner.x;
    at.z = std::isfinite(at.z) ? std::clamp(at.z, corner.z, far.y) : corner.z;
    return at;
}

std::optional<float> FallCatcher::groundBelow(glm::vec3 at) const {
    const glm::vec3 on = ontoGround(at);
    return ground->heightAt(on.x, on.z);
}

void FallCatcher::putBack(Watched& slot, engine::GameObject& object, glm::vec3 at) {
    glm::vec3 to = slot.position;
    float yaw = slot.yaw;
    if (!slot.hasSpot) {
        // Never safe yet: straight up onto the ground where it is, as it faces.
        to = at;
        yaw = pkg::character::yawOf(object.transform().rotation());
    }
    if (!std::isfinite(yaw)) yaw = 0.0f;
    to = ontoGround(to);
    if (const std::optional<float> below = ground->heightAt(to.x, to.z)) {
        to.y = std::isfinite(to.y) ? std::max(to.y, *below) : *below;
    }
    object.transform().setPositionAndRotation(to, pkg::character::yawRotation(yaw));
    if (auto* body = object.getComponent<engine::RigidBody>()) {
        // A body caught falling would otherwise carry its fall on from the spot.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    Debug::LogWarning(object.name + " fell through the ground at " + where(at) + "; put back on it at " + where(to));
}
