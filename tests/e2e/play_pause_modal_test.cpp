// The pause panel while it is up: a tap, press or drag on any control outside it reaches
// nothing, the game stays paused, and after resume everything is as it was before the pause.
#include "tests/e2e/program_fixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Seated in the open world's car: walked to its door, in, and the car's controls up.
const char* kSeated = "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6\n";
// On foot at the open world car's door: the enter button shows.
const char* kAtTheDoor = "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\n";

struct Row {
    const char* name;
    const char* mode;     // the program's play options
    const char* before;   // up to the moment of the pause
    const char* gesture;  // made while paused
    const char* after;    // after resume
    std::vector<const char*> shown;   // in the output after resume
    std::vector<const char*> hidden;  // not in it
    float carSpeedBelow;  // the car's speed after resume (m/s); 0: not checked
};

const Row kRows[] = {
    // The exit would take the player out and the car's controls away behind the pause.
    {"ExitButton", "--mode openworld", kSeated, "tap ExitButton", "wait 5\nscreen\n",
     {"  RaceBtnJeep \"RACE\"", "  ExitButton \"EXIT\"", "  WinchBtn_Throw"}, {"  EnterButton"}, 0.0f},
    // The enter would seat the player.
    {"EnterButton", "--mode openworld", kAtTheDoor, "tap EnterButton", "wait 5\nscreen\n", {"  EnterButton \"ENTER\""},
     {"  RaceBtnJeep", "  ExitButton"}, 0.0f},
    // The settings panel would open over the game.
    {"SettingsButton", "--mode openworld", kAtTheDoor, "tap SettingsButton", "screen\n", {"  SettingsButton \"SET\""},
     {"  SettingsGamePlay", "  SettingsCloseButton"}, 0.0f},
    // A thumb put on the race pedal during the pause does not drive off when play resumes.
    {"RaceBtnJeep", "--mode openworld", kSeated, "press RaceBtnJeep", "wait 1\nrelease RaceBtnJeep\nstate\n", {}, {}, 0.5f},
    // The first joystick drag of the first play would end the joystick hint.
    {"JoyStick", "--mode story --mission 1", "wait 3\n", "drag JoyStick 0 60 0.5", "screen\n",
     {"MOVE WITH THE JOYSTICK"}, {"SWIPE LEFT TO LOOK"}, 0.0f},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class PauseModal : public PlayScript, public ::testing::WithParamInterface<Row> {};

float carSpeedIn(const std::string& out) {
    const std::size_t at = out.find("car: Jeep(Clone) at");
    if (at == std::string::npos) return -1.0f;
    float speed = -1.0f;
    const std::size_t said = out.find("speed ", at);
    if (said != std::string::npos) std::sscanf(out.c_str() + said, "speed %f", &speed);
    return speed;
}

TEST_P(PauseModal, NothingButThePausePanelTakesAGesture) {
    const Row& row = GetParam();
    const std::string script = std::string(row.before) + "tap PasueButton\n" + row.gesture +
                               "\nstate\ntap ResumeButton\n" + row.after + "state\nquit\n";
    const ProgramRun run = play(row.mode, script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << "every command went through:\n" << out;

    const std::size_t gesture = out.find(std::string("> ") + row.gesture);
    const std::size_t resumed = out.find("> tap ResumeButton");
    ASSERT_NE(gesture, std::string::npos) << out;
    ASSERT_NE(resumed, std::string::npos) << out;
    const std::string paused = out.substr(gesture, resumed - gesture);
    EXPECT_NE(paused.find("time scale: 0.00, paused"), std::string::npos) << "still paused after it:\n" << paused;

    const std::string afterwards = out.substr(resumed);
    EXPECT_NE(afterwards.find("time scale: 1.00"), std::string::npos) << afterwards;
    for (const char* text : row.shown) EXPECT_NE(afterwards.find(text), std::string::npos) << text << "\n" << afterwards;
    for (const char* text : row.hidden) EXPECT_EQ(afterwards.find(text), std::string::npos) << text << "\n" << afterwards;
    if (row.carSpeedBelow > 0.0f) {
        const float speed = carSpeedIn(afterwards);
        EXPECT_GE(speed, 0.0f) << afterwards;
        EXPECT_LT(speed, row.carSpeedBelow) << afterwards;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, PauseModal, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
