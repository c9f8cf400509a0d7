/*
 * Tests the sound service inside a running engine: a menu scene builds the service with three
 * audio sources and a sound table, and the tests reach it through SoundManager::Instance(). They
 * cover which object stays the instance across scene loads, how a name picks a table entry and a
 * source, how slider names map to volumes, and how music is lowered while an interface sound
 * plays. Scene changes and the lowering sequence progress as the runtime is stepped, so the order
 * of calls and steps matters.
 */
#include "game/core/sound_manager.h"

#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    engine::Runtime runtime;

    // The menu scene's service object: three sources and a small sound table.
    static void buildMenu() {
        auto& go = GameObject::create("SoundManager");
        auto& music = go.addComponent<AudioSource>();
        auto& sfx = go.addComponent<AudioSource>();
        auto& ui = go.addComponent<AudioSource>();
        // The service is attached before its sources and table are filled in, so it cannot rely on
        // them while it is being added.
        auto& service = go.addComponent<SoundManager>();
        service.musicAudioSource = music;
        service.sfxAudioSource = sfx;
        service.UiAudioSource = ui;
        service.MusicVolumeSfxPlaying = 0.2f;
        // Order matters, because lookup takes the first entry with a matching name. The duplicate
        // uses another clip so that a wrong pick shows up in the clip's name.
        service.SoundsList = {
            {"Music", AudioClip::get("theme"), 1.0f, true},
            {"ButtonClickMainMenu", AudioClip::get("click"), 1.0f, false},
            {"ButtonClickGarage", AudioClip::get("garage"), 1.0f, false},
            {"ButtonClickMainMenu", AudioClip::get("garage"), 1.0f, false},  // shadowed by the first
            {"Silent", nullptr, 1.0f, false},
        };
    }

    // Clips come first, because buildMenu looks them up by name as the scene loads. The gameplay
    // scene builds nothing, so a service found there must have been carried over from the menu.
    void SetUp() override {
        AudioClip::create("theme", 120.0f);
        AudioClip::create("click", 0.3f);
        AudioClip::create("garage", 0.5f);
        runtime.scenes().add("Menu", buildMenu);
        runtime.scenes().add("Terrain", [] {});
        runtime.loadSceneNow("Menu");
    }

    SoundManager& service() { return *SoundManager::Instance(); }
};

TEST_F(SoundManagerTest, TheFirstServiceSurvivesReloadsAndCopiesRemoveThemselves) {
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    runtime.scenes().loadScene("Terrain");
    runtime.step(0.02f);
    EXPECT_EQ(SoundManager::Instance(), first);  // survived the gameplay scene
    runtime.scenes().loadScene("Menu");
    runtime.step(0.02f);
    // A second frame lets the copy built by the reloaded menu disappear before services are
    // counted. The log count of one also shows that the copy adds no line of its own.
    runtime.step(0.02f);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_EQ(runtime.world().findObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Info, "SoundManager"), 1u);
}

TEST_F(SoundManagerTest, PlaysTheFirstMatchingEntryOnTheChosenSource) {
    service().PlayUISound("ButtonClickMainMenu");
    auto& ui = *service().UiAudioSource;
    ASSERT_TRUE(ui.isPlaying());
    EXPECT_EQ(ui.clip()->name(), "click");
    EXPECT_FALSE(ui.loop);
    EXPECT_FALSE(service().musicAudioSource->isPlaying());

    // A second interface sound cuts the first.
    service().PlayUISound("ButtonClickGarage");
    EXPECT_EQ(ui.clip()->name(), "garage");
    EXPECT_TRUE(ui.isPlaying());

    // Unknown names and entries without a clip leave the source as it was.
    service().PlayUISound("NoSuchSound");
    service().PlayUISound("Silent");
    service().PlaySound("ButtonClickGarage", nullptr);
    EXPECT_EQ(ui.clip()->name(), "garage");

    service().PlayBackgroundMusic("Music");
    // The loop flag comes from the table entry: true for "Music", false for the click checked
    // above.
    EXPECT_TRUE(service().musicAudioSource->loop);
    EXPECT_EQ(service().GetSoundData("music"), nullptr);  // names are case-sensitive
}

TEST_F(SoundManagerTest, UpdateVolumeBySliderName) {
    struct Row {
        const char* selector;
        float volume;
        float music, sfx, ui;
    };
    const Row rows[] = {
        {"MusicSlider", 0.3f, 0.3f, 1.0f, 1.0f},
        {"Music", 0.5f, 1.0f, 1.0f, 1.0f},            // not a selector
        {"SoundSlider", 1.7f, 1.0f, 1.0f, 1.0f},      // clamped
        {"UISlider", NAN, 1.0f, 1.0f, 1.0f},          // ignored
        {"UISlider", -2.0f, 1.0f, 1.0f, 0.0f},        // clamped
    };
    // The volumes go back to 1 before each row, so a row shows only its own effect. NaN has to be
    // caught apart from the clamp, since it compares false with both bounds.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selector);
        service().musicAudioSource->setVolume(1.0f);
        service().sfxAudioSource->setVolume(1.0f);
        service().UiAudioSource->setVolume(1.0f);
        service().UpdateVolume(r.selector, r.volume);
        EXPECT_FLOAT_EQ(service().musicAudioSource->volume(), r.music);
        EXPECT_FLOAT_EQ(service().sfxAudioSource->volume(), r.sfx);
        EXPECT_FLOAT_EQ(service().UiAudioSource->volume(), r.ui);
    }
}

TEST_F(SoundManagerTest, DuckingFollowsTheWatchedSourceFrameByFrameEvenWhilePaused) {
    // A level other than 1 shows that the old volume is put back, not a default.
    service().musicAudioSource->setVolume(0.8f);
    // Nothing playing: set and restored within the first step.
    service().startSequence(service().AdjustMusicVolumeDuringUISound());
    EXPECT_FLOAT_EQ(service().musicAudioSource->volume(), 0.8f);

    Time::setTimeScale(0.0f);
    // The sound must start before the sequence, which would otherwise find nothing playing and
    // restore the volume at once.
    service().PlayUISound("ButtonClickGarage");  // 0.5 s of real time
    service().startSequence(service().AdjustMusicVolumeDuringUISound());
    EXPECT_FLOAT_EQ(service().musicAudioSource->volume(), 0.2f);
    // At 0.3 s the 0.5 s clip is still playing; the next 0.4 s bring the total to 0.7 s, past its
    // end. With the time scale at zero, this passes only if the wait follows real time.
    runtime.stepFor(0.3f, 0.02f);
    EXPECT_FLOAT_EQ(service().musicAudioSource->volume(), 0.2f);
    runtime.stepFor(0.4f, 0.02f);
    EXPECT_FLOAT_EQ(service().musicAudioSource->volume(), 0.8f);
}

}  // namespace
