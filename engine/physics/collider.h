#pragma once
// Colliders give an object a shape in the physics world. A collider moves with the nearest
// RigidBody at or above it in the hierarchy (the body's shape is the union of its colliders);
// without one it is static. Tag and layer are its object's.
//
// Fields are plain settings: changes (size, centre, trigger flag, the object's scale) are picked
// up at the next fixed step. Switching the component off, or its object, takes it out of the
// world at once; switching it on puts it back as a new participant (a fresh trigger enter).

#include "engine/core/behaviour.h"
#include "engine/physics/physics_world.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class RigidBody;

namespace physics_detail {
struct ColliderRecord;
}

enum class ColliderKind { Box, Sphere, Capsule, Terrain };

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (onTrigger*) and never pushes; rays pass through it unless asked.
    bool isTrigger = false;
    float friction = 0.6f;    ///< Coulomb coefficient; a body uses its first solid collider's
    float bounciness = 0.0f;  ///< restitution 0..1; same rule

    ColliderKind kind() const { return kind_; }
    // The body this collider moves with: the nearest switched-on RigidBody at or above it; null
    // when it is static.
    RigidBody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Collider(ColliderKind kind) : kind_(kind) {}

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    ColliderKind kind_;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderKind::Box) {}
    glm::vec3 center{0.0f};  ///< in the object's local space
    glm::vec3 size{1.0f};    ///< full edge lengths, local (scaled by the object's scale)
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderKind::Sphere) {}
    glm::vec3 center{0.0f};
    float radius = 0.5f;  ///< local; scaled by the largest axis of the object's scale
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderKind::Capsule) {}
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  ///< end to end, caps included; never less than 2 * radius
    int direction = 1;    ///< the long axis: 0 x, 1 y, 2 z (local)
};

// A heightfield ground, always static (a body above it does not carry it). The grid is axis
// aligned: sample (i, j) sits at the object's position + origin + (i * cellSize, heights[j *
// columns + i], j * cellSize); the object's rotation and scale are not applied. Heights are read
// when the collider joins the world; after editing them in place call heightsChanged().
class TerrainCollider : public Collider {
public:
    TerrainCollider() : Collider(ColliderKind::Terrain) {}
    glm::vec3 origin{0.0f};
    float cellSize = 1.0f;  ///< m between samples, both axes
    int columns = 0;        ///< samples along x, at least 2
    int rows = 0;           ///< samples along z, at least 2
    std::vector<float> heights;  ///< columns * rows, row-major, x fastest (m)

    // World height of the surface at world (x, z), on the triangles the collision shape is made
    // of (each cell cut from its (i + 1, j) corner to its (i, j + 1) one); empty outside the grid
    // for a grid that makes no shape, or where a sample it is made from is not finite.
    std::optional<float> heightAt(float x, float z) const;

    void heightsChanged() { ++heightsVersion_; }
    std::uint32_t heightsVersion() const { return heightsVersion_; }

private:
    std::uint32_t heightsVersion_ = 0;
};

}  // namespace engine
