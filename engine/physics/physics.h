#pragma once
// The game's physics facade over the current runtime's PhysicsWorld.

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

#include <optional>
#include <vector>

struct Physics {
    static constexpr int AllLayers = engine::physics_layers::All;

    static engine::PhysicsWorld& world();

    static glm::vec3 gravity() { return world().gravity(); }
    static void setGravity(const glm::vec3& g) { world().setGravity(g); }

    // Closest hit; rays pass through triggers unless hitTriggers is set. maxDistance may be
    // engine::kInfiniteDistance.
    static std::optional<engine::RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                     float maxDistance = engine::kInfiniteDistance,
                                                     int layerMask = AllLayers, bool hitTriggers = false);
    // The same, the way game code tests and reads a hit in one go.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, engine::RaycastHit& hit,
                        float maxDistance = engine::kInfiniteDistance, int layerMask = AllLayers,
                        bool hitTriggers = false);
    // Any ray type with origin and direction (a camera's screen-point ray).
    template <class RayT>
        requires requires(const RayT& r) {
            glm::vec3(r.origin);
            glm::vec3(r.direction);
        }
    static std::optional<engine::RaycastHit> raycast(const RayT& ray, float maxDistance = engine::kInfiniteDistance,
                                                     int layerMask = AllLayers, bool hitTriggers = false) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
    }
    // Every collider along the ray, nearest first.
    static std::vector<engine::RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                      float maxDistance = engine::kInfiniteDistance,
                                                      int layerMask = AllLayers, bool hitTriggers = false);
    static std::optional<engine::RaycastHit> raycast(const engine::RaycastQuery& query) {
        return world().raycast(query);
    }
};
