#pragma once
// A sound output. Playback has no samples but keeps real state: a playing clip advances and a
// clip that does not loop ends after its length, so isPlaying() turns false by itself.
//
// Playback runs in real (unscaled) time: at time scale 0 sources play on, as sound does while
// the game is paused. The media system advances sources once per frame, before update, so a
// clip started this frame begins to advance on the next one.
//
// Switching the source or its object off stops it; switching it on again plays the clip from
// the start when playOnAwake is set.

#include "engine/core/behaviour.h"
#include "engine/media/audio_clip.h"

#include <memory>
#include <vector>

namespace engine {

class MediaSystem;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;  ///< silent, yet playing and advancing

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    // Clamped to 0..1; NaN is ignored and the volume stays as it was.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed, clamped to -3..3 (a negative pitch plays as fast as its size); NaN ignored.
    void setPitch(float pitch);

    // Starts the clip from its beginning (also when paused or already playing). Without a clip,
    // or while the source is off, nothing plays.
    void play();
    void stop();
    // Holds the position; isPlaying() is false until unPause() or play().
    void pause();
    void unPause();
    // Plays `clip` over whatever plays now, without changing the clip or the position.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot sound is playing (not paused).
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }  ///< seconds into the clip
    // Moves the position, clamped into the clip.
    void setTime(float seconds);

    // Called by the media system with real seconds.
    void advance(float unscaledDt);

    void onEnable() override;
    void onDisable() override;

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float remaining;
        float volumeScale;
    };

    MediaSystem* media_;
    std::shared_ptr<const AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
