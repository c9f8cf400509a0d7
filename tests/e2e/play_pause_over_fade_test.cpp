// The pause button through the program while a black fade is up: where a stage leaves it on, it is
// drawn over the fade and a tap on it pauses, the fade waits behind the pause panel, and resume
// lets the stage run on out of the fade.
#include "tests/e2e/program_fixture.h"

#include <ostream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

struct Row {
    const char* name;
    const char* options;
    int storyDone;        // story missions the profile has done, -1: a fresh profile
    const char* toFade;   // the gestures that end where a stage starts its black fade

    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class PauseOverFadeTest : public PlayScript, public ::testing::WithParamInterface<Row> {};

const char* kPausedInTheFade = R"(screen
tap PasueButton
screen
state
wait 3
screen
tap ResumeButton
wait 6
screen
state
quit
)";

TEST_P(PauseOverFadeTest, APauseTapPausesAndResumeLetsTheStageRunOn) {
    const Row& row = GetParam();
    if (row.storyDone >= 0) pastTheLessons(row.storyDone);
    ProgramRun run = play(row.options, std::string(row.toFade) + kPausedInTheFade);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;

    const std::size_t paused = out.find("> tap PasueButton");
    const std::size_t resumed = out.find("> tap ResumeButton");
    ASSERT_NE(paused, std::string::npos) << out;
    ASSERT_NE(resumed, std::string::npos) << out;
    const std::size_t fadeScreen = out.rfind("> screen", paused);
    const std::string inFade = out.substr(fadeScreen, paused - fadeScreen);
    ASSERT_NE(inFade.find("FadeInPanel"), std::string::npos) << "the stage's fade is up\n" << inFade;
    ASSERT_NE(inFade.find("PasueButton \"II\""), std::string::npos) << inFade;

    const std::string whilePaused = out.substr(paused, resumed - paused);
    EXPECT_NE(whilePaused.find("PausePanel"), std::string::npos) << whilePaused;
    EXPECT_NE(whilePaused.find("time scale: 0.00, paused"), std::string::npos) << whilePaused;
    const std::size_t later = whilePaused.find("> wait 3");
    ASSERT_NE(later, std::string::npos) << whilePaused;
    EXPECT_NE(whilePaused.find("FadeInPanel", later), std::string::npos) << "the fade waits for the resume\n" << whilePaused;

    const std::string after = out.substr(resumed);
    EXPECT_EQ(after.find("PausePanel"), std::string::npos) << after;
    EXPECT_EQ(after.find("FadeInPanel"), std::string::npos) << "the stage ran on out of its fade\n" << after;
    EXPECT_NE(after.find("time scale: 1.00"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Fades, PauseOverFadeTest,
    ::testing::Values(
        // Story mission 3: the buggy team reaches the town; the fade before the end cut-scene.
        Row{"BuggyAtTheTown", "--mode story --mission 3", 2,
            "wait 3\ndrag JoyStick 60 0 0.8\nwait 3\ndrag CallIcon 60 0\nwait 18\ntap HorseMount\nwait 1\n"
            "ride-to-target 30\nwait 6\nride-to-target 60\n"},
        // Story mission 4: the mission's horse reaches the hill top; the fade while the rider joins.
        Row{"HorseAtTheHillTop", "--mode story --mission 4", 3,
            "wait 3\ndrag JoyStick 0 40 0.3\nwait 3\ndrag CallIcon 60 0\nwait 19\nwalk-to-target 30 Horse(Clone)\n"
            "tap HorseMount\nwait 1\nride-to-target 60\nwait 5\nwalk-to-target 60\ntap HorseMount\nwait 1\n"
            "ride-to-target 60\n"},
        // Open world: the car reaches the trolley; the fade while it is hitched.
        Row{"TrolleyHitched", "--mode openworld", -1,
            "wait 2\nwalk-to-target 30 Jeep(Clone)\ntap EnterButton\nwait 4.6\ndrive-to-target 60 TrolleyStart1\n"
            "tap StartButtonOpenWorldMissions\nwait 1\ntap OpenWorldObjectiveOk\ndrive-to-target 60\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
