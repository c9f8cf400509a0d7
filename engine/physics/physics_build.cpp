// Turning components into Bullet objects: placing colliders, compounds, bodies and their settings.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMinExtent = 0.0005f;  // m, the thinnest shape physics_shapes.cpp builds
// kg; applyMass gives this to Bullet when the requested mass is smaller, negative, NaN or
// infinite, because Bullet takes a mass of zero to mean an immovable object.
constexpr float kMinMass = 1e-7f;

// Equal, or both NaN: an unchanged bad value is not an edit.
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Bullet multiplies the two sides' coefficients; storing square roots makes a pair use their
// geometric mean, so two colliders of friction 0.6 slide with 0.6.
float combinedRoot(float v) { return std::sqrt(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 10.0f)); }

btMatrix3x3 diagonal(const btVector3& d) { return btMatrix3x3(d.x(), 0, 0, 0, d.y(), 0, 0, 0, d.z()); }

}  // namespace

namespace physics_detail {

// The alive test comes first, so a destroyed collider is not asked for its enabled state.
bool participating(const Collider& c) { return c.alive() && c.isActiveAndEnabled(); }

// Carries localPoint up the parent chain, applying scale, rotation and offset at each level, and
// stops just below ancestor. The ancestor's own rotation and position are left out, so the result
// is in its axes. If t is the ancestor itself the loop does not run and the rotation stays at the
// Pose default.
Pose poseRelativeTo(const Transform& t, const glm::vec3& localPoint, const Transform& ancestor) {
    Pose p;
    p.position = localPoint;
    for (const Transform* level = &t; level && level != &ancestor; level = level->parent()) {
        p.position = level->localRotation() * (level->localScale() * p.position) + level->localPosition();
        p.rotation = level->localRotation() * p.rotation;
    }
    // The ancestor's world scale is baked into the offset, because the Bullet body's transform
    // carries no scale. A child at x = 2 under an ancestor scaled by 3 ends up at x = 6.
    p.position *= ancestor.lossyScale();
    return p;
}

// Decides whether two overlapping bounding boxes become a pair at all; a refused pair yields no
// contacts and therefore no callbacks. Each side is reduced to its owning body, if any, and
// whether it is a trigger. The user index must be read before the user pointer is cast, since it
// tells which record type the pointer leads to.
bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
    struct Side {
        BodyRecord* body = nullptr;
        bool trigger = false;
        bool known = false;
    };
    auto sideOf = [](btBroadphaseProxy* proxy) {
        Side s;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object) return s;
        if (object->getUserIndex() == RoleBody) {
            s.body = static_cast<BodyRecord*>(object->getUserPointer());
            s.known = true;
        } else if (object->getUserIndex() == RoleCollider) {
            auto* c = static_cast<ColliderRecord*>(object->getUserPointer());
            // Null for a collider that stands alone, which the tests below treat as static.
            s.body = c->owner;
            s.trigger = c->trigger;
            s.known = true;
        }
        return s;
    };
    Side a = sideOf(pa);
    Side b = sideOf(pb);
    if (!a.known || !b.known) return false;
    if (a.body && a.body == b.body) return false;  // a body's own parts never meet
    // Turning detection off silences the whole body, its triggers included.
    if ((a.body && !a.body->detect) || (b.body && !b.body->detect)) return false;
    // One side must belong to a body, so a lone trigger never pairs with a static wall or another
    // lone trigger.
    if (a.trigger || b.trigger) return a.body || b.body;  // kinematic counts
    // Solid contact needs at least one dynamic body: kinematic against static or against kinematic
    // is dropped, as neither side could be pushed.
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

}  // namespace physics_detail

