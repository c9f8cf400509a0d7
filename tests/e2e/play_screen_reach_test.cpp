// What `screen` says a finger can reach: the drag targets beside the buttons, and a button or
// drag target that another panel lies over at its centre, where a tap lands, marked as covered.
#include "tests/e2e/program_fixture.h"

#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

const char* kSeatedInTheOpenWorld = R"(wait 2
drag JoyStick 90 120 1
wait 0.5
tap EnterButton
wait 4.6
)";

struct ReachRow {
    const char* name;
    const char* mode;
    int storyDone;  // -1: a fresh profile
    const char* script;   // up to the screen that is read
    std::vector<const char*> shown;     // lines of that screen
    std::vector<const char*> notShown;  // and lines it must not have
};

class ScreenReach : public PlayScript, public ::testing::WithParamInterface<ReachRow> {};

TEST_P(ScreenReach, TheScreenTellsWhatAFingerReaches) {
    const ReachRow& row = GetParam();
    if (row.storyDone >= 0) pastTheLessons(row.storyDone);
    ProgramRun run = play(row.mode, std::string(row.script) + "screen\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::size_t at = run.output.rfind("> screen\n");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string screen = run.output.substr(at);
    for (const char* line : row.shown) EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
    for (const char* line : row.notShown) EXPECT_EQ(screen.find(line), std::string::npos) << line << "\n" << screen;
}

const std::string kPaused = std::string(kSeatedInTheOpenWorld) + "tap PasueButton\nwait 0.2\n";

INSTANTIATE_TEST_SUITE_P(
    Play, ScreenReach,
    ::testing::Values(
        ReachRow{"FreePlayOnFoot", "--mode openworld", -1, "wait 2\n",
                 {"drag targets:\n  JoyStick\n  LookArea\n", "  PunchButtonChar \"PUNCH\"\n", "  PasueButton \"II\"\n"},
                 {"(covered"}},
        ReachRow{"FreePlaySeated", "--mode openworld", -1, kSeatedInTheOpenWorld,
                 {"  RaceBtnJeep \"RACE\"\n", "  ExitButton \"EXIT\"\n"}, {"(covered"}},
        ReachRow{"PausedOverTheCarsControls", "--mode openworld", -1, kPaused.c_str(),
                 {"  RaceBtnJeep \"RACE\" (covered by PausePanel)\n", "  ExitButton \"EXIT\" (covered by PausePanel)\n",
                  "  PasueButton \"II\" (covered by PausePanel)\n", "  ResumeButton \"RESUME\"\n",
                  "  PauseMenuButton \"MENU\"\n"},
                 {"ResumeButton \"RESUME\" (covered"}},
        // The panel lies over the middle of the screen: the look area under it, not the stick.
        ReachRow{"ResultOverTheControls", "--mode story --mission 1", 0, "wait 2\ncomplete\nwait 3\n",
                 {"  reward_2x \"2X REWARD\"\n", "  RestartButton \"RESTART\"\n",
                  "drag targets:\n  JoyStick\n  LookArea (covered by MissionCompleted_Panel)\n"},
                 {"reward_2x \"2X REWARD\" (covered", "NextButton \"NEXT\" (covered"}},
        // A drag anywhere on the ringing panel answers, on the icon as well as beside it.
        ReachRow{"TheCallRinging", "--mode story --mission 2", 1, "wait 2\ndrag JoyStick 90 120 1\nwait 2\n",
                 {"drag targets:\n  CallPanel\n  CallIcon\n"}, {"(covered"}}),
    [](const ::testing::TestParamInfo<ReachRow>& info) { return std::string(info.param.name); });

}  // namespace
