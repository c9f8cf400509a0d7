// A check-point mission's guidance through the program, whatever the player did before it in
// the open world: the indicator shows its first check point, and driving where it points counts.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// Seated in the car at the spawn.
const char* kSeated = R"(wait 2
walk-to-target 30 Jeep(Clone)
tap EnterButton
wait 4.6
)";

// The first check-point mission started at its station, then one leg where the guidance points.
const char* kTheCheckPoints = R"(drive-to-target 60 CheckPointStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
state
drive-to-target 60
state
quit
)";

struct Before {
    const char* name;
    const char* script;  // from the seat to free driving again
    const char* ended;   // what the output says once it has
};

void PrintTo(const Before& b, std::ostream* os) { *os << b.name; }

class CheckPointGuidance : public PlayScript, public ::testing::WithParamInterface<Before> {};

TEST_P(CheckPointGuidance, ShowsTheFirstCheckPointAndLeadsThroughIt) {
    const Before& before = GetParam();
    const ProgramRun run = play("--mode openworld", std::string(kSeated) + before.script + kTheCheckPoints);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    findInOrder(run.output, {before.ended, "> tap OpenWorldObjectiveOk", "> state",
                             "open-world mission: CheckPointsNorthRoad(Clone), check points 1,",
                             "guidance target: CheckPoint, 26.80 m from the player", "drove to CheckPoint in ",
                             "check points 1/4"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckPointGuidance,
    ::testing::Values(
        // Nothing before: the guidance the scene starts with.
        Before{"FirstOfTheDrive", "", "> wait 4.6"},
        // Each delivery hides the indicator, and the mission ends on the last one.
        Before{"AfterAWoodMission", R"(drive-to-target 60 WoodStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
drive-to-target 60 WoodPile1
wait 2
drive-to-target 60
wait 2
drive-to-target 60 WoodPile2
wait 2
drive-to-target 60
wait 4
state
tap NextButton
wait 2
)",
               "logs stored 6/6"},
        // Each unhitching hides the indicator, and the mission ends on the last one.
        Before{"AfterATrolleyMission", R"(drive-to-target 60 TrolleyStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
drive-to-target 60
wait 5
state
tap NextButton
wait 2
)",
               "trolley 1, ended"},
        // The pause hides the indicator, and the leave from the pause panel gives it no resume.
        Before{"AfterPauseThenLeave", R"(drive-to-target 60 CheckPointStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
tap PasueButton
tap LeaveMissionOpenWorld
wait 1
state
)",
               "time scale: 1.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
