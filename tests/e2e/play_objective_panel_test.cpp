// The objective panel through the program: its text goes 5 s after it is set, a tap on the
// panel brings it back and the next tap hides it; and each new objective is shown when it comes.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// The text of the first `screen` after `command` (searched for from `from`).
std::string screenAfter(const std::string& out, const std::string& command, std::size_t& from) {
    const std::size_t at = out.find("> " + command + "\n", from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no '" << command << "' after " << from << " in\n" << out;
        return {};
    }
    const std::size_t begin = out.find("> screen\n", at);
    const std::size_t end = out.find("\n> ", begin + 1);
    from = end;
    return out.substr(begin, end - begin);
}

struct Mission {
    const char* name;
    int number;     // 1 to 4
    const char* objective;  // the first one, as shown
};

void PrintTo(const Mission& m, std::ostream* os) { *os << m.name; }

class ObjectivePanel : public PlayScript, public ::testing::WithParamInterface<Mission> {};

TEST_P(ObjectivePanel, ATapBringsTheHiddenTextBackAndTheNextHidesIt) {
    const Mission& mission = GetParam();
    pastTheLessons(mission.number - 1);
    const ProgramRun run = play("--mode story --mission " + std::to_string(mission.number), R"(wait 3
drag JoyStick 0 40 0.3      # the friend calls 2.5 s after the first step
wait 3
drag CallIcon 60 0
wait 18                     # the split screen ends: the first objective
screen
wait 6
screen
tap objectivePanel
screen
wait 6
screen
tap objectivePanel
screen
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string text = std::string("ObjText: \"") + mission.objective + "\"";
    std::size_t from = 0;
    EXPECT_NE(screenAfter(run.output, "wait 18", from).find(text), std::string::npos) << "set";
    EXPECT_EQ(screenAfter(run.output, "wait 6", from).find("ObjText:"), std::string::npos) << "hidden 5 s later";
    const std::string back = screenAfter(run.output, "tap objectivePanel", from);
    EXPECT_NE(back.find(text), std::string::npos) << "brought back\n" << back;
    EXPECT_NE(screenAfter(run.output, "wait 6", from).find(text), std::string::npos) << "it stays until tapped";
    EXPECT_EQ(screenAfter(run.output, "tap objectivePanel", from).find("ObjText:"), std::string::npos) << "hidden again";
}

INSTANTIATE_TEST_SUITE_P(Missions, ObjectivePanel,
                         ::testing::Values(Mission{"TheMud", 1, "WALK TO THE JEEP"}, Mission{"TheTow", 2, "TOW YOUR FRIEND'S JEEP"},
                                           Mission{"TheBuggy", 3, "HITCH THE BUGGY TO THE HORSE"},
                                           Mission{"TheHill", 4, "RIDE TO THE HILL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mission 3's last objective comes long after the first one's text was hidden.
TEST_F(PlayScript, TheBuggysObjectiveIsShownWhenTheBuggyIsReady) {
    pastTheLessons(2);
    const ProgramRun run = play("--mode story --mission 3", R"(wait 3
drag JoyStick 60 0 0.8
wait 3
drag CallIcon 60 0
wait 18
tap HorseMount
wait 1
ride-to-target 30           # to the buggy: the swap behind the black screen
wait 6
screen
wait 5.5
screen
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::size_t from = run.output.find("> ride-to-target 30");
    const std::string set = screenAfter(run.output, "wait 6", from);
    EXPECT_NE(set.find("ObjText: \"GO TOWARDS THE DUZUZIDOR TO DROP THE LUGGUAGE\""), std::string::npos) << set;
    EXPECT_EQ(screenAfter(run.output, "wait 5.5", from).find("ObjText:"), std::string::npos) << "hidden 5 s later, as every objective";
}

}  // namespace
