#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_internal.h"


#include <cassert>
#include <cmath>

namespace engine {

using namespace physics_detail;


PhysicsWorld::Impl::Impl(Log& l) : log(l) {
    // Bullet's only hook for new contact points is process-wide; it sees only contacts of objects
    // flagged for it (terrain), whichever world they are in.
    gContactAddedCallback = &adjustTerrainContact;
    world.setGravity(toBt(gravity));
    // Static objects sleep and only moved ones get new bounds (see syncForStep).
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Penetration is resolved apart from velocity, so resting contacts do not gain bounce.
    world.getSolverInfo().m_splitImpulse = true;
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave before the runtime drops physics; whatever is left goes here,
    // before the Bullet world it is registered in.
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        if (b->body) b->body->record_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->inWorld) world.removeCollisionObject(c->object.get());
        if (c->collider) c->collider->record_ = nullptr;
    }
}

ColliderRecord& PhysicsWorld::Impl::addCollider(Collider& c) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &c;
    record->id = nextId++;
    record->slot = colliders.size();
    ColliderRecord& r = *record;
    colliders.push_back(std::move(record));
    byId.emplace(r.id, &r);
    structureDirty = true;
    return r;
}

void PhysicsWorld::Impl::removeCollider(ColliderRecord& r) {
    if (r.inWorld) wakeBodiesNear(*r.object);
    unplace(r);
    byId.erase(r.id);
    if (r.collider) r.collider->record_ = nullptr;
    std::size_t slot = r.slot;
    if (slot + 1 != colliders.size()) {
        std::swap(colliders[slot], colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
}

BodyRecord& PhysicsWorld::Impl::addBody(RigidBody& b) {
    auto record = std::make_unique<BodyRecord>();
    record->body = &b;
    record->slot = bodies.size();
    BodyRecord& r = *record;
    bodies.push_back(std::move(record));
    const GameObject* object = &b.gameObject();
    if (!bodyByObject.contains(object)) {
        bodyByObject.emplace(object, &r);
    } else {
        log.warning("'" + b.gameObject().name + "' has two rigid bodies; the second one carries no colliders");
    }
    ownershipDirty = true;
    structureDirty = true;
    return r;
}

void PhysicsWorld::Impl::removeBody(BodyRecord& r) {
    // Its colliders are left unplaced; the next structure pass gives them to the next body up, or
    // makes them static.
    std::vector<ColliderRecord*> children = r.solids;
    children.insert(children.end(), r.triggers.begin(), r.triggers.end());
    for (ColliderRecord* c : children) {
        unplace(*c);
        c->owner = nullptr;
    }
    if (r.inWorld) {
        world.removeRigidBody(r.rb.get());
        r.inWorld = false;
    }
    for (auto& b : bodies) {
        if (b->inWorld && !b->kinematic) b->rb->activate(true);  // something they rested on may be gone
    }
    auto it = bodyByObject.find(&r.body->gameObject());
    if (it != bodyByObject.end() && it->second == &r) {
        bodyByObject.erase(it);
        // A second body on the same object takes over.
        for (auto& other : bodies) {
            if (other.get() != &r && &other->body->gameObject() == &r.body->gameObject()) {
                bodyByObject.emplace(&r.body->gameObject(), other.get());
                break;
            }
        }
    }
    if (r.body) {
        r.body->record_ = nullptr;
        r.body->pending_ = RigidBody::Pending{};  // back at rest when it joins again
    }
    std::size_t slot = r.slot;
    if (slot + 1 != bodies.size()) {
        std::swap(bodies[slot], bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    ownershipDirty = true;
    structureDirty = true;
}

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Log& log) : log_(log), impl_(std::make_unique<Impl>(log)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    Impl& s = *impl_;
    s.syncForStep(dt);
    s.world.stepSimulation(dt, 0, dt);  // exactly one step of dt: no substeps, no interpolation
    s.writeBack();
    s.reportContacts();
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        log_.error("gravity must be finite; kept the previous value");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    // Bullet passes it on to awake bodies only; sleeping ones get it here and wake.
    for (auto& b : impl_->bodies) {
        if (!b->inWorld || b->kinematic) continue;
        if (b->gravity) b->rb->setGravity(toBt(g));
        b->rb->activate(true);
    }
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
RigidBody* PhysicsWorld::body(std::size_t index) const {
    return index < impl_->bodies.size() ? impl_->bodies[index]->body : nullptr;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.record_) return;
    collider.world_ = this;
    collider.record_ = &impl_->addCollider(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    if (!collider.record_) return;
    assert(collider.world_ == this && "a collider left a physics world it never joined");
    impl_->removeCollider(*collider.record_);
}

void PhysicsWorld::add(RigidBody& body) {
    if (body.record_) return;
    body.world_ = this;
    body.record_ = &impl_->addBody(body);
}

void PhysicsWorld::remove(RigidBody& body) {
    if (!body.record_) return;
    assert(body.world_ == this && "a body left a physics world it never joined");
    impl_->removeBody(*body.record_);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const RaycastQuery& query) {
    std::vector<RaycastHit> hits;
    impl_->castRay(query, false, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const RaycastQuery& query) {
    std::vector<RaycastHit> hits;
    impl_->castRay(query, true, hits);
    return hits;
}

}  // namespace engine
