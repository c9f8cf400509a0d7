#pragma once
// The ground's catch for what the player moves, as the hub holds it: the car (and the character
// seated in it), the character on foot and the horse (and its rider). Each frame, one of them
// moved by physics (a dynamic body) that stands on the ground, or just above it, has its pose
// kept as its last safe spot; one found deeper than `catchDepth` below the ground (fallen through
// it, or off its edge) is put back at its last safe spot, upright and at rest, on the ground
// there. A kinematic body (a seated character, a car a mission holds) is left alone. A mission's
// own horse or car is its mission's to catch (story mission 4 brings one for its horse).

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <optional>

namespace engine {
class TerrainCollider;
}

class FallCatcher : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::TerrainCollider> ground;  // empty: the terrain collider on this object
    float catchDepth = 2.0f;  // m below the ground at which something has fallen through it
    float safeHeight = 1.5f;  // m above the ground up to which a pose counts as standing on it

    void start() override;
    void update() override;

private:
    struct Watched {
        const engine::GameObject* object = nullptr;  // which one the spot is of
        bool hasSpot = false;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;  // radians about +y
    };

    void watch(Watched& slot, engine::GameObject* object);
    // `at` with its x and z moved onto the ground's grid: the nearest point of its edge when off it.
    glm::vec3 ontoGround(glm::vec3 at) const;
    // The ground under `at`, or under the nearest point of the ground's edge off it.
    std::optional<float> groundBelow(glm::vec3 at) const;
    void putBack(Watched& slot, engine::GameObject& object, glm::vec3 at);

    std::array<Watched, 3> watched_;  // car, character, horse
};
