/*
 * Forwards the static Physics calls to the PhysicsWorld of the current runtime, packing loose ray
 * arguments into one query. The world is fetched anew for each call, so no reference to it is kept
 * here.
 */
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"

engine::PhysicsWorld& Physics::world() { return engine::Runtime::current().physics(); }

std::optional<engine::RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                   float maxDistance, int layerMask, bool hitTriggers) {
    return world().raycast({origin, direction, maxDistance, layerMask, hitTriggers});
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, engine::RaycastHit& hit,
                      float maxDistance, int layerMask, bool hitTriggers) {
    auto found = raycast(origin, direction, maxDistance, layerMask, hitTriggers);
    // On a miss hit keeps its old contents, so callers may read it only after true.
    if (!found) return false;
    hit = *found;
    return true;
}

std::vector<engine::RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                    float maxDistance, int layerMask, bool hitTriggers) {
    return world().raycastAll({origin, direction, maxDistance, layerMask, hitTriggers});
}
