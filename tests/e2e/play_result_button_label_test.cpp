// The result panel's next button says what it does: the next story mission in story mode, back
// to the drive after an open-world mission.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

struct LabelRow {
    const char* id;
    const char* args;
    std::string toTheMission;
    const char* button;  // its line on the result screen
    const char* other;   // the other mode's label, never on it
};

void PrintTo(const LabelRow& row, std::ostream* os) { *os << row.id; }

class ResultButtonLabel : public PlayScript, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(ResultButtonLabel, SaysWhatTheButtonDoes) {
    const LabelRow& row = GetParam();
    const ProgramRun run = play(row.args, row.toTheMission + "complete\nwait 3\nscreen\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::size_t shown = findInOrder(run.output, {"> complete", "> screen", "MissionCompleted_Panel", row.button});
    ASSERT_NE(shown, std::string::npos);
    EXPECT_EQ(run.output.find(row.other, run.output.find("> screen")), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ResultButtonLabel,
    ::testing::Values(LabelRow{"StoryMission", "--mode story --mission 1", "wait 2\n", "  NextButton \"NEXT\"\n", "\"CONTINUE\""},
                      LabelRow{"OpenWorldMission", "--mode openworld", e2e::kCheckPointMissionStarted, "  NextButton \"CONTINUE\"\n", "\"NEXT\""}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
