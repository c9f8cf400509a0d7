// The story template root's own rules: the horse locks by experience, the timer and its text, and
// the horse-lock notice. The hub is wired by hand; the runtime's fixed step drives the timer.

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "game/story/h_mission_manger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::GameObject;

// Checks HMissionManger against a GameManager built by hand, so each rule can be tried without the
// gameplay scene. SetUp makes the hub with its panels hidden, a test sets the mission index and
// experience, and createMission then brings the root to life, which already settles the locks.
// Timer tests switch on the hub's IsTimer and advance the clock through play. The mission index,
// mode and time scale are static and outlive a test, so the hand-over values are reset on both
// sides of it.
class MissionRootTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    GameManager* hub = nullptr;

    void SetUp() override {
        // This has to come before the mode is set below, or the reset could replace the
        // out-of-range mode again.
        resetHandOverValues();
        // No mode builds anything: this hub is wired by hand.
        ModeSelection::Modes = static_cast<ModeSelection::GameModes>(-1);
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
        hub->MissionTimerParent = panel("MissionTimerParent", false);
        // The text sits under a parent that starts hidden, so a parent found active later was
        // switched on by the mission root.
        hub->MissionTimerText = GameObject::create("MissionTimerText", &hub->MissionTimerParent->transform())
                                    .addComponent<engine::Text>();
        // The timer never formats a text like this, so finding it unchanged proves that nothing
        // was written, which "00:00:00" could not show.
        hub->MissionTimerText->text = "--";
        hub->HorseLockPanel = panel("HorseLockPanel", false);
        hub->CallPanel = panel("CallPanel", false);
        hub->PausePanel = panel("PausePanel", false);
    }
    void TearDown() override { resetHandOverValues(); }

    static GameObject& panel(const char* name, bool active) {
        GameObject& go = GameObject::create(name);
        go.setActive(active);
        return go;
    }

    // A template root as the hub creates it: the locks and the component wake with it.
    HMissionManger& createMission(bool withLocks = true) {
        // The scope lasts until the function returns, so the locks assigned after addComponent are
        // in place when the component wakes. Without it the component could wake with both
        // references empty.
        engine::BuildScope scope;
        GameObject& root = GameObject::create("StoryMission(Clone)");
        auto& mission = root.addComponent<HMissionManger>();
        if (withLocks) {
            mission.HorseLock1 = GameObject::create("HorseLock1", &root.transform());
            mission.HorseLock2 = GameObject::create("HorseLock2", &root.transform());
        }
        return mission;
    }

    // Runs `seconds` of play in fixed steps of `stepSeconds`.
    void play(float seconds, float stepSeconds) {
        // The fixed step and the longest allowed frame both equal the step passed in, so a frame
        // as long as 100 s is not cut short by a smaller limit.
        runtime.time().settings.fixedDeltaTime = stepSeconds;
        runtime.time().settings.maximumDeltaTime = stepSeconds;
        // Adding 0.5 rounds to the nearest count. For example, 75.4 / 0.02 should be 3770, but a
        // float quotient slightly below that would lose a step if simply truncated.
        const int steps = static_cast<int>(seconds / stepSeconds + 0.5f);
        for (int i = 0; i < steps; ++i) runtime.step(stepSeconds);
    }
};

