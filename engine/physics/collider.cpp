/*
 * Puts colliders into the physics world and takes them out as they are enabled, disabled or
 * destroyed, and finds the body each one moves with.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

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
            // A switched-off body is passed over and the climb goes on, so a body further up can
            // take its place.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

const std::string& Collision::tag() const {
    // Gives the returned reference something that outlives the call.
    static const std::string none;
    return isLive(gameObject) ? gameObject->tag : none;
}

Transform* Collision::transform() const { return isLive(gameObject) ? &gameObject->transform() : nullptr; }

Transform* RaycastHit::transform() const { return isLive(gameObject) ? &gameObject->transform() : nullptr; }

}  // namespace engine
