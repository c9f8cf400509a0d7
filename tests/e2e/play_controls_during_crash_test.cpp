// Story mission 2's crash cut-scene switches the character off: nothing the player taps then
// acts on it. Out of the car beside the friend, so the car is still in reach as the bridge gives
// way: ENTER is not offered during the cut-scene, the on-foot buttons do nothing, and after it
// the player stands on foot with the on-foot controls and ENTER offered again, which then seats
// them in a car that drives with them.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::count;
using e2e::outputOf;
using e2e::outputsOf;
using e2e::PlayScript;
using e2e::planar;
using e2e::Position;
using e2e::positionIn;
using e2e::ProgramRun;

const char* kCrashBesideTheCar = R"(wait 2
drag JoyStick 0 10 0.2
wait 2.6
drag CallIcon 60 0
wait 18.5
walk-to-target 30          # to the car
tap EnterButton
wait 6.5
drive-to-target 60         # to the stop: the player is let out
wait 6                     # "WALK NEAR YOUR FRIEND"
tap EnterButton            # back in
wait 6.5
drive-to-target 30         # to the friend by car
tap RaceBtnJeep            # at a standstill a race press brings the exit button
wait 0.1
tap ExitButton             # out beside the friend: the bridge gives way
wait 5
screen
state
tap EnterButton
tap JumpButtonChar
tap SprintButtonChar
tap PunchButtonChar
wait 6
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
wait 0.25
state
screen
press RaceBtnJeep          # on foot: no car controls
wait 2
state
tap EnterButton
wait 5
screen
state
press RaceBtnJeep
wait 2
release RaceBtnJeep
state
quit
)";

class ControlsDuringCrash : public PlayScript {};

TEST_F(ControlsDuringCrash, NothingActsOnTheSwitchedOffCharacterAndTheCarWaitsForItsDriver) {
    pastTheLessons(1);
    ProgramRun run = play("--mode story --mission 2", kCrashBesideTheCar);
    const std::string& out = run.output;
    EXPECT_EQ(run.exitCode, 3) << out << run.errors;  // the two refused presses
    EXPECT_EQ(count(out, "\n! "), 2u) << out;
    for (const std::string& printed : {out, run.errors}) {
        EXPECT_EQ(printed.find("[error]"), std::string::npos) << printed;
    }
    const std::vector<std::string> states = outputsOf(out, "state");
    ASSERT_EQ(states.size(), 13u) << out;

    // Inside the cut-scene, the car beside the player: no ENTER, and its tap is refused.
    ASSERT_NE(states[0].find("camera: JeepFallFromBridgeTimeLine"), std::string::npos) << states[0];
    ASSERT_NE(states[0].find("time scale: 0.50"), std::string::npos) << states[0];
    EXPECT_LT(planar(positionIn(states[0], "player: "), positionIn(states[0], "car: ")), 4.0f) << states[0];
    const std::string during = outputOf(out, "screen", 0);
    EXPECT_EQ(during.find("EnterButton"), std::string::npos) << during;
    EXPECT_EQ(count(out, "! nothing named 'EnterButton' is on screen"), 1u) << out;

    // The jump pressed during it does not come after it.
    int afterwards = 0;
    for (std::size_t i = 1; i <= 9; ++i) {
        if (states[i].find("time scale: 1.00") == std::string::npos) continue;
        ++afterwards;
        EXPECT_LT(positionIn(states[i], "player: ").y, 0.1f) << "on the ground\n" << states[i];
    }
    EXPECT_GE(afterwards, 4) << out;

    // After it: on foot with the on-foot controls and ENTER; RACE is not there to drive the car.
    const std::string after = outputOf(out, "screen", 1);
    for (const char* shown : {"JoyStickBase", "PunchButtonChar \"PUNCH\"", "EnterButton \"ENTER\""}) {
        EXPECT_NE(after.find(shown), std::string::npos) << shown << "\n" << after;
    }
    EXPECT_EQ(after.find("RaceBtnJeep"), std::string::npos) << after;
    EXPECT_EQ(count(out, "! nothing named 'RaceBtnJeep' is on screen"), 1u) << out;
    EXPECT_LT(planar(positionIn(states[9], "car: "), positionIn(states[10], "car: ")), 0.05f) << "nobody drives it\n" << out;

    // ENTER seats the player, and the car drives with them.
    const std::string seated = outputOf(out, "screen", 2);
    EXPECT_NE(seated.find("RaceBtnJeep \"RACE\""), std::string::npos) << seated;
    EXPECT_EQ(seated.find("JoyStickBase"), std::string::npos) << seated;
    EXPECT_NE(states[11].find("camera: CarCamera"), std::string::npos) << states[11];
    const Position car = positionIn(states[12], "car: ");
    EXPECT_GT(planar(positionIn(states[11], "car: "), car), 5.0f) << out;
    EXPECT_LT(planar(positionIn(states[12], "player: "), car), 2.5f) << states[12];
}

}  // namespace
