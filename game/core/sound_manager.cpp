/*
 * Keeps one sound service registered in _instance and plays entries of SoundsList, looked up by
 * name, on the sources it is given. Volume changes go straight to a source, and ducking is a
 * sequence that spans frames.
 */
#include "game/core/sound_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void SoundManager::awake() {
    // The comparison with this lets the registered instance pass through again without destroying
    // itself.
    if (SoundManager* live = _instance.get(); live && live != this) {
        Debug::Log(live->gameObject().name);
        engine::GameObject::destroy(&gameObject());
        return;
    }
    _instance = this;
    gameObject().dontDestroyOnLoad();
}

// The first entry wins when names repeat. The pointer leads into SoundsList, so changing the list
// can invalidate it.
const SoundData* SoundManager::GetSoundData(std::string_view soundName) const {
    for (const SoundData& entry : SoundsList) {
        if (entry.SoundName == soundName) return &entry;
    }
    return nullptr;
}

void SoundManager::PlaySound(std::string_view soundName, engine::AudioSource* source) {
    const SoundData* entry = GetSoundData(soundName);
    // An unknown name, an entry with no clip or a dead source leaves the source as it was.
    if (!entry || !entry->SoundClips || !engine::isLive(source)) return;
    source->setClip(entry->SoundClips);
    source->loop = entry->loop;
    source->play();
}

void SoundManager::StopBackGroundMusic() {
    if (musicAudioSource) musicAudioSource->stop();
}

void SoundManager::PauseBackGroundMusic() {
    if (musicAudioSource) musicAudioSource->pause();
}

void SoundManager::UpdateVolume(std::string_view selector, float volume) {
    engine::AudioSource* target = nullptr;
    if (selector == "MusicSlider") {
        target = musicAudioSource.get();
    } else if (selector == "SoundSlider") {
        target = sfxAudioSource.get();
    } else if (selector == "UISlider") {
        target = UiAudioSource.get();
    }
    if (target) target->setVolume(volume);
}

engine::Sequence SoundManager::duckMusicWhile(engine::Ref<engine::AudioSource> watched) {
    if (!musicAudioSource) co_return;
    const float before = musicAudioSource->volume();
    musicAudioSource->setVolume(MusicVolumeSfxPlaying);
    while (watched && watched->isPlaying()) co_await engine::nextFrame();
    // Tested again because the source may have been destroyed while the sequence was waiting.
    if (musicAudioSource) musicAudioSource->setVolume(before);
}
