// A mission's end through the program: the result screen, its figures and the next mission.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Returns the index just past the first match at or after from, or npos when there is none. Checks
// that start there can't be met by text printed earlier.
std::size_t after(const std::string& text, const std::string& what, std::size_t from = 0) {
    const std::size_t at = text.find(what, from);
    return at == std::string::npos ? at : at + what.size();
}

TEST_F(PlayScript, TheFirstMissionEndsOnTheResultScreenAndNextBuildsTheSecond) {
    // The complete command ends the mission without driving it, and the three seconds let the
    // figures finish counting. The doubled reward must be tapped before NextButton, while the
    // result screen is still up.
    ProgramRun run = play("--mode story --mission 1",
                          "wait 2\ncomplete\nwait 3\nscreen\nstate\ntap reward_2x\ntap NextButton\nwait 2\nstate\nprefs\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    // The figures counted up to their final form, and the doubled reward is offered.
    EXPECT_NE(out.find("timeText: \"00:00:01\""), std::string::npos) << out;
    EXPECT_NE(out.find("MissionDistanceText: \"0.0KM\""), std::string::npos) << out;
    // 500 for the mission and 60 as time bonus make 560.
    EXPECT_NE(out.find("TotalRewardText: \"560\""), std::string::npos) << out;
    EXPECT_NE(out.find("reward_2x \"2X REWARD\""), std::string::npos) << out;
    EXPECT_NE(out.find("time bonus \"60\", reward \"500\", total \"560\"; doubled reward offered"), std::string::npos) << out;
    EXPECT_NE(out.find("coins: 560, xp: 1"), std::string::npos) << out;
    // Next builds the second mission at its own spawn points; the doubled reward was paid.
    const std::size_t next = after(out, "> tap NextButton");
    // The first mission's state printed similar lines, so the checks below start after this tap
    // and read the second mission's output.
    ASSERT_NE(next, std::string::npos) << out;
    EXPECT_NE(out.find("mode: story, mission 2", next), std::string::npos) << out;
    EXPECT_NE(out.find("car: Jeep(Clone) at (-40.00, 0.00, 60.00)", next), std::string::npos) << out;
    EXPECT_NE(out.find("built: story timer running", next), std::string::npos) << out;
    // The doubling pays the total once more, 560 + 560 = 1120, while xp stays at 1.
    EXPECT_NE(out.find("coins: 1120, xp: 1", next), std::string::npos) << out;
    EXPECT_NE(out.find("StoryModeMission = 1", next), std::string::npos) << out;
    // Just the key is checked, since the stored time isn't fixed by this test.
    EXPECT_NE(out.find("MissionTime1 = ", next), std::string::npos) << out;
}

TEST_F(PlayScript, PauseFreezesTheClockAndRestartFromTheResultPlaysTheMissionAgain) {
    // One script covers both halves: five seconds spent paused, then a mission completed, refused
    // a second completion, and restarted from the result screen.
    ProgramRun run = play("--mode story --mission 2",
                          "wait 2\ntap PasueButton\nwait 5\nstate\ntap ResumeButton\nstate\ncomplete\ncomplete\nwait 3\n"
                          "tap RestartButton\nwait 2\nstate\nquit\n");
    EXPECT_EQ(run.exitCode, 3) << run.output;  // the second complete is refused
    const std::string& out = run.output;
    // Seven seconds have been waited by this point, but the five under pause don't count, so the
    // timer still shows one second.
    EXPECT_NE(out.find("time scale: 0.00, paused\nmission timer: 00:00:01"), std::string::npos) << out;
    EXPECT_NE(out.find("! the result screen is already up"), std::string::npos) << out;
    const std::size_t restarted = after(out, "> tap RestartButton");
    ASSERT_NE(restarted, std::string::npos) << out;
    EXPECT_NE(out.find("mode: story, mission 2", restarted), std::string::npos) << out;
    // 750 + 60 = 810. A second payment, from the refused complete or from the restart, would raise
    // this figure.
    EXPECT_NE(out.find("coins: 810, xp: 1", restarted), std::string::npos) << out;  // paid once: 750 and the bonus
}

TEST_F(PlayScript, TheMenuButtonOfThePausePanelGoesToTheMenu) {
    // Leaves from a running open-world session, so the way back to the menu is covered for this
    // mode too.
    ProgramRun run = play("--mode openworld", "wait 2\ntap PasueButton\ntap PauseMenuButton\nwait 1\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("scene: Menu"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("menu screen: MainPanel"), std::string::npos) << run.output;
}

}  // namespace
