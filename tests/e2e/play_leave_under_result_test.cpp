// An open-world mission's leave button through the program: it is not offered over the result or
// the fail panel, so the mission ends only through the panel's own buttons, which find it running
// and bring play back; a restart offers it again with the mission.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include <ostream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Seated in the car at the start of the first check-point mission, its clock running.
const std::string kToTheMission = e2e::kCheckPointMissionStarted + R"(screen
)";

struct Row {
    const char* name;
    const char* end;      // the gestures from the running mission to its panel
    const char* panel;    // the panel they bring up
    const char* button;   // the panel's button pressed after the leave was tried
    bool missionAgain;    // that button plays the mission again

    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class LeaveUnderResultTest : public PlayScript, public ::testing::WithParamInterface<Row> {};

TEST_P(LeaveUnderResultTest, TheMissionEndsOnlyThroughThePanel) {
    const Row& row = GetParam();
    const std::string tap = std::string("> tap ") + row.button;
    ProgramRun run = play("--mode openworld", std::string(kToTheMission) + row.end + "screen\n" +
                                                  "tap LeaveMissionOpenWorld\nwait 1\nstate\ntap " + row.button +
                                                  "\nwait 1\nscreen\nstate\nquit\n");
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 3) << "the leave tap finds no button\n" << out << run.errors;

    const std::size_t leave = out.find("> tap LeaveMissionOpenWorld");
    ASSERT_NE(leave, std::string::npos) << out;
    const std::size_t lastScreen = out.rfind("> screen", leave);
    const std::size_t started = out.find("> tap OpenWorldObjectiveOk");
    ASSERT_LT(started, lastScreen) << out;
    const std::string running = out.substr(started, lastScreen - started);
    ASSERT_NE(running.find("LeaveMissionOpenWorld \"LEAVE\""), std::string::npos) << "offered while the mission runs\n" << running;

    const std::string underPanel = out.substr(lastScreen, out.find(tap) - lastScreen);
    ASSERT_NE(underPanel.find(row.panel), std::string::npos) << out;
    EXPECT_EQ(underPanel.find("LeaveMissionOpenWorld \"LEAVE\""), std::string::npos) << underPanel;
    EXPECT_NE(underPanel.find("! nothing named 'LeaveMissionOpenWorld' is on screen"), std::string::npos) << underPanel;
    EXPECT_NE(underPanel.find("open-world mission: CheckPointsNorthRoad(Clone)"), std::string::npos)
        << "the mission waits for the panel\n" << underPanel;

    const std::string back = out.substr(out.find(tap));
    EXPECT_EQ(back.find("[warning]"), std::string::npos) << "the panel's button finds its mission\n" << back;
    EXPECT_EQ(back.find(row.panel), std::string::npos) << back;
    EXPECT_EQ(back.find("open-world mission: CheckPointsNorthRoad(Clone)") != std::string::npos, row.missionAgain) << back;
    EXPECT_EQ(back.find("LeaveMissionOpenWorld \"LEAVE\"") != std::string::npos, row.missionAgain) << back;
    EXPECT_NE(back.find("RaceBtnJeep"), std::string::npos) << "the seated player drives on\n" << back;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, LeaveUnderResultTest,
    ::testing::Values(
        // Through the four check points: the result panel, then back to free driving.
        Row{"NextAfterAWin", "press RaceBtnJeep\nwait 8\nrelease RaceBtnJeep\nwait 3\n", "MissionCompleted_Panel", "NextButton", false},
        // The clock runs out: the fail panel, then free driving or the same mission again.
        Row{"ContinueAfterALoss", "wait 61\n", "MissionFail_Panel", "FailContinueButton", false},
        Row{"RestartAfterALoss", "wait 61\n", "MissionFail_Panel", "FailRestartButton", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
