#pragma once
// A simulated body. Its pose is its object's Transform: a dynamic body writes the transform after
// each fixed step (moving the transform between steps teleports the body, keeping its velocity;
// from that moment on its centre of mass, point velocities and forces at points go by the new pose);
// a kinematic body follows its transform and pushes dynamic bodies out of the way, while
// reporting zero velocity itself. Its shape is every collider at or below its object that has no
// nearer body.
//
// Settings are plain fields, applied at the next fixed step or by the next velocity or force call.
// Switching the component or its object off takes the body out of the world; on again puts it
// back at the transform's pose, at rest. Velocities set while it is out apply when it joins.

#include "engine/core/behaviour.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

class btRigidBody;

namespace engine {

namespace physics_detail {
struct BodyRecord;
}

class RigidBody : public Behaviour {
public:
    ~RigidBody() override;

    float mass = 1.0f;  ///< kg; values below 1e-7 are raised to it
    // Linear drag (1/s): each fixed step of dt multiplies the velocity the body starts the step
    // with by 1 / (1 + drag * dt); that step's gravity and forces are added after. angularDrag
    // does the same to the angular velocity.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;  ///< off: no contacts or triggers (rays still hit it)
    int constraints = RigidbodyConstraints::None;  ///< RigidbodyConstraints bits, world axes

    // All three rotation bits of constraints at once.
    bool freezeRotation() const {
        return (constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void setFreezeRotation(bool freeze) {
        constraints = freeze ? constraints | RigidbodyConstraints::FreezeRotation
                             : constraints & ~RigidbodyConstraints::FreezeRotation;
    }

    // Linear velocity of the centre of mass (m/s) and angular velocity (rad/s), world space.
    // Zero for a kinematic body. Setting them keeps frozen axes at zero.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // How many times code has set either velocity: a component that holds the body still (a
    // parked car's brake) lets go when this changes, so the motion the caller gave it stands.
    unsigned velocitySets() const { return velocitySets_; }
    // How many times code has moved its transform while it was in the world (each a teleport):
    // a component that holds the body to where it stood (a parked car's tyres) lets go of that
    // place when this changes.
    unsigned movesByCode() const { return movesByCode_; }
    // Velocity of a world point moving with the body.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

    // Nothing happens to a kinematic body. Torques are world space unless "relative".
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Centre of mass in the object's rotated frame (m, not scaled): by default the volume-weighted
    // centre of its solid colliders; an explicit value holds until reset.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    // Principal moments (kg m^2) about the centre of mass, from the colliders' bounds.
    glm::vec3 inertiaTensor() const;

    glm::vec3 position() const;
    glm::quat rotation() const;

    // A sleeping body is not simulated until something awake touches it, code moves it or sets
    // its velocity, a force reaches it, or wakeUp. Bodies left at rest fall asleep by themselves;
    // sleep() puts one to rest at once (velocities cleared), as a parked car does.
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    struct Pending {
        glm::vec3 velocity{0.0f};
        glm::vec3 angularVelocity{0.0f};
        glm::vec3 force{0.0f};   ///< N, to apply at the next step
        glm::vec3 torque{0.0f};  ///< N*m
    };

    btRigidBody* simulated() const;  // in the world, settings applied; else null
    const btRigidBody* current() const;  // in the world at its transform's pose; else null
    btRigidBody* inWorldAtTransform() const;
    void warnNonFinite(const char* what) const;

    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;
    Pending pending_;  // velocity and forces given while out of the world
    unsigned velocitySets_ = 0;
    unsigned movesByCode_ = 0;
    std::optional<glm::vec3> centerOfMass_;
};

}  // namespace engine
