#pragma once
// Plain values the physics module hands to game code: constraint bits, force modes, contact and
// ray results. World space, metres, seconds; y up.

#include <glm/glm.hpp>

#include <limits>
#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

// Bits of RigidBody::constraints; they combine by or (10 = FreezePositionX | FreezePositionZ).
// Frozen axes are world axes and hold exactly still whatever force, torque or velocity is given.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

enum class ForceMode {
    Force,           ///< N, spread over the next fixed step, divided by mass
    Acceleration,    ///< m/s^2, over the next fixed step, mass ignored
    Impulse,         ///< N*s, at once, divided by mass
    VelocityChange,  ///< m/s, at once, mass ignored
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  ///< unit, from the other collider toward this one
    float separation = 0.0f; ///< m, negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What onCollisionEnter/Exit receive: the other side of the contact, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< its object
    RigidBody* rigidBody = nullptr;    ///< nearest body at or above it; null when it is static
    glm::vec3 relativeVelocity{0.0f};  ///< m/s, this side's velocity minus the other's, before the step
    glm::vec3 impulse{0.0f};           ///< N*s the solver applied over the step, on this side
    std::vector<ContactPoint> contacts;  ///< empty on exit

    const std::string& tag() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  ///< unit surface normal at the hit, facing the ray's origin side
    float distance = 0.0f;   ///< m from the ray's origin
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    RigidBody* rigidBody = nullptr;  ///< nearest body at or above the collider, if any

    Transform* transform() const;
};

namespace physics_layers {
constexpr int All = -1;
inline bool inMask(int layer, int mask) { return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0; }
}  // namespace physics_layers

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace engine
