#pragma once
// Per-wheel surface effects: one entry per wheel, made when the vehicle is set up from the
// ground-detection settings' templates and placed under the wheel at the fully extended
// wheel centre (0, -maxSpringLength, 0), emitting over a circle of the tread's width. Smoke
// and chunks play by themselves while the tread slips on a surface that asks for them; the
// mud effect (MudParticle, MudPS) is left to the game, which plays and stops it.

#include "packages/vehicle/surface.h"

#include "engine/core/object.h"
#include "engine/media/particle_system.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace pkg::vehicle {

class WheelController;

struct SurfaceParticleEntry {
    engine::Ref<WheelController> wheel;
    engine::Ref<engine::GameObject> smokeObject;
    engine::Ref<engine::ParticleSystem> smoke;
    engine::Ref<engine::GameObject> chunkObject;
    engine::Ref<engine::ParticleSystem> chunks;
    // The game's mud effect: an instance of MudPrefab named "Mud" and its particle system; both
    // unset when the settings have no mud template.
    engine::Ref<engine::GameObject> MudParticle;
    engine::Ref<engine::ParticleSystem> MudPS;
};

class SurfaceParticles {
public:
    float slipThreshold = 1.5f;  ///< m/s of tread slip (or a sliding tread) before smoke shows

    std::vector<SurfaceParticleEntry>& entries() { return entries_; }
    const std::vector<SurfaceParticleEntry>& entries() const { return entries_; }

    // Called by the vehicle at set-up (again after a wheel refresh: old effects are destroyed).
    void setUp(const std::vector<WheelController*>& wheels, const GroundDetectionSettings* settings);
    // Each fixed step: smoke and chunks follow the slip.
    void update();

private:
    std::vector<SurfaceParticleEntry> entries_;
};

}  // namespace pkg::vehicle
