// Before and after Bullet's step: what changed in the scene goes in, poses come out.

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

btTransform PhysicsWorld::Impl::bodyWorldFromTransform(const BodyRecord& b) const {
    const Transform& t = b.body->transform();
    return btTransform(toBt(t.rotation()), toBt(t.position())) * b.frameInObject;
}

void PhysicsWorld::Impl::placeBodyTriggers(BodyRecord& b) {
    if (b.triggers.empty()) return;
    const btTransform& bodyWorld = b.rb->getWorldTransform();
    for (ColliderRecord* t : b.triggers) {
        t->object->setWorldTransform(bodyWorld * t->inBody);
        if (t->inWorld) world.updateSingleAabb(t->object.get());
    }
}

bool PhysicsWorld::Impl::followMovedTransform(BodyRecord& b) {
    const Transform& t = b.body->transform();
    if (t.localPosition() == b.writtenPosition && t.localRotation() == b.writtenRotation && t.parent() == b.writtenParent) {
        return false;
    }
    // Moved by code since the last step: teleport, keeping the velocity.
    ++b.body->movesByCode_;
    btRigidBody& rb = *b.rb;
    const btTransform pose = bodyWorldFromTransform(b);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.activate(true);
    if (b.inWorld) world.updateSingleAabb(&rb);
    b.writtenPosition = t.localPosition();
    b.writtenRotation = t.localRotation();
    b.writtenParent = t.parent();
    placeBodyTriggers(b);
    return true;
}

void PhysicsWorld::Impl::syncForStep(float dt) {
    lastStep = dt;

    // Destroyed components leave now, not at the end of the frame when their onDisable runs.
    for (std::size_t i = colliders.size(); i-- > 0;) {
        if (!colliders[i]->collider->alive()) removeCollider(*colliders[i]);
    }
    for (std::size_t i = bodies.size(); i-- > 0;) {
        if (!bodies[i]->body->alive()) removeBody(*bodies[i]);
    }

    // Reparenting may hand a collider to another body.
    if (!bodies.empty() || ownershipDirty) resolveOwners();

    // Edited shapes. A changed trigger flag makes it a new participant: its pairs start afresh.
    for (auto& r : colliders) {
        if (!r->built) continue;
        ShapeKey key = keyOf(*r->collider);
        if (key == r->key) continue;
        const bool triggerChanged = key.trigger != r->trigger;
        unplace(*r);
        buildShape(*r, key);
        if (triggerChanged) {
            byId.erase(r->id);
            r->id = nextId++;
            byId.emplace(r->id, r.get());
        }
        place(*r);
    }

    prepareStructure();

    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord& b = *bodies[i];
        const Transform& bodyTransform = b.body->transform();
        // A collider moved within its body's hierarchy: the compound is rebuilt.
        bool moved = false;
        for (const auto* list : {&b.solids, &b.triggers}) {
            for (ColliderRecord* c : *list) {
                if (poseRelativeTo(c->collider->transform(), c->key.center, bodyTransform) != c->inBodyObject) {
                    moved = true;
                    break;
                }
            }
            if (moved) break;
        }
        if (moved) rebuildBody(b);
        applySettings(b, dt);

        btRigidBody& rb = *b.rb;
        if (b.kinematic) {
            // Bullet derives its velocity from the pose change, which is what pushes others.
            rb.setWorldTransform(bodyWorldFromTransform(b));
        } else {
            followMovedTransform(b);
        }
        if (!b.kinematic && b.constraints != 0) {
            // Velocities set directly are not filtered by Bullet's factors.
            rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
            rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
        }
        b.preStepVelocity = b.kinematic ? glm::vec3(0.0f) : toGlm(rb.getLinearVelocity());
        placeBodyTriggers(b);
    }

    // Static colliders moved by code (a turning windmill, a lifted barrier).
    for (auto& r : colliders) {
        if (!r->inWorld || r->owner) continue;
        const Transform& t = r->collider->transform();
        const bool terrain = r->collider->kind() == ColliderKind::Terrain;
        Pose now{t.position(), terrain ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : t.rotation()};
        if (now == r->placedAt) continue;
        wakeBodiesNear(*r->object);
        r->placedAt = now;
        btTransform pose;
        if (terrain) {
            const auto& field = static_cast<const TerrainCollider&>(*r->collider);
            pose = btTransform(btQuaternion::getIdentity(), toBt(now.position + field.origin + r->terrainOffset));
        } else {
            pose = btTransform(toBt(now.rotation), toBt(t.transformPoint(r->key.center)));
        }
        r->object->setWorldTransform(pose);
        world.updateSingleAabb(r->object.get());
        wakeBodiesNear(*r->object);
    }
}

void PhysicsWorld::Impl::writeBack() {
    using C = RigidbodyConstraints;
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld || b.kinematic || !b.rb->isActive()) continue;
        btRigidBody& rb = *b.rb;
        if (b.constraints != 0) {
            rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
            rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
        }
        const btTransform objectWorld = rb.getWorldTransform() * b.frameInObject.inverse();
        Transform& t = b.body->transform();
        glm::vec3 position = toGlm(objectWorld.getOrigin());
        const int m = b.constraints;
        // Frozen axes keep the transform's own value, so they hold to the last bit.
        if (m & C::FreezePosition) {
            const glm::vec3 current = t.position();
            if (m & C::FreezePositionX) position.x = current.x;
            if (m & C::FreezePositionY) position.y = current.y;
            if (m & C::FreezePositionZ) position.z = current.z;
        }
        t.setPosition(position);
        if ((m & C::FreezeRotation) != C::FreezeRotation) t.setRotation(toGlm(objectWorld.getRotation()));
        b.writtenPosition = t.localPosition();
        b.writtenRotation = t.localRotation();
        b.writtenParent = t.parent();
        placeBodyTriggers(b);
    }
}

}  // namespace engine
