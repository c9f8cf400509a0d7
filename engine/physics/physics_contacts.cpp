// After a step: which collider pairs touch, what changed since the last step, and the calls.

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"

#include <algorithm>

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kTouchDistance = 0.005f;  // m; closer than this counts as touching

// One contact point with its sides ordered by collider id, so a pair has the same key whichever
// way round Bullet stored it.
struct PointRecord {
    std::uint64_t a, b;  // a < b
    ColliderRecord* ra;
    ColliderRecord* rb;
    glm::vec3 point;
    glm::vec3 normalTowardA;
    float separation;
    float impulse;
};

// Stay exists for triggers only; a collision that lasts produces no event between its enter and
// its exit.
enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One call pair for both sides; the points of a collision enter are in [first, last).
struct Event {
    Kind kind;
    std::uint64_t a, b;
    // Held as Ref and checked on use, because an earlier callback may destroy a body before this
    // event is delivered.
    Ref<RigidBody> bodyA, bodyB;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    std::size_t first = 0, last = 0;
};

}  // namespace

// Turns one side of a contact back into a collider record. A lone object points to its record
// directly; a body is resolved through the compound child index, which rebuildBody keeps equal to
// the position in solids.
ColliderRecord* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == RoleCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != RoleBody) return nullptr;
    auto* b = static_cast<BodyRecord*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    // Without a usable child index the answer is clear only if the body has a single solid;
    // otherwise the contact is skipped.
    return b->solids.size() == 1 ? b->solids.front() : nullptr;
}

