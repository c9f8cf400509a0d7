#pragma once
// Inside the physics module only: the Bullet world and the records that tie components to it.
//
// Every switched-on collider has a ColliderRecord and every switched-on body a BodyRecord. A
// collider is "placed" either as a child of its body's compound shape (solid, with a body) or as
// a collision object of its own (static colliders, and every trigger: a trigger must not push,
// so it never joins a compound; a body's trigger follows the body). Terrain is always static.

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Log;
class Transform;
}

namespace engine::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Which record a Bullet collision object stands for (its user index; the user pointer is it).
enum ObjectRole : int { RoleNone = 0, RoleBody = 1, RoleCollider = 2 };

// A rigid placement in some frame (no scale).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
};

// What a collider's shape was built from; any difference means a rebuild.
struct ShapeKey {
    ColliderKind kind = ColliderKind::Box;
    bool trigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 dims{0.0f};   ///< box size; sphere (r); capsule (r, height, direction)
    glm::vec3 scale{1.0f};  ///< the object's lossy scale
    // terrain
    glm::vec3 origin{0.0f};
    float cellSize = 0.0f;
    int columns = 0;
    int rows = 0;
    std::size_t samples = 0;
    const float* data = nullptr;
    std::uint32_t version = 0;
    bool operator==(const ShapeKey&) const = default;
};

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t id = 0;  ///< new for every time the collider joins; contact pairs use it
    std::size_t slot = 0;  ///< index in Impl::colliders
    BodyRecord* owner = nullptr;
    bool placed = false;
    bool trigger = false;
    bool built = false;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;  ///< null when the data gave no usable shape
    std::vector<float> heightData;            ///< terrain samples Bullet reads in place
    glm::vec3 halfExtents{0.0f};              ///< box, as built (m)
    float radius = 0.0f;                      ///< sphere and capsule, as built (m)
    float halfLength = 0.0f;                  ///< capsule: half the segment between cap centres
    int axis = 1;                             ///< capsule
    float volume = 0.0f;
    glm::vec3 terrainOffset{0.0f};            ///< terrain: shape centre relative to the grid origin

    std::unique_ptr<btCollisionObject> object;  ///< own collision object (static or trigger)
    bool inWorld = false;
    Pose placedAt;  ///< static: world pose last given to Bullet

    // With a body: the shape's pose in the body object's frame (rotated, unscaled), and in the
    // Bullet body's frame (centre of mass, principal axes).
    Pose inBodyObject;
    btTransform inBody = btTransform::getIdentity();
    int childIndex = -1;
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::size_t slot = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;    ///< compound order
    std::vector<ColliderRecord*> triggers;
    bool shapeDirty = true;
    bool inWorld = false;
    bool everBuilt = false;

    // Applied settings, compared with the component's fields to notice edits.
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    float dampingStep = -1.0f;  ///< dt the damping was computed for
    bool kinematic = false;
    bool gravity = true;
    bool detect = true;
    int constraints = -1;

    btTransform frameInObject = btTransform::getIdentity();  ///< centre of mass and principal axes
    btVector3 inertiaPerKg{1.0f, 1.0f, 1.0f};

    // The transform's local pose when last written or read, to notice teleports.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    const Transform* writtenParent = nullptr;

    glm::vec3 preStepVelocity{0.0f};
};

struct OverlapFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// One collider pair touching in the last step; a < b by id.
struct TouchingPair {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool trigger = false;
    auto key() const { return std::pair(a, b); }
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(Log& log);
    ~Impl();

    Log& log;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::OverlapFilter filter;
    btEmptyShape emptyShape;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float lastStep = 0.02f;

    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::unordered_map<std::uint64_t, physics_detail::ColliderRecord*> byId;
    std::unordered_map<const GameObject*, physics_detail::BodyRecord*> bodyByObject;
    std::uint64_t nextId = 1;
    bool structureDirty = false;
    bool ownershipDirty = false;
    std::vector<physics_detail::TouchingPair> touching;  ///< sorted by key

    // Membership (physics_world.cpp).
    physics_detail::ColliderRecord& addCollider(Collider& c);
    void removeCollider(physics_detail::ColliderRecord& r);
    physics_detail::BodyRecord& addBody(RigidBody& b);
    void removeBody(physics_detail::BodyRecord& r);

    // Building (physics_build.cpp).
    void prepareStructure();
    void resolveOwners();
    physics_detail::BodyRecord* ownerOf(const Collider& c) const;
    physics_detail::ShapeKey keyOf(const Collider& c) const;
    void buildShape(physics_detail::ColliderRecord& r, const physics_detail::ShapeKey& key);
    void place(physics_detail::ColliderRecord& r);
    void unplace(physics_detail::ColliderRecord& r);
    void rebuildBody(physics_detail::BodyRecord& b);
    void applySettings(physics_detail::BodyRecord& b, float dt);
    void applyMass(physics_detail::BodyRecord& b);
    void wakeBodiesNear(const btCollisionObject& object);

    // Stepping (physics_step.cpp).
    void syncForStep(float dt);
    void writeBack();
    btTransform bodyWorldFromTransform(const physics_detail::BodyRecord& b) const;
    // A dynamic body whose transform code moved since it was last written takes that pose now
    // (velocity kept); true when it moved.
    bool followMovedTransform(physics_detail::BodyRecord& b);
    void placeBodyTriggers(physics_detail::BodyRecord& b);

    // Contacts (physics_contacts.cpp).
    void reportContacts();
    physics_detail::ColliderRecord* colliderAt(const btCollisionObject* object, int childIndex) const;

    // Queries (physics_query.cpp).
    void castRay(const RaycastQuery& q, bool all, std::vector<RaycastHit>& out);
};

namespace physics_detail {
// Pose of the point `localPoint` of `t` (with t's rotation) in `ancestor`'s rotated, unscaled
// frame: the scales of every level, the ancestor's included, apply to positions. `ancestor` must
// be at or above `t`. Computed from local values only, so it is the same every time they are.
Pose poseRelativeTo(const Transform& t, const glm::vec3& localPoint, const Transform& ancestor);
bool participating(const Collider& c);
// Bullet's new-contact hook, for terrain contacts (terrain_contact.cpp).
bool adjustTerrainContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                          const btCollisionObjectWrapper* w1, int part1, int index1);
}  // namespace physics_detail

}  // namespace engine