// Finds the nearest body, starting at the collider's own object and going up through its parents.
// Null means the collider is placed as a static object; terrain gets that answer even below a
// body.
BodyRecord* PhysicsWorld::Impl::ownerOf(const Collider& c) const {
    if (c.kind() == ColliderKind::Terrain || bodyByObject.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyByObject.find(&t->gameObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// Looks up the owner of each built collider again and moves those whose nearest body has changed.
// Unchanged ones are left in place, so their Bullet objects survive.
void PhysicsWorld::Impl::resolveOwners() {
    ownershipDirty = false;
    for (auto& r : colliders) {
        if (!r->built) continue;  // placed when built
        BodyRecord* owner = ownerOf(*r->collider);
        if (r->placed && owner == r->owner) continue;
        // Must run before owner is overwritten, since unplace removes the record from the lists of
        // the body it still names.
        unplace(*r);
        r->owner = owner;
        place(*r);
        structureDirty = true;
    }
}

// Undoes place: leaves the world, frees the collision object and drops out of the owner's lists.
// The shape is kept, so place can follow directly without building it again.
void PhysicsWorld::Impl::unplace(ColliderRecord& r) {
    if (r.inWorld) {
        // The world holds a raw pointer to the object, so it has to let go before the reset below
        // frees it.
        world.removeCollisionObject(r.object.get());
        r.inWorld = false;
    }
    r.object.reset();
    if (r.owner) {
        std::erase(r.owner->solids, &r);
        std::erase(r.owner->triggers, &r);
        // The owner's compound still refers to this collider's shape until rebuildBody replaces
        // it, which these two flags request.
        r.owner->shapeDirty = true;
        structureDirty = true;
    }
    r.childIndex = -1;
    r.placed = false;
}

// Takes one of three routes. A body's solid joins the owner's list and becomes a compound child
// with no object of its own. A body's trigger gets its own object but waits for rebuildBody. A
// collider without an owner enters the world at once as a static object.
void PhysicsWorld::Impl::place(ColliderRecord& r) {
    r.placed = true;
    // A collider without a shape still counts as placed, so resolveOwners leaves it alone until
    // its owner changes.
    if (!r.shape) return;
    if (r.owner && !r.trigger) {
        r.owner->solids.push_back(&r);
        r.owner->shapeDirty = true;
        structureDirty = true;
        return;
    }
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserIndex(RoleCollider);
    r.object->setUserPointer(&r);
    r.object->setFriction(combinedRoot(r.collider->friction));
    r.object->setRestitution(combinedRoot(r.collider->bounciness));
    // With this flag Bullet still finds the contacts, which reportContacts needs, but does not
    // push anything apart.
    int flags = r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (r.owner) {
        // A body's trigger: moved with the body every step, never asleep.
        r.owner->triggers.push_back(&r);
        r.owner->shapeDirty = true;
        structureDirty = true;
        r.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.object->forceActivationState(DISABLE_DEACTIVATION);
        return;  // joins the world when the body is rebuilt, at its pose
    }
    // Terrain contacts pass through adjustTerrainContact (terrain_contact.cpp).
    if (r.collider->kind() == ColliderKind::Terrain) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    r.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
    const Transform& t = r.collider->transform();
    btTransform pose;
    if (r.collider->kind() == ColliderKind::Terrain) {
        const auto& terrain = static_cast<const TerrainCollider&>(*r.collider);
        // Terrain follows only the position of its transform; rotation is replaced by identity.
        r.placedAt = Pose{t.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
        pose = btTransform(btQuaternion::getIdentity(), toBt(r.placedAt.position + terrain.origin + r.terrainOffset));
    } else {
        // placedAt records the transform's own pose, while the Bullet object sits at the
        // transformed shape centre.
        r.placedAt = Pose{t.position(), t.rotation()};
        pose = btTransform(toBt(r.placedAt.rotation), toBt(t.transformPoint(r.key.center)));
    }
    r.object->setWorldTransform(pose);
    world.addCollisionObject(r.object.get());
    // Static objects sleep: they are only tested against awake bodies and only re-bounded when moved.
    r.object->forceActivationState(ISLAND_SLEEPING);
    r.inWorld = true;
    wakeBodiesNear(*r.object);
}

// Brings the Bullet world in line with changed components. The order matters: owners are settled
// first, then new colliders are built and placed, and only then are dirty bodies rebuilt, so each
// rebuild sees its complete lists of solids and triggers.
void PhysicsWorld::Impl::prepareStructure() {
    if (!structureDirty && !ownershipDirty) return;
    structureDirty = false;
    if (ownershipDirty) resolveOwners();
    for (auto& r : colliders) {
        if (r->built) continue;
        buildShape(*r, keyOf(*r->collider));
        r->owner = ownerOf(*r->collider);
        place(*r);
    }
    for (auto& b : bodies) {
        if (b->shapeDirty) rebuildBody(*b);
    }
    // Placing and unplacing raised the flag again for bodies that have just been rebuilt, so it is
    // cleared a second time to spare the next call the work.
    structureDirty = false;
}

// Recomputes the compound, the centre of mass, the inertia and the settings from the body's
// current lists. The body leaves the world first and rejoins last, so Bullet creates its pairs
// from the finished state. The btRigidBody itself is kept between rebuilds, which is how a dynamic
// body keeps its velocity.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
    b.shapeDirty = false;
    RigidBody& body = *b.body;
    const Transform& bodyTransform = body.transform();
    if (b.inWorld) {
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    for (ColliderRecord* t : b.triggers) {
        if (t->inWorld) {
            world.removeCollisionObject(t->object.get());
            t->inWorld = false;
        }
    }

    // Children in the body object's frame.
    float totalVolume = 0.0f;
    glm::vec3 weighted{0.0f};
    auto locate = [&](ColliderRecord& c) {
        glm::vec3 center = c.key.center;
        c.inBodyObject = poseRelativeTo(c.collider->transform(), center, bodyTransform);
    };
    for (ColliderRecord* c : b.solids) {
        locate(*c);
        totalVolume += c->volume;
        // Volume stands for mass here, as if all solids had equal density. Volumes 1 at x = 0 and
        // 3 at x = 4 give a centre at x = 12 / 4 = 3.
        weighted += c->volume * c->inBodyObject.position;
    }
    for (ColliderRecord* t : b.triggers) locate(*t);

    // Centre of mass, then the inertia tensor about it from each solid's share of the mass.
    glm::vec3 com = body.centerOfMass_ ? *body.centerOfMass_
                                       : (totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f));
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (ColliderRecord* c : b.solids) {
        // The shares add up to 1 kg, so the tensor is per kilogram and applyMass only has to scale
        // it. When no solid has volume, the mass is split evenly.
        float share = totalVolume > 0.0f ? c->volume / totalVolume : 1.0f / static_cast<float>(b.solids.size());
        btVector3 local(0, 0, 0);
        c->shape->calculateLocalInertia(share, local);
        btMatrix3x3 rot(toBt(c->inBodyObject.rotation));
        btVector3 d = toBt(c->inBodyObject.position - com);
        // Parallel axis theorem: moves the solid's inertia from its own centre to the body's. With
        // share 0.5 and d = (2, 0, 0) the sum is diag(0, 2, 2): nothing is added about the axis
        // along the offset.
        btMatrix3x3 parallel = diagonal(btVector3(1, 1, 1) * d.length2() * share);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) parallel[i][j] -= share * d[i] * d[j];
        }
        // Turns the inertia from the shape's axes into the body object's axes, so the solids can
        // be summed.
        btMatrix3x3 own = rot * diagonal(local) * rot.transpose();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) tensor[i][j] += own[i][j] + parallel[i][j];
        }
    }
    btMatrix3x3 principal = btMatrix3x3::getIdentity();
    if (b.solids.empty()) {
        b.inertiaPerKg = btVector3(1, 1, 1) * (1.0f / 6.0f);  // a 1 m cube
    } else {
        // Bullet stores only a diagonal inertia, so the tensor is reduced to its principal axes
        // and principal receives the rotation to them. The floor of 1e-6 matters because Bullet
        // reads a zero entry as an axis that cannot be turned.
        tensor.diagonalize(principal, 1e-9f, 32);
        b.inertiaPerKg = btVector3(std::max(tensor[0][0], 1e-6f), std::max(tensor[1][1], 1e-6f),
                                   std::max(tensor[2][2], 1e-6f));
    }
    btQuaternion principalRotation;
    principal.getRotation(principalRotation);
    // The Bullet body's frame as seen from the game object: origin at the centre of mass, axes
    // along the principal directions. Everything attached to the body is converted into this frame
    // by its inverse.
    b.frameInObject = btTransform(principalRotation, toBt(com));
    const btTransform toBody = b.frameInObject.inverse();

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& c = *b.solids[i];
        c.inBody = toBody * btTransform(toBt(c.inBodyObject.rotation), toBt(c.inBodyObject.position));
        // The child index equals the position in solids; colliderAt depends on that to turn a
        // contact back into a collider.
        c.childIndex = static_cast<int>(i);
        compound->addChildShape(c.inBody, c.shape.get());
    }
    for (ColliderRecord* t : b.triggers) {
        t->inBody = toBody * btTransform(toBt(t->inBodyObject.rotation), toBt(t->inBodyObject.position));
    }
    // A Bullet body needs some shape even when it has no solids.
    btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape) : compound.get();

    if (!b.rb) {
        // Mass 1 is provisional, as applyMass sets the real one below. No motion state is passed,
        // so poses are written explicitly.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, b.inertiaPerKg);
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(RoleBody);
        b.rb->setUserPointer(&b);
        // Gyroscopic terms are not limited by the angular factor; frozen axes must hold exactly.
        b.rb->setFlags(b.rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.rb->setSleepingThresholds(0.05f, 0.05f);
    } else {
        b.rb->setCollisionShape(shape);
    }
    b.compound = std::move(compound);  // the old one goes after the body stopped pointing at it

    // Friction and restitution are set once for the whole Bullet body, so the first solid decides
    // for all of them.
    const ColliderRecord* first = b.solids.empty() ? nullptr : b.solids.front();
    b.rb->setFriction(combinedRoot(first ? first->collider->friction : 0.6f));
    b.rb->setRestitution(combinedRoot(first ? first->collider->bounciness : 0.0f));

    // Fast bodies sweep a sphere inside them so they do not pass through thin walls.
    if (!b.solids.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // Sweeping starts once a step moves the body farther than half its thinnest side. Half
        // extents of (1, 0.5, 0.2) give a threshold of 0.2 and a sphere radius of 0.16.
        float smallest = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
        b.rb->setCcdMotionThreshold(smallest);
        b.rb->setCcdSweptSphereRadius(smallest * 0.8f);
    }

    // Settings from scratch.
    b.kinematic = body.isKinematic;
    b.detect = body.detectCollisions;
    // The -1 values mark the settings as not yet applied, so that the comparisons in applySettings
    // find a difference and write them to the Bullet body.
    b.mass = -1.0f;
    b.constraints = -1;
    b.drag = b.angularDrag = b.dampingStep = -1.0f;
    applyMass(b);
    applySettings(b, lastStep);

    // The centre of mass may have shifted, so the pose is derived from the transform again. The
    // interpolation pose is set as well, or it would still describe the old one.
    btTransform pose = bodyWorldFromTransform(b);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    b.writtenPosition = bodyTransform.localPosition();
    b.writtenRotation = bodyTransform.localRotation();
    b.writtenParent = bodyTransform.parent();
    // Pending velocities and forces count only for the first build and are then cleared, even if
    // the body is kinematic and ignores them. This has to follow applySettings, which sets the
    // factors: Bullet stores a velocity as given, so frozen axes are masked here.
    if (!b.everBuilt) {
        b.everBuilt = true;
        RigidBody::Pending& p = body.pending_;
        if (!b.kinematic) {
            b.rb->setLinearVelocity(toBt(p.velocity) * b.rb->getLinearFactor());
            b.rb->setAngularVelocity(toBt(p.angularVelocity) * b.rb->getAngularFactor());
            b.rb->applyCentralForce(toBt(p.force));
            b.rb->applyTorque(toBt(p.torque));
        }
        p = RigidBody::Pending{};
    }
    if (b.kinematic) {
        b.rb->setLinearVelocity(btVector3(0, 0, 0));
        b.rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.rb->setInterpolationLinearVelocity(b.rb->getLinearVelocity());
    b.rb->setInterpolationAngularVelocity(b.rb->getAngularVelocity());
    world.addRigidBody(b.rb.get());
    b.rb->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.rb->setDeactivationTime(0.0f);
    b.inWorld = true;
    // The triggers get their pose before they are added, so they do not enter the world at a stale
    // place.
    placeBodyTriggers(b);
    for (ColliderRecord* t : b.triggers) {
        world.addCollisionObject(t->object.get());
        t->object->forceActivationState(DISABLE_DEACTIVATION);
        t->inWorld = true;
    }
}

// Hands mass and inertia to Bullet. b.mass keeps the requested value, not the substitute: for a
// mass of 0 it stores 0 while Bullet gets 1e-7, so later comparisons see no edit and do not log
// again.
void PhysicsWorld::Impl::applyMass(BodyRecord& b) {
    RigidBody& body = *b.body;
    float mass = body.mass;
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
    if (!(mass >= kMinMass) || !std::isfinite(mass)) {
        if (!same(b.mass, mass)) {
            log.error("rigid body of '" + body.gameObject().name + "' has mass " + std::to_string(mass) +
                      "; using " + std::to_string(kMinMass) + " kg");
        }
        b.mass = mass;
        mass = kMinMass;
    } else {
        b.mass = mass;
    }
    btRigidBody& rb = *b.rb;
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // Kinematic, not static: it stays in the moving set so its velocity is derived each step.
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Scales the per-kilogram inertia: 1/6 at 12 kg becomes 2.
        rb.setMassProps(mass, b.inertiaPerKg * mass);
    }
    // Bullet caches the inverse inertia in world axes, which is out of date after a mass change.
    rb.updateInertiaTensor();
    // Gravity is stored as a force, so it follows the mass.
    b.gravity = !body.useGravity;  // forces applySettings to set it again
}

