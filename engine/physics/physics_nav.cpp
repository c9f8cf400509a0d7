// The navigation mesh's view of the physics world: what does not move.

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

// Runs prepareStructure before the loop reads any shape or owner from the records. A collider with
// a body is left out even if that body is kinematic or at rest, since it can still move.
NavMeshSource PhysicsWorld::staticGeometry() {
    Impl& s = *impl_;
    s.prepareStructure();
    NavMeshSource source;
    for (const auto& r : s.colliders) {
        const Collider& c = *r->collider;
        if (!r->shape || r->trigger || r->owner || !participating(c)) continue;
        const Transform& t = c.transform();
        switch (c.kind()) {
        case ColliderKind::Terrain: {
            const auto& field = static_cast<const TerrainCollider&>(c);
            source.addHeightfield(t.position() + field.origin, field.cellSize, field.columns, field.rows, r->heightData);
            break;
        }
        case ColliderKind::Box:
            source.addBox(t.transformPoint(r->key.center), r->halfExtents, t.rotation());
            break;
        case ColliderKind::Sphere:
            // The box encloses the sphere, so its corners cover more ground than the sphere does.
            source.addBox(t.transformPoint(r->key.center), glm::vec3(r->radius), t.rotation());
            break;
        case ColliderKind::Capsule: {
            glm::vec3 half(r->radius);
            // The half extent along the axis includes the cap: radius 0.5 and halfLength 0.5 on
            // axis 1 give (0.5, 1, 0.5).
            half[r->axis] += r->halfLength;
            source.addBox(t.transformPoint(r->key.center), half, t.rotation());
            break;
        }
        }
    }
    return source;
}

}  // namespace engine
