#pragma once
// Finds the surface under each wheel. The ground a wheel stands on names its surface map by a
// GroundSurface marker (region, then whole object), else by its tag (the first map listing it),
// else the settings' fallback map. While on, each step a wheel that reaches another surface
// takes that surface's friction preset (if it has one) and rolling-resistance multiplier; a
// wheel in the air keeps what it had. Switched off, it reports no surface for any wheel and
// leaves the wheels' friction as it is.

#include "packages/vehicle/surface.h"

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace pkg::vehicle {

class WheelController;

class GroundDetection {
public:
    std::shared_ptr<const GroundDetectionSettings> settings;

    bool enabled() const { return enabled_; }
    // Off clears every wheel's surface (-1, none) at once.
    void setEnabled(bool on);

    // Detects what `wheel` stands on now and stores it on the wheel (its surfaceMapIndex and
    // surfacePreset); off: stores and returns none. Friction is not touched.
    WheelSurface updateCurrentSurface(WheelController& wheel) const;
    // The map index for a point of a ground object; -1 when nothing maps it.
    int surfaceMapIndexAt(const engine::GameObject& ground, const glm::vec3& worldPoint) const;
    // The preset under most grounded wheels (the first wheel's among equals); null when off or
    // no wheel stands on a known surface.
    std::shared_ptr<const SurfacePreset> dominantSurface() const;

    // Called by the vehicle: its wheels at set-up, and once per fixed step after the rays.
    void setWheels(std::vector<engine::Ref<WheelController>> wheels) { wheels_ = std::move(wheels); }
    void step();

private:
    std::vector<engine::Ref<WheelController>> wheels_;
    bool enabled_ = true;
};

}  // namespace pkg::vehicle
