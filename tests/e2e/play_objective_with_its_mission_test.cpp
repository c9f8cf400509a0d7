// The open world's objective panel tells of the running mission: once the mission is left, or
// its result or fail panel shows, the objective goes with it, answered or not.
#include "tests/e2e/play_output.h"
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::outputOf;

class PlayObjectiveWithItsMission : public e2e::PlayScript {};

// The check-point mission started, its objective not yet answered.
std::string startedUnanswered() {
    std::string leg = e2e::kCheckPointMissionStarted;
    return leg.substr(0, leg.rfind("tap OpenWorldObjectiveOk"));
}

TEST_F(PlayObjectiveWithItsMission, LeavingBeforeOkTakesTheObjectiveAway) {
    const auto run = play("--mode openworld", startedUnanswered() + "screen\ntap PasueButton\ntap LeaveMissionOpenWorld\nwait 1\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(outputOf(run.output, "screen", 0).find("  OpenWorldObjectivePanel\n"), std::string::npos) << run.output;
    EXPECT_EQ(outputOf(run.output, "screen", 1).find("OpenWorldObjectivePanel"), std::string::npos) << run.output;
}

TEST_F(PlayObjectiveWithItsMission, AResultOverAnUnansweredObjectiveTakesItAway) {
    const auto run = play("--mode openworld", startedUnanswered() + "complete\nwait 1\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string screen = outputOf(run.output, "screen", 0);
    EXPECT_NE(screen.find("MissionCompleted_Panel"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("OpenWorldObjectivePanel"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("(covered by"), std::string::npos) << screen;
}

}  // namespace
