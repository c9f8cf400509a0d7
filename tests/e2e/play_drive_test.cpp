// A player's first drive in the open world, through the program's own commands only: a thumb on
// the joystick walks the character to the car, the enter button seats it, and for each steering
// mode (picked in the in-game settings panel on foot) the race button drives about 50 m, the
// four-wheel button switches the drive mode, the brake stops the car and the exit button gets
// the character out. The stored odometers must have grown by what was walked and driven.
#include "tests/e2e/program_fixture.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

struct Leg {
    const char* mode;    // the settings panel's button
    int stored;          // "Controls" it stores
    const char* notice;  // the drive-mode notice of the leg's four-wheel press
};
// The drive mode cycles all, rear, front from the first press of a scene.
const Leg kLegs[] = {
    {"ControlsButtons", 0, "ALL WHEELS DRIVE SELECTED"},
    {"ControlsWheel", 1, "REAR WHEELS DRIVE SELECTED"},
    {"ControlsTilt", 2, "FRONT WHEELS DRIVE SELECTED"},
};

// What one `state` printed.
struct State {
    glm::vec3 player{0.0f}, car{0.0f};
    float carKm = 0.0f, footKm = 0.0f;
};

std::vector<State> statesIn(const std::string& output) {
    std::vector<State> states;
    std::istringstream in(output);
    std::string line;
    State s;
    while (std::getline(in, line)) {
        glm::vec3 p;
        if (std::sscanf(line.c_str(), "player: Character(Clone) at (%f, %f, %f)", &p.x, &p.y, &p.z) == 3) s.player = p;
        if (std::sscanf(line.c_str(), "car: Jeep(Clone) at (%f, %f, %f)", &p.x, &p.y, &p.z) == 3) s.car = p;
        if (std::sscanf(line.c_str(), "distances: car %f km, on foot %f km", &s.carKm, &s.footKm) == 2) states.push_back(s);
    }
    return states;
}

float flat(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    d.y = 0.0f;
    return glm::length(d);
}

std::string driveScript() {
    std::string s =
        "wait 2\n"
        "state\n"
        "drag JoyStick 90 120 1\n"  // up and right of the camera: to the driver's door, clear of the car
        "wait 0.5\n"
        "state\n";
    for (const Leg& leg : kLegs) {
        s += "tap SettingsButton\ntap " + std::string(leg.mode) + "\ntap SettingsCloseButton\nprefs\n";
        s += "tap EnterButton\nwait 4.6\nscreen\nstate\n";
        s += "press RaceBtnJeep\nwait 3.5\nrelease RaceBtnJeep\n";
        s += "tap FourWheelsBtn\nscreen\n";
        s += "press BreakBtnJeep\nwait 2.5\nrelease BreakBtnJeep\nwait 0.5\nstate\n";
        s += "tap ExitButton\nwait 4.6\nscreen\n";
    }
    s += "state\nprefs\nquit\n";
    return s;
}

TEST_F(PlayScript, WalkToTheCarAndDriveInEachSteeringMode) {
    const ProgramRun run = play("--mode openworld", driveScript());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("\n! "), std::string::npos) << "every command reached its control\n" << run.output;
    // A car that turned a full circle, or settled a hair below the ground, reads as a person would.
    EXPECT_EQ(run.output.find("heading 360.00"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("-0.00"), std::string::npos) << run.output;

    // States: 0 built, 1 by the car, then seated and stopped for each leg, then the end.
    const std::vector<State> states = statesIn(run.output);
    ASSERT_EQ(states.size(), 2 + 2 * std::size(kLegs) + 1) << run.output;
    const float walked = flat(states[0].player, states[1].player);
    EXPECT_GT(walked, 3.0f) << "the joystick walked the character";
    EXPECT_NEAR(states[1].footKm * 1000.0f, walked, 0.5f) << "the on-foot odometer counts the walk";
    EXPECT_NEAR(states[1].carKm, 0.0f, 1e-4f) << "the car stood still";

    for (std::size_t i = 0; i < std::size(kLegs); ++i) {
        SCOPED_TRACE(kLegs[i].mode);
        const State& seated = states[2 + 2 * i];
        const State& stopped = states[3 + 2 * i];
        const float driven = flat(seated.car, stopped.car);
        EXPECT_GT(driven, 40.0f);
        EXPECT_LT(driven, 70.0f);
        EXPECT_NEAR((stopped.carKm - seated.carKm) * 1000.0f, driven, 0.03f * driven) << "the car's odometer counts the drive";
        EXPECT_NEAR(stopped.footKm, states[1].footKm, 1e-4f) << "a seated character walks nowhere";
    }
    const State& end = states.back();
    EXPECT_LT(flat(end.player, end.car), 3.0f) << "got out beside the car";

    // The stored steering mode of each leg, the drive-mode notices in order, and the controls
    // of whichever side the character is on after each get-in and get-out.
    std::size_t at = 0;
    for (const Leg& leg : kLegs) {
        SCOPED_TRACE(leg.mode);
        at = run.output.find("  Controls = " + std::to_string(leg.stored) + "\n", at);
        ASSERT_NE(at, std::string::npos) << run.output;
        at = run.output.find("RaceBtnJeep \"RACE\"", at);
        ASSERT_NE(at, std::string::npos) << "seated: the race button is shown";
        at = run.output.find(std::string("driveText: \"") + leg.notice + "\"", at);
        ASSERT_NE(at, std::string::npos) << run.output;
        at = run.output.find("> tap ExitButton", at);
        ASSERT_NE(at, std::string::npos);
        const std::size_t onFoot = run.output.find("EnterButton \"ENTER\"", at);
        ASSERT_NE(onFoot, std::string::npos) << "on foot by the car again";
        EXPECT_EQ(run.output.substr(at, onFoot - at).find("RaceBtnJeep"), std::string::npos)
            << "the car's controls went with the get-out";
    }
    EXPECT_NE(run.output.find("  DriveType = 1\n"), std::string::npos);
    const std::string stored = "  JeepCoveredDistance = ";
    const std::size_t jeep = run.output.rfind(stored);
    ASSERT_NE(jeep, std::string::npos);
    EXPECT_NEAR(std::stof(run.output.substr(jeep + stored.size())), end.carKm, 1e-3f)
        << "the stored car distance is what state reports";
}

}  // namespace