// Compares the component's public fields with the values last applied and writes only the
// differences, so it is cheap to call repeatedly. Drag depends on dt, the step length in seconds.
void PhysicsWorld::Impl::applySettings(BodyRecord& b, float dt) {
    RigidBody& body = *b.body;
    btRigidBody& rb = *b.rb;
    if (body.isKinematic != b.kinematic || body.detectCollisions != b.detect) {
        // Membership of pairs changes: leave and rejoin the world with fresh pairs.
        b.shapeDirty = true;
        structureDirty = true;
        // The rebuild calls applySettings itself with the flags now equal, so nothing is left to
        // do here afterwards.
        rebuildBody(b);
        return;
    }
    if (!same(body.mass, b.mass)) applyMass(b);
    if (body.useGravity != b.gravity) {
        b.gravity = body.useGravity;
        if (b.gravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(toBt(gravity));
        } else {
            // Adding a body to the world gives it the world's gravity unless this flag is set, so
            // a zero gravity alone would be lost at the next rebuild.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body would not respond to the change until something else woke it.
        rb.activate(true);
    }
    if (body.constraints != b.constraints) {
        b.constraints = body.constraints;
        const int m = body.constraints;
        using C = RigidbodyConstraints;
        btVector3 linear((m & C::FreezePositionX) ? 0 : 1, (m & C::FreezePositionY) ? 0 : 1,
                         (m & C::FreezePositionZ) ? 0 : 1);
        btVector3 angular((m & C::FreezeRotationX) ? 0 : 1, (m & C::FreezeRotationY) ? 0 : 1,
                          (m & C::FreezeRotationZ) ? 0 : 1);
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        // The factors only mask later forces and impulses, so speed already present along a frozen
        // axis is removed here.
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.activate(true);
    }
    if (!same(body.drag, b.drag) || !same(body.angularDrag, b.angularDrag) || dt != b.dampingStep) {
        b.drag = body.drag;
        b.angularDrag = body.angularDrag;
        b.dampingStep = dt;
        // Bullet scales velocity by (1 - d)^dt per step; pick d so that is 1 / (1 + drag * dt).
        auto damping = [dt](float drag) {
            if (!(drag > 0.0f) || !std::isfinite(drag)) return 0.0f;
            // Drag 2 at dt 0.02 gives 1 - 1.04^-50, about 0.859; over one step Bullet then scales
            // velocity by 0.141^0.02, about 0.962, which is 1 / 1.04.
            return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
        };
        rb.setDamping(damping(body.drag), damping(body.angularDrag));
    }
}

// Wakes sleeping dynamic bodies whose bounding box touches the object's, since a sleeping body
// does not react to a static object that appears beside it. The slack also catches bodies resting
// with a small gap: one floating 0.03 m above the new box is woken, one at 0.06 m is not.
void PhysicsWorld::Impl::wakeBodiesNear(const btCollisionObject& object) {
    if (bodies.empty()) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    for (auto& b : bodies) {
        if (!b->inWorld || b->kinematic || b->rb->isActive()) continue;
        btVector3 blo, bhi;
        b->rb->getAabb(blo, bhi);
        const btScalar slack = 0.05f;
        if (blo.x() <= hi.x() + slack && bhi.x() >= lo.x() - slack && blo.y() <= hi.y() + slack &&
            bhi.y() >= lo.y() - slack && blo.z() <= hi.z() + slack && bhi.z() >= lo.z() - slack) {
            b->rb->activate(true);
        }
    }
}

}  // namespace engine
