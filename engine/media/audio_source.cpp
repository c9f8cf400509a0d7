/*
 * Keeps the playback state of one source: a main clip with a position, plus a list of one-shot
 * sounds that only count down. The calls set flags and positions, and advance() then moves both
 * kinds on by the same step. A source enters the media system's roster when built and leaves it
 * when destroyed, which is how the frame update reaches it.
 */
#include "engine/media/audio_source.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/media_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The media pointer is kept so that the destructor leaves the same roster, without asking for the
// current runtime again.
AudioSource::AudioSource() : media_(&Runtime::current().media()) { media_->audioSources().add(this); }

AudioSource::~AudioSource() { media_->audioSources().remove(this); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves its playback and position untouched.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::setVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::play() {
    time_ = 0.0f;
    paused_ = false;
    playing_ = clip_ && isActiveAndEnabled();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = clip_ && isActiveAndEnabled();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    if (std::isnan(volumeScale)) volumeScale = 1.0f;
    oneShots_.push_back(OneShot{std::move(clip), 0.0f, std::max(volumeScale, 0.0f)});
    // Read through the stored entry, because `clip` was moved from on the line above.
    oneShots_.back().remaining = oneShots_.back().clip->length();
}

void AudioSource::setTime(float seconds) {
    if (std::isnan(seconds)) return;
    time_ = std::clamp(seconds, 0.0f, clip_ ? clip_->length() : 0.0f);
}

void AudioSource::advance(float unscaledDt) {
    const float step = unscaledDt * std::abs(pitch_);
    if (playing_) {
        // clip_ is not null here: playing_ turns true only with a clip, and setClip() clears it.
        const float length = clip_->length();
        time_ += step;
        // With length 2, time 1.9 and step 0.3 the position reaches 2.2: a looping clip goes on
        // from 0.2, any other stops and rewinds to 0.
        if (time_ >= length) {
            if (!loop) {
                playing_ = false;
                time_ = 0.0f;
            } else {
                // A looping clip of no length stays at its start rather than spinning.
                time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
            }
        }
    }
    for (OneShot& shot : oneShots_) shot.remaining -= step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
