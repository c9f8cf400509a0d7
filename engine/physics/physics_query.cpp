// Ray casts. Rays skip triggers unless the query asks for them, skip colliders that are switched
// off or destroyed (even before the next step takes them out), skip the query's ignored body, and
// do not hit a convex collider they start inside.

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

namespace {

// Decides per collider, with the component's state at the time of the query. A static collider has
// no owner, so ignoreBody can't exclude it, and a null ignoreBody excludes nothing.
bool accepts(const ColliderRecord& r, const RaycastQuery& q) {
    const Collider& c = *r.collider;
    if (!participating(c)) return false;
    if (r.trigger && !q.hitTriggers) return false;
    if (!physics_layers::inMask(c.gameObject().layer(), q.layerMask)) return false;
    if (q.ignoreBody && r.owner && r.owner->body == q.ignoreBody) return false;
    return true;
}

// Whether a world point lies inside a convex collider, tested in the shape's own frame.
bool contains(const ColliderRecord& r, const btTransform& shapeWorld, const btVector3& worldPoint) {
    // Undoing the shape's rotation and position puts its centre at the origin, so the stored sizes
    // can be compared directly. They already include the object's scale.
    const glm::vec3 p = toGlm(shapeWorld.invXform(worldPoint));
    switch (r.collider->kind()) {
    case ColliderKind::Box:
        return std::abs(p.x) <= r.halfExtents.x && std::abs(p.y) <= r.halfExtents.y && std::abs(p.z) <= r.halfExtents.z;
    case ColliderKind::Sphere: return glm::dot(p, p) <= r.radius * r.radius;
    case ColliderKind::Capsule: {
        glm::vec3 q = p;
        q[r.axis] = std::clamp(q[r.axis], -r.halfLength, r.halfLength);
        const glm::vec3 d = p - q;
        return glm::dot(d, d) <= r.radius * r.radius;
    }
    case ColliderKind::Terrain: return false;
    }
    return false;
}

// A collider with an object of its own has its pose there. A solid in a compound has none, so its
// pose is the body's world transform times its place in the body's frame; this needs a non-null
// owner.
btTransform shapeWorldOf(const ColliderRecord& r) {
    if (r.object) return r.object->getWorldTransform();
    return r.owner->rb->getWorldTransform() * r.inBody;
}

struct Hit {
    ColliderRecord* record;
    btScalar fraction;
    btVector3 normal;
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    PhysicsWorld::Impl& impl;
    const RaycastQuery& query;
    btVector3 from;
    bool all;
    std::vector<Hit> hits;

    RayCollector(PhysicsWorld::Impl& i, const RaycastQuery& q, const btVector3& f, bool everything)
        : impl(i), query(q), from(f), all(everything) {}

    // Broadphase filter. A body's compound is judged only as a whole here, because its children
    // may differ in layer and state; addSingleResult runs accepts on the child that was hit.
    // Objects with neither role are skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == RoleBody) {
            const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
            return !b->solids.empty() && b->body != query.ignoreBody;
        }
        if (object->getUserIndex() == RoleCollider) {
            return accepts(*static_cast<const ColliderRecord*>(object->getUserPointer()), query);
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A compound reports its child's index as the "triangle" of the hit.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* r = impl.colliderAt(result.m_collisionObject, child);
        // A rejected hit must leave the closest fraction as it was. Lowering it would let a
        // skipped trigger hide the wall behind it.
        if (!r || !accepts(*r, query)) return m_closestHitFraction;
        if (r->collider->kind() != ColliderKind::Terrain && contains(*r, shapeWorldOf(*r), from)) {
            return m_closestHitFraction;
        }
        // Bullet gives some normals in the object's local frame. Only the basis is applied, since
        // a direction must be rotated but not moved.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (all) {
            // Keeps one hit per collider, the nearest, because one shape can report several, such
            // as terrain with its many triangles. Fractions 0.6 and then 0.4 on the same record
            // leave 0.4.
            auto same = std::find_if(hits.begin(), hits.end(), [r](const Hit& h) { return h.record == r; });
            if (same == hits.end()) {
                hits.push_back({r, result.m_hitFraction, normal});
            } else if (result.m_hitFraction < same->fraction) {
                *same = {r, result.m_hitFraction, normal};
            }
            m_collisionObject = result.m_collisionObject;
            return m_closestHitFraction;  // stays 1: keep collecting
        }
        // Lowering the closest fraction lets Bullet drop anything farther along the ray, so each
        // hit accepted from here on replaces the single stored one.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hits.assign(1, {r, result.m_hitFraction, normal});
        return result.m_hitFraction;
    }
};

}  // namespace

// Appends to `out` without clearing it; a query with unusable input adds nothing.
void PhysicsWorld::Impl::castRay(const RaycastQuery& q, bool all, std::vector<RaycastHit>& out) {
    prepareStructure();
    if (colliders.empty()) return;
    const float length = glm::length(q.direction);
    // The negated comparisons also reject NaN, which fails every ordering test. An infinite
    // maxDistance passes and is cut to a finite length below.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(q.maxDistance > 0.0f) || !std::isfinite(q.origin.x) ||
        !std::isfinite(q.origin.y) || !std::isfinite(q.origin.z)) {
        return;
    }
    // Normalizing makes distances come out in metres whatever the length of q.direction.
    const glm::vec3 direction = q.direction / length;

    // An unlimited ray only needs to reach past everything there is.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float reach = 0.0f;
    // Each bit of `corner` picks the high or low side of one axis: corner 5 takes high x, low y
    // and high z. The farthest corner bounds the distance to anything in the world.
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(p - q.origin));
    }
    // The extra metre keeps the ray's end beyond the farthest corner. With reach 5, an infinite
    // maxDistance becomes 6, while a maxDistance of 3 stays 3.
    const float distance = std::min(q.maxDistance, reach + 1.0f);

    const btVector3 from = toBt(q.origin);
    const btVector3 to = toBt(q.origin + direction * distance);
    RayCollector collector(*this, q, from, all);
    world.rayTest(from, to, collector);

    // Nearest first. Hits with equal fractions come in no fixed order.
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
    for (const Hit& h : collector.hits) {
        RaycastHit hit;
        // Fractions are relative to the shortened ray, so they scale by `distance` and not by
        // q.maxDistance: 0.5 on a 6 m ray is 3 m.
        hit.distance = h.fraction * distance;
        hit.point = q.origin + direction * hit.distance;
        btVector3 n = h.normal;
        // A zero normal can't be normalized, so it is replaced by one pointing back along the ray.
        hit.normal = n.length2() > 0 ? toGlm(n.normalized()) : -direction;
        hit.collider = h.record->collider;
        hit.gameObject = &hit.collider->gameObject();
        hit.rigidBody = h.record->owner ? h.record->owner->body : nullptr;
        out.push_back(hit);
    }
}

}  // namespace engine
