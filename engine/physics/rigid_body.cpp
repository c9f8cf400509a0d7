/*
 * Passes a component's velocity, force and torque calls to its Bullet body while that body is in
 * the world, and keeps what it can of them in pending_ otherwise. Calls that change motion go
 * through simulated(), which first applies edited settings; readings go through current(), which
 * does not. Both end in inWorldAtTransform(), so a transform moved by code counts at once. Setters
 * and force calls refuse non-finite input and ignore a kinematic body, and the ones that reach
 * Bullet wake the body.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_internal.h"

#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

// Zeroes the components whose axis is frozen; rotation picks which three constraint bits are read.
// With FreezeRotationY set and rotation true, (1, 2, 3) becomes (1, 0, 3).
glm::vec3 keepFree(int constraints, glm::vec3 v, bool rotation) {
    using C = RigidbodyConstraints;
    const int x = rotation ? C::FreezeRotationX : C::FreezePositionX;
    const int y = rotation ? C::FreezeRotationY : C::FreezePositionY;
    const int z = rotation ? C::FreezeRotationZ : C::FreezePositionZ;
    if (constraints & x) v.x = 0.0f;
    if (constraints & y) v.y = 0.0f;
    if (constraints & z) v.z = 0.0f;
    return v;
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet keeps the inverse mass, and zero there means immovable. Returning 0 for that case makes a
// per-kilogram push come out as no force instead of an infinite one.
float massOf(const btRigidBody& rb) { return rb.getInvMass() > 0.0f ? 1.0f / rb.getInvMass() : 0.0f; }

// Inertia tensor times a world vector (an angular acceleration gives the torque that causes it).
btVector3 inertiaTimes(const btRigidBody& rb, const btVector3& v) {
    // The local inertia is a diagonal, valid only along the body's own axes. The transpose, which
    // is the inverse of a rotation, brings v into those axes, each component is scaled, and the
    // basis turns the result back.
    const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
    return basis * ((basis.transpose() * v) * rb.getLocalInertia());
}

}  // namespace

// record_ is tested first because a world that goes away before its bodies clears it but leaves
// world_ set. Removal reads gameObject(), so the object must still exist here.
RigidBody::~RigidBody() {
    if (record_ && world_) world_->remove(*this);
}

void RigidBody::onEnable() { Runtime::current().physics().add(*this); }

// Removal also resets pending_, so velocities and forces from before this call are lost, while
// those given afterwards wait for the next join.
void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

// Settings are plain fields that may have changed since the last step, so they are applied before
// the caller's force or velocity acts.
btRigidBody* RigidBody::simulated() const {
    if (!record_ || !record_->inWorld) return nullptr;
    world_->impl_->applySettings(*record_, world_->impl_->lastStep);
    return inWorldAtTransform();
}

const btRigidBody* RigidBody::current() const { return inWorldAtTransform(); }

btRigidBody* RigidBody::inWorldAtTransform() const {
    // A record exists from the moment the component is added, before its Bullet body is in the
    // world. Until then callers get null and fall back to pending_ or the transform.
    if (!record_ || !record_->inWorld) return nullptr;
    // A transform set by code counts from the moment it is set, not from the next step: forces
    // and velocities at points read the centre of mass where the body now is.
    if (!record_->kinematic) world_->impl_->followMovedTransform(*record_);
    return record_->rb.get();
}

void RigidBody::warnNonFinite(const char* what) const {
    Log::current().error(std::string("non-finite ") + what + " given to the rigid body of '" + gameObject().name +
                         "'; ignored");
}

glm::vec3 RigidBody::velocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    // Filtered on reading too, because constraints may have been edited since the settings last
    // reached Bullet.
    if (const btRigidBody* rb = current()) return keepFree(constraints, toGlm(rb->getLinearVelocity()), false);
    return keepFree(constraints, pending_.velocity, false);
}

void RigidBody::setVelocity(const glm::vec3& v) {
    if (!finite(v)) return warnNonFinite("velocity");
    if (isKinematic) return;
    // Counted after both early returns, so a rejected or ignored call does not look like new
    // motion to whoever watches velocitySets().
    ++velocitySets_;
    const glm::vec3 free = keepFree(constraints, v, false);
    if (btRigidBody* rb = simulated()) {
        rb->setLinearVelocity(toBt(free));
        rb->activate(true);
    } else {
        pending_.velocity = free;
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (isKinematic) return glm::vec3(0.0f);
    if (const btRigidBody* rb = current()) return keepFree(constraints, toGlm(rb->getAngularVelocity()), true);
    return keepFree(constraints, pending_.angularVelocity, true);
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    if (!finite(w)) return warnNonFinite("angular velocity");
    if (isKinematic) return;
    ++velocitySets_;
    const glm::vec3 free = keepFree(constraints, w, true);
    if (btRigidBody* rb = simulated()) {
        rb->setAngularVelocity(toBt(free));
        rb->activate(true);
    } else {
        pending_.angularVelocity = free;
    }
}

// Adds the spin's share, w x r, to the linear velocity, with r measured from the centre of mass in
// world axes. Spinning at 2 rad/s about y, a point 3 m along x gains (0, 0, -6) m/s. Outside the
// world only the linear velocity is returned.
glm::vec3 RigidBody::pointVelocity(const glm::vec3& worldPoint) const {
    if (isKinematic) return glm::vec3(0.0f);
    const btRigidBody* rb = current();
    if (!rb) return velocity();
    return toGlm(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!finite(force)) return warnNonFinite("force");
    if (isKinematic) return;
    btRigidBody* rb = simulated();
    if (!rb) {
        // The floor keeps the impulse division below finite when mass is zero or negative. Forces
        // add up in pending_.force, while impulses become velocity at once: an impulse of 10 on 2
        // kg adds 5 m/s.
        const float m = mass > 0.0f ? mass : 1e-7f;
        switch (mode) {
        case ForceMode::Force: pending_.force += force; break;
        case ForceMode::Acceleration: pending_.force += force * m; break;
        case ForceMode::Impulse: pending_.velocity += keepFree(constraints, force / m, false); break;
        case ForceMode::VelocityChange: pending_.velocity += keepFree(constraints, force, false); break;
        }
        return;
    }
    rb->activate(true);
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    case ForceMode::Acceleration: rb->applyCentralForce(f * massOf(*rb)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    // Bullet's central force and impulse calls apply the linear factor themselves; setting the
    // velocity directly does not, so frozen axes have to be masked here.
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor()); break;
    }
}

// Turned by the rotation only, so the object's scale does not change the strength. addForce does
// the finite check.
void RigidBody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!finite(force) || !finite(worldPoint)) return warnNonFinite("force or point");
    if (isKinematic) return;
    btRigidBody* rb = simulated();
    if (!rb) {
        // The lever arm runs from the centre of mass at the present transform: 10 N along z,
        // applied 2 m along x, gives a torque of (0, -20, 0). addForce then stores the linear
        // part.
        if (mode == ForceMode::Force) pending_.torque += glm::cross(worldPoint - worldCenterOfMass(), force);
        addForce(force, mode);
        return;
    }
    rb->activate(true);
    // Per-kilogram modes are turned into a plain force or impulse, leaving two cases below. A
    // VelocityChange of 3 on 2 kg becomes an impulse of 6, which Bullet divides by the mass again.
    const bool perKg = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = toBt(force) * (perKg ? massOf(*rb) : 1.0f);
    // The torque comes from the whole force. Bullet's applyForce and applyImpulse take it from the
    // force after the linear factor, so a body frozen on x and z would feel no turn from anything
    // pushing it sideways off its centre (a parked car's tyres against its yaw), while contacts
    // still turn it.
    const btVector3 torque = (toBt(worldPoint) - rb->getCenterOfMassPosition()).cross(f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        rb->applyCentralForce(f);
        rb->applyTorque(torque);
    } else {
        rb->applyCentralImpulse(f);
        rb->applyTorqueImpulse(torque);
    }
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (!finite(torque)) return warnNonFinite("torque");
    if (isKinematic) return;
    btRigidBody* rb = simulated();
    if (!rb) {
        if (mode == ForceMode::Force) pending_.torque += torque;
        if (mode == ForceMode::VelocityChange) pending_.angularVelocity += keepFree(constraints, torque, true);
        return;
    }
    rb->activate(true);
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first yields
    // the requested angular acceleration whatever the body's mass or shape.
    case ForceMode::Acceleration: rb->applyTorque(inertiaTimes(*rb, t)); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
}

void RigidBody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

// Once a Bullet body is built, the origin of its frame is the answer. Before that it is the
// explicit value, or the object's origin if none was set.
glm::vec3 RigidBody::centerOfMass() const {
    if (record_ && record_->rb) return toGlm(record_->frameInObject.getOrigin());
    return centerOfMass_.value_or(glm::vec3(0.0f));
}

void RigidBody::setCenterOfMass(const glm::vec3& local) {
    if (!finite(local)) return warnNonFinite("centre of mass");
    centerOfMass_ = local;
    // The value is kept even without a record. With one, both the record and the world must be
    // marked, since the centre in use is stored in the record's frame.
    if (record_) {
        record_->shapeDirty = true;
        world_->impl_->structureDirty = true;
    }
}

void RigidBody::resetCenterOfMass() {
    centerOfMass_.reset();
    if (record_) {
        record_->shapeDirty = true;
        world_->impl_->structureDirty = true;
    }
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    if (const btRigidBody* rb = current()) return toGlm(rb->getCenterOfMassPosition());
    // Position plus rotated offset, without scale: an offset of (0, -0.5, 0) on an unrotated
    // object at height 2 gives height 1.5.
    return transform().position() + transform().rotation() * centerOfMass();
}

glm::vec3 RigidBody::inertiaTensor() const {
    const float m = mass > 0.0f ? mass : 1e-7f;
    if (record_ && record_->rb) return toGlm(record_->inertiaPerKg) * m;
    // With no built body this is the moment of a solid 1 m cube, m * (1 + 1) / 12, so 12 kg gives
    // 2 on each axis.
    return glm::vec3(m / 6.0f);
}

glm::vec3 RigidBody::position() const { return transform().position(); }
glm::quat RigidBody::rotation() const { return transform().rotation(); }

bool RigidBody::isSleeping() const {
    // Reads the record directly, so asking neither applies settings nor follows a moved transform.
    return record_ && record_->inWorld && !record_->kinematic && !record_->rb->isActive();
}

void RigidBody::wakeUp() {
    if (record_ && record_->inWorld) record_->rb->activate(true);
}

void RigidBody::sleep() {
    btRigidBody* rb = simulated();
    if (!rb || record_->kinematic) return;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->clearForces();
    // Forced, because Bullet's ordinary state setter leaves a body alone when its deactivation is
    // disabled. Velocities and gathered forces are cleared first so that none of them resume on
    // waking.
    rb->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
