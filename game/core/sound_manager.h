#pragma once
// The application's one sound service: plays named sounds on its music, effects and interface
// sources. The first instance to wake survives every scene load; later copies remove themselves.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SoundData {
    std::string SoundName;  // compared exactly
    std::shared_ptr<const engine::AudioClip> SoundClips;  // none: plays nothing
    float SoundVolume = 0.0f;  // editor data; read by nothing
    bool loop = false;
};

class SoundManager : public engine::Behaviour {
public:
    std::vector<SoundData> SoundsList;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;  // its volume is the game's effects volume
    engine::Ref<engine::AudioSource> UiAudioSource;
    float MusicVolumeSfxPlaying = 0.0f;  // music volume while a ducking sequence runs

    // The live service, or null before the first one wakes (or once its object is gone).
    static SoundManager* Instance() { return _instance.get(); }

    void awake() override;

    void PlaySound(std::string_view soundName, engine::AudioSource* source);
    const SoundData* GetSoundData(std::string_view soundName) const;
    void PlayBackgroundMusic(std::string_view soundName) { PlaySound(soundName, musicAudioSource.get()); }
    void PlaySfx(std::string_view soundName) { PlaySound(soundName, sfxAudioSource.get()); }
    void PlayUISound(std::string_view soundName) { PlaySound(soundName, UiAudioSource.get()); }
    void StopBackGroundMusic();
    void PauseBackGroundMusic();
    // Selector "MusicSlider", "SoundSlider" or "UISlider"; anything else is ignored.
    void UpdateVolume(std::string_view selector, float volume);

    // Lower the music while the watched source plays; checked every frame, so they keep
    // checking at time scale 0.
    engine::Sequence AdjustMusicVolumeDuringSFX() { return duckMusicWhile(sfxAudioSource); }
    engine::Sequence AdjustMusicVolumeDuringUISound() { return duckMusicWhile(UiAudioSource); }

private:
    engine::Sequence duckMusicWhile(engine::Ref<engine::AudioSource> watched);

    static inline engine::Ref<SoundManager> _instance;
};
