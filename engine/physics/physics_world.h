#pragma once
// Rigid-body physics on Bullet. The runtime calls step() once per fixed step; nothing moves and no
// contact is reported outside it. A step:
//   1. picks up what changed since the last one: colliders and bodies that joined or left, moved
//      or reparented transforms, edited shapes and body settings;
//   2. integrates one step of dt (gravity, forces, drag, contacts, constraints);
//   3. writes dynamic bodies' poses to their transforms;
//   4. reports contacts: trigger enter/stay/exit and collision enter/exit, once per collider pair,
//      however many contact points the pair has.
//
// Contact rules:
// - a pair counts when its shapes overlap or touch (closer than 5 mm);
// - a solid pair needs at least one dynamic body; a pair with a trigger needs at least one body,
//   kinematic or dynamic (two static colliders never meet); a body's own colliders never meet;
// - each call goes to every enabled behaviour on the collider's object and, when the collider
//   belongs to a body on another object, on that object too;
// - just before every single call both colliders must still be alive, switched on and in the
//   world, so an earlier callback of the same step that destroys or deactivates one silences the
//   rest of its calls;
// - a collider switched off or destroyed while touching gets no exit, and neither does the other
//   side; switched on again while still overlapping, the pair enters afresh.

#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Log;
class Collider;
class RigidBody;

struct RaycastQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< need not be unit length; zero hits nothing
    float maxDistance = kInfiniteDistance;  ///< m; infinity allowed
    int layerMask = physics_layers::All;
    bool hitTriggers = false;               ///< rays pass through triggers unless this is set
    const RigidBody* ignoreBody = nullptr;  ///< skip every collider of this body (a car's own wheels' rays)
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of dt seconds (dt <= 0 does nothing).
    void step(float dt);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);  ///< m/s^2, default (0, -9.81, 0)

    // Closest hit along the ray. Rays skip triggers unless hitTriggers is set, skip colliders that
    // are switched off or destroyed, and do not hit a convex collider whose inside they start in.
    // Poses are those of the last step, plus transforms of colliders that joined since.
    std::optional<RaycastHit> raycast(const RaycastQuery& query);
    // Every collider the ray crosses, nearest first, one hit per collider.
    std::vector<RaycastHit> raycastAll(const RaycastQuery& query);

    // The static ground and obstacles, for the navigation mesh: terrain colliders as heightfields,
    // and switched-on solid box, sphere and capsule colliders without a body as boxes.
    NavMeshSource staticGeometry();

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    // The body in slot `index` (0 .. bodyCount() - 1), in no fixed order; null past the end.
    RigidBody* body(std::size_t index) const;

    // Membership, called by the components' onEnable/onDisable/destructor.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);

    struct Impl;  // physics_internal.h

private:
    friend class RigidBody;
    friend class Collider;
    Log& log_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