struct LockRow {
    const char* name;
    int missionIndex;
    int xp;
    bool locksStay;
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure instead
// of its raw bytes.
void PrintTo(const LockRow& row, std::ostream* out) { *out << row.name; }

class HorseLockTest : public MissionRootTest, public ::testing::WithParamInterface<LockRow> {};

TEST_P(HorseLockTest, ExperienceFreesTheHorseInTheFirstTwoMissions) {
    const LockRow& row = GetParam();
    // Index and experience must be set before createMission, because the locks are checked right
    // after it with no frame run in between.
    PrefManager::MissionIndex = row.missionIndex;
    Prefs::setInt(PrefManager::Xp, row.xp);
    HMissionManger& mission = createMission();
    EXPECT_EQ(mission.HorseLock1->activeSelf(), row.locksStay);
    EXPECT_EQ(mission.HorseLock2->activeSelf(), row.locksStay);
    EXPECT_TRUE(hub->MissionTimerParent->activeSelf());
}

// Indexes count from 0. In the first two missions experience 1 keeps the locks and 2 frees the
// horse, so the limit lies between them. Indexes 2 and 3 keep the locks even with 5 or 2 points.
INSTANTIATE_TEST_SUITE_P(Rows, HorseLockTest,
                         ::testing::Values(LockRow{"Mission1Xp0", 0, 0, true}, LockRow{"Mission2Xp1", 1, 1, true},
                                           LockRow{"Mission1Xp2", 0, 2, false}, LockRow{"Mission2Xp9", 1, 9, false},
                                           LockRow{"Mission3Xp5", 2, 5, true}, LockRow{"Mission4Xp2", 3, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionRootTest, MissingHorseLocksAreSkippedWithOneLine) {
    PrefManager::MissionIndex = 0;
    // Three points in the first mission is a case that frees the horse, so the root really reaches
    // for the absent locks. Both are reported in one warning, not one each.
    Prefs::setInt(PrefManager::Xp, 3);
    HMissionManger& mission = createMission(false);
    EXPECT_TRUE(mission.gameObject().activeSelf());
    EXPECT_EQ(runtime.log().count(engine::LogLevel::Warning, "lacks HorseLock1 and HorseLock2; horse lock skipped"), 1u);
}

TEST_F(MissionRootTest, TimerWaitsForTheBuildToFinish) {
    // IsTimer is left off here, so 250 steps of play must leave both the text and the time
    // untouched.
    createMission();
    play(5.0f, 0.02f);
    EXPECT_EQ(hub->MissionTimerText->text, "--");
    EXPECT_EQ(hub->MissionTime, 0.0f);
}

struct TimerRow {
    const char* name;
    float seconds;
    float stepSeconds;  // the fixed step, so long missions take few frames
    const char* text;
};

void PrintTo(const TimerRow& row, std::ostream* out) { *out << row.name; }

class TimerTextTest : public MissionRootTest, public ::testing::WithParamInterface<TimerRow> {};

TEST_P(TimerTextTest, ShowsHoursMinutesSeconds) {
    const TimerRow& row = GetParam();
    createMission();
    hub->IsTimer = true;
    play(row.seconds, row.stepSeconds);
    EXPECT_EQ(hub->MissionTimerText->text, row.text);
    // The allowance grows with the duration because rounding adds up over the steps: about 0.0008
    // s for 75.4 s and 0.9 s for 25 hours.
    EXPECT_NEAR(hub->MissionTime, row.seconds, row.seconds * 1e-5f);
}

// The step divides each duration evenly: 11109 s is 529 steps of 21 s. Fractions are dropped, so
// 75.4 s reads 15 seconds past the minute. At 25 hours only the text wraps to 01:00:00, while
// MissionTime still holds 90000.
INSTANTIATE_TEST_SUITE_P(Rows, TimerTextTest,
                         ::testing::Values(TimerRow{"SeventyFiveSeconds", 75.4f, 0.02f, "00:01:15"},
                                           TimerRow{"ThreeHoursFiveMinutesNine", 3 * 3600 + 5 * 60 + 9, 21.0f, "03:05:09"},
                                           TimerRow{"TwentyFiveHoursWrapAtADay", 25 * 3600, 100.0f, "01:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionRootTest, PauseStopsTheTimer) {
    createMission();
    hub->IsTimer = true;
    play(2.0f, 0.02f);
    // The scale is static, so it is put back to 1 before the checks and later tests run at normal
    // speed.
    Time::setTimeScale(0.0f);
    runtime.stepFor(3.0f);
    Time::setTimeScale(1.0f);
    // A hundred float steps of 0.02 may add up to slightly less than 2, yet the text must not fall
    // back to 00:00:01.
    EXPECT_EQ(hub->MissionTimerText->text, "00:00:02");
    EXPECT_NEAR(hub->MissionTime, 2.0f, 1e-3f);
}

struct PopUpRow {
    const char* name;
    bool call, paused;
    bool shown;
};

void PrintTo(const PopUpRow& row, std::ostream* out) { *out << row.name; }

class HorsePopUpTest : public MissionRootTest, public ::testing::WithParamInterface<PopUpRow> {};

TEST_P(HorsePopUpTest, ShowsUnlessTheCallIsOnScreen) {
    const PopUpRow& row = GetParam();
    HMissionManger& mission = createMission();
    hub->CallPanel->setActive(row.call);
    hub->PausePanel->setActive(row.paused);
    mission.HorsePopUP();
    EXPECT_EQ(hub->HorseLockPanel->activeSelf(), row.shown);
    // Taking the notice down must also work in the row where it was never shown.
    mission.HorsePopDown();
    EXPECT_FALSE(hub->HorseLockPanel->activeSelf());
}

// The call alone blocks the notice. With the pause panel up as well it appears again, so the rule
// is "no call, or paused".
INSTANTIATE_TEST_SUITE_P(Rows, HorsePopUpTest,
                         ::testing::Values(PopUpRow{"NoCall", false, false, true}, PopUpRow{"DuringTheCall", true, false, false},
                                           PopUpRow{"DuringTheCallPaused", true, true, true},
                                           PopUpRow{"PausedWithoutCall", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
