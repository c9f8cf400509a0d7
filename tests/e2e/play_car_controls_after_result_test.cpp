// The open world's result and fail panels through the program: nobody gets in or out of the car
// behind them, and the buttons that bring play back show the car's controls only to a player
// seated in it. A player who walked off before the end gets the on-foot controls and an empty car
// that no race button can drive through the check points.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Through the four check points: the result panel.
const char* kWon = "press RaceBtnJeep\nwait 8\nrelease RaceBtnJeep\nwait 3\n";
// The clock runs out with the player at the wheel: the fail panel.
const char* kLostSeated = "wait 61\n";
// Out of the car at the start, then the clock runs out: the fail panel over a player on foot by the car.
const char* kLostOnFoot = "wait 1\ntap ExitButton\nwait 5\nwait 56\n";

struct Row {
    const char* name;
    const char* end;     // the gestures from the running mission to its panel
    const char* panel;   // the panel they bring up
    const char* button;  // the panel's button that brings play back
    bool seated;         // the player is still in the car

    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class CarControlsAfterResultTest : public PlayScript, public ::testing::WithParamInterface<Row> {};

struct CarAt {
    float x = 0, y = 0, z = 0, heading = 0, speed = -1;
};

// The first car line of `text`; speed -1 when there is none.
CarAt carIn(const std::string& text) {
    CarAt car;
    const std::size_t at = text.find("car: Jeep(Clone) at (");
    if (at != std::string::npos) {
        std::sscanf(text.c_str() + at, "car: Jeep(Clone) at (%f, %f, %f), heading %f deg, speed %f", &car.x, &car.y, &car.z,
                    &car.heading, &car.speed);
    }
    return car;
}

float groundDistance(const CarAt& a, const CarAt& b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string between(const std::string& out, const std::string& from, const std::string& to) {
    const std::size_t a = out.find(from);
    if (a == std::string::npos) return {};
    const std::size_t b = out.find(to, a + from.size());
    return out.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

TEST_P(CarControlsAfterResultTest, ShowTheControlsOfTheSeatThePlayerIsIn) {
    const Row& row = GetParam();
    const std::string tap = std::string("> tap ") + row.button;
    // RACE pressed after the button: it drives a seated player's car; with the player outside
    // there is no race button to press.
    ProgramRun run = play("--mode openworld", e2e::kCheckPointMissionStarted + row.end + "screen\nstate\n" + "tap " + row.button +
                                                  "\nwait 1\nscreen\nstate\npress RaceBtnJeep\nwait 3\nrelease RaceBtnJeep\n"
                                                  "# after the race\nstate\nquit\n");
    const std::string& out = run.output;

    const std::string underPanel = between(out, "> screen", tap);
    ASSERT_NE(underPanel.find(row.panel), std::string::npos) << out;
    EXPECT_EQ(underPanel.find("ExitButton"), std::string::npos) << "nobody gets out behind the panel\n" << underPanel;
    EXPECT_EQ(underPanel.find("EnterButton"), std::string::npos) << "nobody gets in behind the panel\n" << underPanel;
    EXPECT_EQ(underPanel.find("RaceBtnJeep"), std::string::npos) << underPanel;
    EXPECT_NE(underPanel.find(row.seated ? "player seat: in the car" : "player seat: on foot"), std::string::npos) << underPanel;

    const std::string back = between(out, tap, "> press RaceBtnJeep");
    ASSERT_FALSE(back.empty()) << out;
    EXPECT_EQ(back.find(row.panel), std::string::npos) << back;
    EXPECT_NE(back.find(row.seated ? "player seat: in the car" : "player seat: on foot"), std::string::npos) << back;
    for (const char* control : {"RaceBtnJeep", "BreakBtnJeep", "WinchBtn_Throw"}) {
        EXPECT_EQ(back.find(control) != std::string::npos, row.seated) << control << "\n" << back;
    }
    for (const char* control : {"JoyStickBase", "EnterButton"}) {
        EXPECT_EQ(back.find(control) != std::string::npos, !row.seated) << control << "\n" << back;
    }

    const std::size_t pressed = out.find("> press RaceBtnJeep", out.find(tap));
    ASSERT_NE(pressed, std::string::npos) << out;
    const std::string raced = out.substr(pressed);
    const CarAt before = carIn(back), after = carIn(raced);
    ASSERT_GE(after.speed, 0.0f) << out;
    if (row.seated) {
        EXPECT_EQ(run.exitCode, 0) << out << run.errors;
        EXPECT_GT(groundDistance(before, after), 5.0f) << "the seated player drives on\n" << raced;
    } else {
        EXPECT_EQ(run.exitCode, 3) << "the race press finds no button";
        EXPECT_NE(raced.find("! nothing named 'RaceBtnJeep' is on screen"), std::string::npos) << raced;
        EXPECT_LT(groundDistance(before, after), 0.05f) << "nobody drives the empty car\n" << raced;
        EXPECT_LT(after.speed, 0.05f) << raced;
        EXPECT_EQ(raced.find("check points 4/4"), std::string::npos) << raced;
        EXPECT_NE(raced.find("coins: 0, xp: 0"), std::string::npos) << "nothing is paid\n" << raced;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, CarControlsAfterResultTest,
    ::testing::Values(Row{"NextAfterAWin", kWon, "MissionCompleted_Panel", "NextButton", true},
                      Row{"ContinueAfterALoss", kLostSeated, "MissionFail_Panel", "FailContinueButton", true},
                      Row{"RestartAfterALoss", kLostSeated, "MissionFail_Panel", "FailRestartButton", true},
                      Row{"ContinueAfterALossOnFoot", kLostOnFoot, "MissionFail_Panel", "FailContinueButton", false},
                      Row{"RestartAfterALossOnFoot", kLostOnFoot, "MissionFail_Panel", "FailRestartButton", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