// Gathers the touching points, compares the pairs with those of the previous step to form events,
// then delivers the events. The pair list and all events are complete before the first callback
// runs, so callbacks cannot disturb the comparison.
void PhysicsWorld::Impl::reportContacts() {
    // 1. Touching points of this step, grouped by collider pair.
    std::vector<PointRecord> points;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points for shapes that are near but still apart, so a manifold alone
            // does not prove a touch.
            if (pt.getDistance() >= kTouchDistance) continue;
            ColliderRecord* r0 = colliderAt(m->getBody0(), pt.m_index0);
            ColliderRecord* r1 = colliderAt(m->getBody1(), pt.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            // Bullet's normal points from body 1 toward body 0.
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB);
            glm::vec3 at = toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            if (r0->id < r1->id) {
                points.push_back({r0->id, r1->id, r0, r1, at, normal, pt.getDistance(), pt.getAppliedImpulse()});
            } else {
                // Body 1 has the smaller id and becomes a, so the normal is flipped to point
                // toward it. With ids 7 and 3, Bullet's normal points toward 7 and the stored one
                // toward 3.
                points.push_back({r1->id, r0->id, r1, r0, at, -normal, pt.getDistance(), pt.getAppliedImpulse()});
            }
        }
    }
    // Puts all points of a pair next to each other, even from several manifolds, and in the key
    // order that the merge below relies on.
    std::stable_sort(points.begin(), points.end(),
                     [](const PointRecord& x, const PointRecord& y) { return std::pair(x.a, x.b) < std::pair(y.a, y.b); });

    struct Group {
        TouchingPair pair;
        ColliderRecord* ra;
        ColliderRecord* rb;
        std::size_t first, last;
    };
    std::vector<Group> now;
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i;
        while (j < points.size() && points[j].a == points[i].a && points[j].b == points[i].b) ++j;
        const PointRecord& p = points[i];
        // The range [i, j) indexes points, which therefore must not be reordered or resized from
        // here on.
        now.push_back({{p.a, p.b, p.ra->trigger || p.rb->trigger}, p.ra, p.rb, i, j});
        i = j;
    }

    // 2. Compare with the last step. Pairs whose colliders left the world are dropped silently.
    auto velocityOf = [](const ColliderRecord* r) {
        // The speed from before the step, as the solver has already changed the current one.
        // Static and kinematic sides count as standing still.
        return r->owner && !r->owner->kinematic ? r->owner->preStepVelocity : glm::vec3(0.0f);
    };
    auto bodyRef = [](const ColliderRecord* r) { return r->owner ? Ref<RigidBody>(r->owner->body) : Ref<RigidBody>(); };
    std::vector<Event> events;
    std::vector<TouchingPair> next;
    next.reserve(now.size());
    std::size_t i = 0, j = 0;
    while (i < touching.size() || j < now.size()) {
        // Merges two lists sorted by key. If (1,2) and (1,5) touched before and (1,5) and (3,4)
        // touch now, then (1,2) exits, (1,5) is in both, and (3,4) enters.
        const bool takeOld = j == now.size() || (i < touching.size() && touching[i].key() < now[j].pair.key());
        const bool takeNew = i == touching.size() || (j < now.size() && now[j].pair.key() < touching[i].key());
        if (takeOld) {
            const TouchingPair& old = touching[i++];
            auto ia = byId.find(old.a);
            auto ib = byId.find(old.b);
            if (ia == byId.end() || ib == byId.end()) continue;
            Event e{old.trigger ? Kind::TriggerExit : Kind::CollisionExit, old.a, old.b, bodyRef(ia->second),
                    bodyRef(ib->second)};
            e.velocityA = velocityOf(ia->second);
            e.velocityB = velocityOf(ib->second);
            events.push_back(std::move(e));
        } else if (takeNew) {
            const Group& g = now[j++];
            Event e{g.pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, g.pair.a, g.pair.b, bodyRef(g.ra),
                    bodyRef(g.rb)};
            e.velocityA = velocityOf(g.ra);
            e.velocityB = velocityOf(g.rb);
            // Only enters carry a point range; an exit keeps 0 to 0, so its contact list stays
            // empty.
            e.first = g.first;
            e.last = g.last;
            events.push_back(std::move(e));
            next.push_back(g.pair);
        } else {
            const TouchingPair& old = touching[i++];
            const Group& g = now[j++];
            if (old.trigger != g.pair.trigger) {
                // Cannot happen (a changed trigger flag gives a new id), kept for safety.
                next.push_back(g.pair);
                continue;
            }
            if (g.pair.trigger) {
                events.push_back(Event{Kind::TriggerStay, g.pair.a, g.pair.b, bodyRef(g.ra), bodyRef(g.rb)});
            }
            next.push_back(g.pair);
        }
    }
    touching = std::move(next);
    if (events.empty()) return;

    // Exits first, then enters, then stays, each in pair order.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        auto rank = [](Kind k) {
            switch (k) {
            case Kind::TriggerExit:
            case Kind::CollisionExit: return 0;
            case Kind::TriggerEnter:
            case Kind::CollisionEnter: return 1;
            default: return 2;
            }
        };
        return rank(x.kind) < rank(y.kind);
    });

    // 3. Calls. Everything is looked up again before each one: a callback may have switched off
    // or destroyed either collider, or taken it out of the world.
    auto live = [this](std::uint64_t id) -> Collider* {
        auto it = byId.find(id);
        if (it == byId.end()) return nullptr;
        Collider* c = it->second->collider;
        return participating(*c) ? c : nullptr;
    };
    for (const Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            const std::uint64_t selfId = side == 0 ? e.a : e.b;
            const std::uint64_t otherId = side == 0 ? e.b : e.a;
            Collider* self = live(selfId);
            Collider* other = live(otherId);
            // With either collider gone, the remaining side gets no call either.
            if (!self || !other) break;

            Collision collision;
            const bool isCollision = e.kind == Kind::CollisionEnter || e.kind == Kind::CollisionExit;
            if (isCollision) {
                const Ref<RigidBody>& otherBody = side == 0 ? e.bodyB : e.bodyA;
                collision.collider = other;
                collision.gameObject = &other->gameObject();
                collision.rigidBody = otherBody.get();
                // Own velocity minus the other's. If a moves at (3, 0, 0) into a wall, a is told
                // (3, 0, 0) and the wall's side (-3, 0, 0).
                collision.relativeVelocity = side == 0 ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
                // Normals are stored toward a, so side b sees them reversed; each receiver gets
                // normals and impulse pointing toward its own collider.
                const float sign = side == 0 ? 1.0f : -1.0f;
                for (std::size_t k = e.first; k < e.last; ++k) {
                    const PointRecord& p = points[k];
                    collision.contacts.push_back({p.point, p.normalTowardA * sign, p.separation, self, other});
                    collision.impulse += p.normalTowardA * sign * p.impulse;
                }
            }

            // The collider's own object, then its body's object when that is another one.
            const Ref<RigidBody>& selfBody = side == 0 ? e.bodyA : e.bodyB;
            GameObject* targets[2] = {&self->gameObject(), nullptr};
            if (RigidBody* body = selfBody.get(); body && &body->gameObject() != targets[0]) {
                targets[1] = &body->gameObject();
            }
            for (GameObject* target : targets) {
                if (!target) continue;
                // The behaviours are copied into Refs first, because a callback may add or remove
                // components while the list is being walked.
                std::vector<Ref<Behaviour>> receivers;
                for (const auto& component : target->components()) {
                    if (auto* b = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(b);
                }
                for (const Ref<Behaviour>& ref : receivers) {
                    // Checked before each receiver, so a behaviour that disables a collider also
                    // stops the calls to the behaviours after it.
                    self = live(selfId);
                    other = live(otherId);
                    if (!self || !other) break;
                    Behaviour* b = ref.get();
                    if (!b || !b->isActiveAndEnabled()) continue;
                    switch (e.kind) {
                    case Kind::TriggerEnter: b->onTriggerEnter(*other); break;
                    case Kind::TriggerStay: b->onTriggerStay(*other); break;
                    case Kind::TriggerExit: b->onTriggerExit(*other); break;
                    case Kind::CollisionEnter: b->onCollisionEnter(collision); break;
                    case Kind::CollisionExit: b->onCollisionExit(collision); break;
                    }
                }
            }
        }
    }
}

}  // namespace engine
