#include "content/menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "game/core/sound_manager.h"

namespace content {

namespace {
struct SoundRow {
    const char* name;
    const char* clip;
    float seconds;
    bool loop;
};

// The sound table: the menu music, the interface clicks, and the voices of the dialogue lines.
const SoundRow kSounds[] = {
    {"Music", "menu_theme", 142.0f, true},
    {"ButtonClickMainMenu", "click_main", 0.25f, false},
    {"ButtonClickGarage", "click_garage", 0.25f, false},
    {"ButtonClickModeSelection", "click_mode", 0.25f, false},
    {"ButtonClickBackButton", "click_back", 0.2f, false},
    {"ButtonClickBuyButton", "click_buy", 0.4f, false},
};
}  // namespace

void registerSounds() {
    for (const SoundRow& row : kSounds) engine::AudioClip::create(row.clip, row.seconds);
}

void buildMenuScene() {
    auto& go = engine::GameObject::create("SoundManager");
    auto& music = go.addComponent<engine::AudioSource>();
    auto& sfx = go.addComponent<engine::AudioSource>();
    auto& ui = go.addComponent<engine::AudioSource>();
    music.playOnAwake = sfx.playOnAwake = ui.playOnAwake = false;
    music.setVolume(0.6f);
    auto& service = go.addComponent<SoundManager>();
    service.musicAudioSource = music;
    service.sfxAudioSource = sfx;
    service.UiAudioSource = ui;
    service.MusicVolumeSfxPlaying = 0.2f;
    for (const SoundRow& row : kSounds) {
        service.SoundsList.push_back({row.name, engine::AudioClip::get(row.clip), 1.0f, row.loop});
    }
}

}  // namespace content
