/*
 * Turns horizontal travel into step sounds. onEnable() sets the reference position, update() adds
 * up the accepted distances, and a full stride makes playStep() play the next clip in rotation.
 */
#include "packages/character/footsteps.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace pkg::character {

namespace {
// More ground than this in one frame is a teleport (placed at a point, seated), not walking.
constexpr float kTeleportDistance = 2.0f;
}  // namespace

void Footsteps::setVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (engine::AudioSource* s = source()) s->setVolume(volume_);
}

void Footsteps::start() {
    if (engine::AudioSource* s = source()) s->setVolume(volume_);
}

void Footsteps::onEnable() {
    last_ = transform().position();
    travelled_ = 0.0f;
}

void Footsteps::update() {
    const glm::vec3 now = transform().position();
    const glm::vec2 moved(now.x - last_.x, now.z - last_.z);
    // Moved on before the checks, so a rejected frame's travel is dropped and not counted later.
    last_ = now;
    const float distance = glm::length(moved);
    const float dt = Time::deltaTime();
    const StepSource* mover = gameObject().getComponent<StepSource>();
    // dt is tested before it divides. At the default minSpeed, 0.01 m in 0.02 s (0.5 m/s) counts.
    if (distance > kTeleportDistance || dt <= 0.0f || distance / dt < minSpeed || (mover && !mover->feetOnGround())) {
        return;
    }
    travelled_ += distance;
    if (travelled_ < std::max(strideLength, 0.05f)) return;
    // The overshoot is dropped, so a frame gives at most one step.
    travelled_ = 0.0f;
    playStep();
}

engine::AudioSource* Footsteps::source() const {
    if (audio) return audio.get();
    return getComponent<engine::AudioSource>();
}

void Footsteps::playStep() {
    engine::AudioSource* s = source();
    if (!s || clips.empty()) return;
    const auto& clip = clips[next_ % clips.size()];
    // Advanced before the null check, so an empty slot costs one silent step and does not stall
    // the rotation.
    ++next_;
    if (!clip) return;
    s->playOneShot(clip, 1.0f);
    ++stepsPlayed_;
}

}  // namespace pkg::character
