/*
 * Checks the playback state of AudioSource against stepped time. The tests start a clip, usually
 * the one-second one, advance with stepFor and read isPlaying and time. Playback ends when the
 * clip runs out, when the clip is changed or when the source is switched off, while a pause keeps
 * the position for later.
 */
#include "support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/media/audio_source.h"

#include <cmath>
#include <limits>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using enginetest::EngineTest;

namespace {

class Audio : public EngineTest {
protected:
    std::shared_ptr<AudioClip> oneSecond = AudioClip::create("Beep", 1.0f);

    // The source wakes inside addComponent, before it has a clip or this flag, so it comes back
    // silent even when true is passed. It has to be switched off and on to play by itself.
    AudioSource& makeSource(bool playOnAwake = false) {
        auto& src = GameObject::create("Speaker").addComponent<AudioSource>();
        src.playOnAwake = playOnAwake;
        src.setClip(oneSecond);
        return src;
    }
};

TEST_F(Audio, VolumeIsClampedAndIgnoresNaN) {
    AudioSource& src = makeSource();
    // NaN fails every ordered comparison, so clamping alone does not settle what it becomes.
    // Trying it at 0.7 and again at 0 shows that the old volume is kept and not replaced by a
    // fixed value.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        float set;
        float expected;
    };
    // Rows run in order: each starts from the volume the row before left.
    const Row rows[] = {
        {"in range is kept", 0.7f, 0.7f},
        {"NaN keeps the old value", nan, 0.7f},
        {"below 0 is 0", -0.5f, 0.0f},
        {"NaN keeps 0 too", nan, 0.0f},
        {"above 1 is 1", 3.0f, 1.0f},
        {"minus infinity is 0", -inf, 0.0f},
        {"infinity is 1", inf, 1.0f},
        {"the ends themselves", 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        src.setVolume(r.set);
        EXPECT_FLOAT_EQ(src.volume(), r.expected);
    }
}

TEST_F(Audio, NonLoopingClipEndsAfterItsLength) {
    AudioSource& src = makeSource();
    src.play();
    stepFor(0.9f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.9f, 1e-4f);
    // 0.9 + 0.2 passes the length of 1, so the source stops and its position goes back to 0.
    stepFor(0.2f);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.time(), 0.0f);
}

TEST_F(Audio, LoopingClipWrapsAndPlaysOn) {
    AudioSource& src = makeSource();
    src.loop = true;
    src.play();
    // Two full rounds are taken off: 2.5 - 2 leaves 0.5.
    stepFor(2.5f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.5f, 1e-3f);
}

TEST_F(Audio, PauseHoldsThePositionUntilUnpaused) {
    AudioSource& src = makeSource();
    src.play();
    stepFor(0.4f);
    src.pause();
    // A paused source reports not playing, just like a stopped one; the position tells them apart,
    // as it stays at 0.4 here.
    EXPECT_FALSE(src.isPlaying());
    stepFor(2.0f);
    EXPECT_NEAR(src.time(), 0.4f, 1e-4f);
    src.unPause();
    EXPECT_TRUE(src.isPlaying());
    stepFor(0.5f);
    EXPECT_TRUE(src.isPlaying());
    stepFor(0.2f);
    EXPECT_FALSE(src.isPlaying());  // 0.4 + 0.7 > 1: ended, the pause did not count
}

TEST_F(Audio, PlaysOnInRealTimeWhileTheGameIsPaused) {
    AudioSource& src = makeSource();
    src.play();
    // Stops game time; the source still advances by the full 0.5 and then ends at 1.1 in all.
    Time::setTimeScale(0.0f);
    stepFor(0.5f);
    EXPECT_NEAR(src.time(), 0.5f, 1e-4f);
    stepFor(0.6f);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(Audio, SwitchingOffStopsAndSwitchingOnReplaysWhenPlayOnAwake) {
    AudioSource& src = makeSource(true);
    src.gameObject().setActive(false);
    src.gameObject().setActive(true);  // the clip was set after the source woke; this is its first play
    EXPECT_TRUE(src.isPlaying());
    stepFor(0.5f);
    src.gameObject().setActive(false);
    EXPECT_FALSE(src.isPlaying());
    src.play();  // refused while off
    EXPECT_FALSE(src.isPlaying());
    src.gameObject().setActive(true);
    EXPECT_TRUE(src.isPlaying());
    // Playback starts over and does not resume at the 0.5 it had reached.
    EXPECT_FLOAT_EQ(src.time(), 0.0f);

    src.playOnAwake = false;
    // Toggles the component and not its object; with playOnAwake off, coming back on starts
    // nothing.
    src.setEnabled(false);
    src.setEnabled(true);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(Audio, ChangingTheClipStopsWhatPlayed) {
    AudioSource& src = makeSource();
    src.play();
    stepFor(0.3f);
    src.setClip(AudioClip::create("Other", 5.0f));
    EXPECT_FALSE(src.isPlaying());
    src.play();
    // 2 seconds is past the old clip's end but within the new one's 5, so the new length must be
    // in use.
    stepFor(2.0f);
    EXPECT_TRUE(src.isPlaying());
}

TEST_F(Audio, OneShotCountsAsPlayingUntilItEnds) {
    AudioSource& src = makeSource();
    src.playOneShot(AudioClip::create("Click", 0.25f), 0.5f);
    EXPECT_TRUE(src.isPlaying());
    // A one-shot makes the source count as playing but does not move the position, which belongs
    // to the main clip.
    EXPECT_FLOAT_EQ(src.time(), 0.0f);
    stepFor(0.3f);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(Audio, ClipsAreFoundByNameAndAMissingOneIsReportedOnce) {
    EXPECT_EQ(AudioClip::get("Beep"), oneSecond);
    EXPECT_EQ(AudioClip::get("Nope"), nullptr);
    EXPECT_EQ(AudioClip::get("Nope"), nullptr);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "Nope"), 1u);
}

}  // namespace
