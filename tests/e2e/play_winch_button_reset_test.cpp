// Story mission 1's steps that take the winch back (the stone area's fly-over, the rock pull's
// set-up, the drop-off at the friend's house) release its button with it: an armed button does
// not stay red, and its next tap arms the winch again instead of releasing it.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Into the mud, winched out at the first hook post, four-wheel drive: the road to the stone area.
const std::string kToTheStoneArea = e2e::kMissionOneHookAtThePost + R"(wait 0.5
press RaceBtnJeep
wait 8
release RaceBtnJeep
tap FourWheelsBtn
)";
const std::string kIntoTheStoneArea = "press RaceBtnJeep\nwait 5\nrelease RaceBtnJeep\nwait 3\n";
const std::string kPastTheFlyOver = "tap skipButtonStoneArea\nwait 1\n";
const std::string kToTheRock = "press RaceBtnJeep\nwait 3\nrelease RaceBtnJeep\nwait 2\n";
const std::string kRockPulled = "touch Rock\nwait 0.5\npress BreakBtnJeep\nwait 12\nrelease BreakBtnJeep\nwait 12\n";
const std::string kToTheHouse = "press RaceBtnJeep\nwait 3\nrelease RaceBtnJeep\nwait 3\n";

struct Row {
    const char* name;
    std::string before;   // up to the road into the step, the winch not armed
    std::string reach;    // driven, with the winch armed, into the step
    std::string then;     // what the player does next, ending on `state` or `screen`
    const char* thenShows;
};

const Row kRows[] = {
    // After the fly-over the winch button is there again: its tap arms.
    {"StoneAreaFlyOver", kToTheStoneArea, kIntoTheStoneArea, kPastTheFlyOver + "tap WinchBtn_Throw\nstate\n",
     "winch: armed, button red"},
    // The rock pull hides the button; when it is back after the pull, its tap arms.
    {"RockPullSetUp", kToTheStoneArea + kIntoTheStoneArea + kPastTheFlyOver, kToTheRock,
     kRockPulled + "tap WinchBtn_Throw\nstate\n", "winch: armed, button red"},
    // The drop-off ends the mission with the car's controls hidden.
    {"DropOff", kToTheStoneArea + kIntoTheStoneArea + kPastTheFlyOver + kToTheRock + kRockPulled, kToTheHouse, "screen\n",
     "MissionEndStartPanel"},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class WinchButtonReset : public PlayScript, public ::testing::WithParamInterface<Row> {
protected:
    // The friend's first call is what lets the player into the car; the profile has had it.
    void SetUp() override {
        PlayScript::SetUp();
        seedProfile({{"IsPhoneFistTime", 1}});
    }
};

// The text after each `state` or `screen` command, in order.
std::vector<std::string> reports(const std::string& out) {
    std::vector<std::string> found;
    for (std::size_t at = out.find("\n> "); at != std::string::npos;) {
        const std::size_t next = out.find("\n> ", at + 1);
        const std::string part = out.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (part.starts_with("> state") || part.starts_with("> screen")) found.push_back(part);
        at = next;
    }
    return found;
}

TEST_P(WinchButtonReset, TheStepThatTakesTheWinchBackReleasesItsButton) {
    const Row& row = GetParam();
    const ProgramRun run = play("--mode story --mission 1",
                                row.before + "tap WinchBtn_Throw\nstate\n" + row.reach + "state\n" + row.then + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("\n! "), std::string::npos) << "every command went through:\n" << run.output;
    const std::vector<std::string> said = reports(run.output);
    ASSERT_EQ(said.size(), 3u) << run.output;
    EXPECT_NE(said[0].find("winch: armed, button red"), std::string::npos) << "armed on the way in:\n" << said[0];
    EXPECT_NE(said[1].find("winch: off, button white"), std::string::npos) << "released with the winch:\n" << said[1];
    EXPECT_NE(said[2].find(row.thenShows), std::string::npos) << row.thenShows << "\n" << said[2];
}

INSTANTIATE_TEST_SUITE_P(Steps, WinchButtonReset, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
