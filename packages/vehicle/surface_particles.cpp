/*
 * Builds and drives the particle effects under each wheel. Set-up destroys the effects it made
 * before, then instantiates the settings' templates as children of each wheel, stopped, and keeps
 * weak handles to them in one entry per wheel. Each update reads the wheel's contact state, slip
 * speeds and surface preset, and starts or stops smoke and chunks to match. Either effect may be
 * missing, so every handle is checked before use.
 */
#include "packages/vehicle/surface_particles.h"

#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <cmath>

namespace pkg::vehicle {

namespace {

struct Effect {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::ParticleSystem> system;
};

// An instance of `prefab` under the wheel, stopped (it starts when something asks for it).
Effect place(const engine::Prefab& prefab, WheelController& wheel, const glm::vec3& localPosition, float radius) {
    engine::GameObject& object = prefab.instantiate(&wheel.transform());
    object.transform().setLocalPosition(localPosition);
    object.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The system may sit on a child of the template's root, so object and system are kept apart:
    // the object for destroying, the system for playing. A template without a system still yields
    // an instance.
    engine::ParticleSystem* system = object.getComponentInChildren<engine::ParticleSystem>(true);
    if (system) {
        system->playOnAwake = false;
        system->shape.radius = radius;
        system->stop();
    }
    return {engine::Ref<engine::GameObject>(object), engine::Ref<engine::ParticleSystem>(system)};
}

// Acts only on a change of state, so an effect that already runs is not started anew on every step
// of a long slide.
void follow(engine::ParticleSystem* system, bool on) {
    if (!system) return;
    if (on && !system->isPlaying()) system->play();
    if (!on && !system->isStopped()) system->stop();
}

}  // namespace

void SurfaceParticles::setUp(const std::vector<WheelController*>& wheels, const GroundDetectionSettings* settings) {
    // Must run before the entries are cleared, since they hold the handles to the old instances.
    // An object that is already gone reads as null and is skipped.
    for (const SurfaceParticleEntry& e : entries_) {
        for (engine::GameObject* o : {e.smokeObject.get(), e.chunkObject.get(), e.MudParticle.get()}) {
            if (o) engine::GameObject::destroy(o);
        }
    }
    entries_.clear();
    for (WheelController* wheel : wheels) {
        SurfaceParticleEntry entry;
        entry.wheel = engine::Ref<WheelController>(wheel);
        // A spring length that is not finite would give the effects an unusable position; they
        // then sit at the wheel's own origin. A length of 0.3 puts them at (0, -0.3, 0).
        const float travel = std::isfinite(wheel->maxSpringLength) ? wheel->maxSpringLength : 0.0f;
        const glm::vec3 at(0.0f, -travel, 0.0f);
        float radius = wheel->width;
        if (settings && settings->smokePrefab) {
            const Effect smoke = place(settings->smokePrefab, *wheel, at, radius);
            entry.smokeObject = smoke.object;
            entry.smoke = smoke.system;
            if (smoke.system) radius = smoke.system->shape.radius;
        }
        if (settings && settings->chunkPrefab) {
            const Effect chunks = place(settings->chunkPrefab, *wheel, at, radius);
            entry.chunkObject = chunks.object;
            entry.chunks = chunks.system;
        }
        if (settings && settings->MudPrefab) {
            const Effect mud = place(settings->MudPrefab, *wheel, at, radius);
            mud.object->name = "Mud";
            entry.MudParticle = mud.object;
            entry.MudPS = mud.system;
        } else {
            Debug::LogWarning("Mud Prefab is null, wheel slip will not produce particles.");
        }
        entries_.push_back(std::move(entry));
    }
}

void SurfaceParticles::update() {
    for (const SurfaceParticleEntry& e : entries_) {
        const WheelController* w = e.wheel.get();
        // Slip counts in either direction: with a threshold of 1.5, a lateral slip of -1.6 is
        // slipping and one of exactly 1.5 is not. A wheel in the air or a destroyed one never
        // slips, which stops its effects.
        const bool slipping = w && w->isGrounded() && (w->isSliding() || std::abs(w->longitudinalSlip()) > slipThreshold ||
                                                       std::abs(w->lateralSlip()) > slipThreshold);
        const SurfacePreset* surface = w ? w->surfacePreset.get() : nullptr;
        // Without a surface preset smoke still shows, while chunks need a preset that asks for
        // them.
        follow(e.smoke.get(), slipping && (!surface || surface->smokeOnSlip));
        follow(e.chunks.get(), slipping && surface && surface->chunksOnSlip);
    }
}

}  // namespace pkg::vehicle
