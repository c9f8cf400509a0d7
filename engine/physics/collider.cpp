/*
 * Enabling a collider adds it to the current runtime's physics world; disabling or destroying it
 * removes it through the stored world pointer. The owning body is looked up by walking the
 * hierarchy on every call, and terrain height is interpolated straight from the samples, with no
 * ray cast. Collision and hit accessors check that the object is still live before touching it.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::~Collider() {
    if (record_ && world_) world_->remove(*this);
}

void Collider::onEnable() { Runtime::current().physics().add(*this); }

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

RigidBody* Collider::attachedRigidbody() const {
    if (kind_ == ColliderKind::Terrain) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (RigidBody* body : t->gameObject().getComponents<RigidBody>()) {
            // A switched-off body is passed over, so the search goes on to its siblings and then
            // its ancestors.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

std::optional<float> TerrainCollider::heightAt(float x, float z) const {
    // Testing the counts first keeps negative values out of the size_t casts, and multiplying as
    // size_t avoids int overflow.
    if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) ||
        !(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        return std::nullopt;
    }
    const glm::vec3 corner = transform().position() + origin;
    const float gx = (x - corner.x) / cellSize, gz = (z - corner.z) / cellSize;
    // The far edges belong to the last cell; NaN fails both tests.
    if (!(gx >= 0.0f && gx <= static_cast<float>(columns - 1)) || !(gz >= 0.0f && gz <= static_cast<float>(rows - 1))) {
        return std::nullopt;
    }
    // With 3 columns, gx = 2 gives i = 1 and u = 1, so i + 1 stays in range.
    const int i = std::min(static_cast<int>(gx), columns - 2), j = std::min(static_cast<int>(gz), rows - 2);
    const float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
    auto at = [&](int di, int dj) { return heights[static_cast<std::size_t>(j + dj) * columns + (i + di)]; };
    // Corners 0, 1 (i + 1), 2 (j + 1) and 5 at u = v = 0.75 use the far triangle: 5 - 0.75 - 1 =
    // 3.25.
    const float h = u + v <= 1.0f ? at(0, 0) + u * (at(1, 0) - at(0, 0)) + v * (at(0, 1) - at(0, 0))
                                  : at(1, 1) + (1.0f - u) * (at(0, 1) - at(1, 1)) + (1.0f - v) * (at(1, 0) - at(1, 1));
    if (!std::isfinite(h)) return std::nullopt;
    return corner.y + h;
}

const std::string& Collision::tag() const {
    // Static because the function returns a reference that must outlive the call.
    static const std::string none;
    return isLive(gameObject) ? gameObject->tag : none;
}

Transform* Collision::transform() const { return isLive(gameObject) ? &gameObject->transform() : nullptr; }

Transform* RaycastHit::transform() const { return isLive(gameObject) ? &gameObject->transform() : nullptr; }

}  // namespace engine
