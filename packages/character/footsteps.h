#pragma once
// Step sounds: one clip per stride of ground covered, played as a one-shot on an audio source
// whose volume is the step volume. The mover on the same object (the character's controller,
// a horse) says when its feet are on the ground; without one every stride counts.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace pkg::character {

// Implemented by movers whose feet make the steps.
class StepSource {
public:
    virtual ~StepSource() = default;
    // Walking on the ground under its own power (not seated, not in the air, not switched off).
    virtual bool feetOnGround() const = 0;
};

class Footsteps : public engine::Behaviour {
public:
    // Editor data.
    engine::Ref<engine::AudioSource> audio;  ///< empty: the AudioSource on this object
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;  ///< played in turn
    float strideLength = 0.8f;  ///< m of ground travel per step
    float minSpeed = 0.3f;      ///< m/s; slower shuffling makes no sound

    float volume() const { return volume_; }
    // Clamped to 0..1 and applied to the source at once; NaN is ignored (the volume stays).
    void setVolume(float volume);

    int stepsPlayed() const { return stepsPlayed_; }

    void start() override;
    void onEnable() override;
    void update() override;

private:
    engine::AudioSource* source() const;
    void playStep();

    float volume_ = 1.0f;
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;  // m since the last step
    std::size_t next_ = 0;
    int stepsPlayed_ = 0;
};

}  // namespace pkg::character
