// On the very first play the sprint press that ends the on-foot lesson brings the friend's call,
// and the seat waits for it. Once it has rung, a sprint press brings no call: beside the car or
// the horse the seat stays offered and takes the player at once.
#include "tests/e2e/play_output.h"
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include <ostream>
#include <string>

namespace {

using e2e::count;
using e2e::outputOf;
using e2e::PlayScript;
using e2e::ProgramRun;

// The lesson's sprint, the call it brings, answered, and its split screen.
const char* kSprintAndCall = "tap SprintButtonChar\nwait 1.6\ndrag CallIcon 60 0\nwait 18\n";

struct SprintRow {
    const char* name;
    int mission;           // 1 to 4, played on a fresh profile
    const char* approach;  // from the split screen's end into reach of the seat
    const char* seat;      // the button that takes the seat
    const char* seated;    // a control that shows once seated
};

void PrintTo(const SprintRow& r, std::ostream* os) { *os << r.name; }

class SprintAfterCall : public PlayScript, public ::testing::WithParamInterface<SprintRow> {};

TEST_P(SprintAfterCall, LeavesTheSeatOffered) {
    const SprintRow& row = GetParam();
    const std::string script = e2e::kOnFootLessonToTheSprint + kSprintAndCall + row.approach +
                               "tap SprintButtonChar\n"
                               "screen\n"
                               "tap " + row.seat + "\nwait 6.5\n"  // seated, and the first race hint up
                               "screen\nstate\nquit\n";
    const ProgramRun run = play("--mode story --mission " + std::to_string(row.mission), script);
    const std::string& out = run.output;
    ASSERT_EQ(run.exitCode, 0) << "every gesture found its button\n" << out << run.errors;

    const std::string afterSprint = outputOf(out, "screen", 0);
    EXPECT_NE(afterSprint.find(std::string("  ") + row.seat + " \""), std::string::npos)
        << "no call is on its way: the seat is still offered\n" << afterSprint;
    const std::string seated = outputOf(out, "screen", 1);
    EXPECT_NE(seated.find(std::string("  ") + row.seated + " \""), std::string::npos) << seated;
    EXPECT_EQ(seated.find("CallPanel"), std::string::npos) << "and no second call rings\n" << seated;
}

INSTANTIATE_TEST_SUITE_P(
    Seats, SprintAfterCall,
    ::testing::Values(
        // To the driver's door, well inside the car's reach.
        SprintRow{"Mission1Car", 1, "drag JoyStick 90 85 1.6\n", "EnterButton", "RaceBtnJeep"},
        // The horse stands beside the player in the horse house.
        SprintRow{"Mission3Horse", 3, "walk-to-target 10 Horse(Clone)\nwait 0.5\n", "HorseMount", "HorseDisMount"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lesson's own sprint beside the horse: the call is on its way, so MOUNT waits for its end
// and then takes the player.
TEST_F(SprintAfterCall, TheLessonsSprintHoldsTheHorseUntilTheCallEnds) {
    const std::string script = e2e::kOnFootLessonToTheSprint +
                               "walk-to-target 10 Horse(Clone)\nwait 0.5\n"
                               "screen\n"
                               "tap SprintButtonChar\n"
                               "tap HorseMount\n"
                               "wait 1.6\ndrag CallIcon 60 0\nwait 18\n"
                               "screen\n"
                               "tap HorseMount\nwait 1\n"
                               "screen\nquit\n";
    const ProgramRun run = play("--mode story --mission 3", script);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 3) << out << run.errors;
    EXPECT_EQ(count(out, "\n! "), 1u) << "only the mount while the call is on its way is refused\n" << out;
    EXPECT_NE(out.find("> tap HorseMount\n! nothing named 'HorseMount' is on screen\n"), std::string::npos) << out;
    EXPECT_NE(outputOf(out, "screen", 0).find("  HorseMount \"MOUNT\""), std::string::npos) << out;
    EXPECT_NE(outputOf(out, "screen", 1).find("  HorseMount \"MOUNT\""), std::string::npos) << "offered after the call\n" << out;
    EXPECT_NE(outputOf(out, "screen", 2).find("  HorseDisMount \""), std::string::npos) << out;
}

}  // namespace
