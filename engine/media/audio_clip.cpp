/*
 * Builds clips and registers them in the current runtime's clip library, from which get() later
 * serves them by name.
 */
#include "engine/media/audio_clip.h"

#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <cmath>

namespace engine {

// NaN, infinite, zero and negative lengths are all stored as 0, so length() is finite.
AudioClip::AudioClip(std::string name, float lengthSeconds)
    : Resource(std::move(name)), length_(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, float lengthSeconds) {
    return Runtime::current().media().clips().add(std::make_shared<AudioClip>(std::move(name), lengthSeconds));
}

std::shared_ptr<AudioClip> AudioClip::get(std::string_view name) { return Runtime::current().media().clips().get(name); }

}  // namespace engine
