// A car the game freezes stands where it was frozen, through the program: driven hard and
// turning into a mission's end, it holds its place and heading behind the panel and stays there
// once the panel's button lets it go; held after the winch lets go in story mission 1, it does
// not creep.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Full throttle through the check points, steering hard left into the last one.
const char* kWonTurning = "press RaceBtnJeep\nwait 5.9\npress LeftBtnJeep\nwait 2.1\n";
// Full throttle and hard left as the clock runs out.
const char* kLostTurning = "wait 56\npress RaceBtnJeep\npress LeftBtnJeep\nwait 6\n";
const char* kLetGo = "release LeftBtnJeep\nrelease RaceBtnJeep\n";

// The first play of story mission 1 to the winch's let-go by the hook post, as the README plays
// it: the car then stands at the four-wheel stop.
const std::string kMissionOneToTheLetGo = e2e::kOnFootLessonToTheSprint + R"(tap SprintButtonChar
wait 1.6
drag CallIcon 60 0
wait 18
drag JoyStick 90 85 1.9
tap EnterButton
wait 6.5
press RaceBtnJeep
wait 2
release RaceBtnJeep
wait 6
tap WinchBtn_Throw
touch WinchObjFirstTime
press RaceBtnJeep
wait 8
release RaceBtnJeep
)";

struct CarAt {
    float x = 0, y = 0, z = 0, heading = 0, speed = -1;
};

std::vector<CarAt> carLines(const std::string& out) {
    std::vector<CarAt> cars;
    for (std::size_t at = out.find("\ncar: "); at != std::string::npos; at = out.find("\ncar: ", at + 1)) {
        CarAt car;
        if (std::sscanf(out.c_str() + at + 1, "car: Jeep(Clone) at (%f, %f, %f), heading %f deg, speed %f", &car.x, &car.y,
                        &car.z, &car.heading, &car.speed) == 5) {
            cars.push_back(car);
        }
    }
    return cars;
}

float groundDistance(const CarAt& a, const CarAt& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float turnBetween(const CarAt& a, const CarAt& b) {
    const float d = std::fmod(std::abs(a.heading - b.heading), 360.0f);
    return std::min(d, 360.0f - d);
}

struct Row {
    const char* name;
    const char* mode;
    std::string toTheFreeze;  // the gestures that end with the car frozen
    const char* button;       // what lets it go; none: it stays held
    const char* frozenBy;     // what `screen` shows while it is frozen

    friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

class CarStandsWhenLetGoTest : public PlayScript, public ::testing::WithParamInterface<Row> {};

TEST_P(CarStandsWhenLetGoTest, WhereItWasFrozen) {
    const Row& row = GetParam();
    std::string script = row.toTheFreeze + "screen\nstate\nwait 1\nstate\n";
    if (row.button) script += std::string(kLetGo) + "tap " + row.button + "\nwait 0.5\nstate\nwait 1\nstate\n";
    ProgramRun run = play(row.mode, script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const std::vector<CarAt> cars = carLines(out);
    ASSERT_EQ(cars.size(), row.button ? 4u : 2u) << out;
    EXPECT_NE(out.find(row.frozenBy), std::string::npos) << out;

    // Behind the panel, or at the stop: no creeping, no turning on the spot.
    const CarAt& frozen = cars[0];
    EXPECT_LT(cars[1].speed, 0.05f) << out;
    EXPECT_LT(groundDistance(frozen, cars[1]), 0.02f) << out;
    EXPECT_LT(turnBetween(frozen, cars[1]), 0.5f) << "the frozen car turned on the spot\n" << out;
    if (!row.button) return;

    // Let go: it settles on its springs where it stood, and does not roll on.
    for (std::size_t i : {2u, 3u}) {
        EXPECT_LT(cars[i].speed, 0.1f) << "state " << i << "\n" << out;
        EXPECT_LT(groundDistance(frozen, cars[i]), 0.1f) << "state " << i << "\n" << out;
        EXPECT_LT(turnBetween(frozen, cars[i]), 0.5f) << "state " << i << "\n" << out;
    }
    EXPECT_LT(groundDistance(cars[2], cars[3]), 0.02f) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Freezes, CarStandsWhenLetGoTest,
    ::testing::Values(
        Row{"ResultPanelThenNext", "--mode openworld", e2e::kCheckPointMissionStarted + kWonTurning, "NextButton", "MissionCompleted_Panel"},
        Row{"FailPanelThenContinue", "--mode openworld", e2e::kCheckPointMissionStarted + kLostTurning, "FailContinueButton",
            "MissionFail_Panel"},
        Row{"WinchLetGoInStoryMissionOne", "--mode story --mission 1", kMissionOneToTheLetGo, nullptr, "FourWheelsBtn"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
