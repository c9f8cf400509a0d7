// The menu camera under a finger, through the program: a swipe across the screen turns it about
// half a turn once it has coasted to a stop, a short swipe a little, and up or down tilts it.
#include "tests/e2e/program_fixture.h"

#include <cmath>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

constexpr float kPresetHeading = 140.43f, kPresetPitch = 9.49f;  // as `state` shows the menu's preset

struct SwipeCase {
    const char* name;
    const char* touch;          // start pixel and movement, away from the main panel's buttons
    float minTurn, maxTurn;     // heading change, degrees, -180..180
    float minPitch, maxPitch;   // the pitch then
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class MenuCameraSwipe : public PlayScript, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MenuCameraSwipe, TurnsItAsFarAsTheFingerWent) {
    const SwipeCase& c = GetParam();
    const ProgramRun run = play("", std::string("wait 1\ntouch ") + c.touch + "\nwait 8\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::size_t at = run.output.rfind("menu camera: heading ");
    ASSERT_NE(at, std::string::npos) << run.output;
    float heading = 0.0f, pitch = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "menu camera: heading %f, pitch %f", &heading, &pitch), 2) << run.output;
    const float turn = std::fmod(heading - kPresetHeading + 540.0f, 360.0f) - 180.0f;
    EXPECT_GE(turn, c.minTurn) << run.output;
    EXPECT_LE(turn, c.maxTurn) << run.output;
    EXPECT_GE(pitch, c.minPitch) << run.output;
    EXPECT_LE(pitch, c.maxPitch) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, MenuCameraSwipe,
    ::testing::Values(SwipeCase{"AcrossTheScreenRight", "0 760 1919 0", 160.0f, 195.0f, kPresetPitch - 0.01f, kPresetPitch + 0.01f},
                      SwipeCase{"AcrossTheScreenLeft", "1919 760 -1919 0", -195.0f, -160.0f, kPresetPitch - 0.01f, kPresetPitch + 0.01f},
                      SwipeCase{"AHundredPixels", "200 540 100 0", 5.0f, 15.0f, kPresetPitch - 0.01f, kPresetPitch + 0.01f},
                      // The finger down tilts the camera up over the car, held by its upper limit.
                      SwipeCase{"HalfTheHeightDown", "200 800 0 -500", -0.01f, 0.01f, 40.0f, 70.0f},
                      SwipeCase{"TheWholeHeightDown", "200 1070 0 -1060", -0.01f, 0.01f, 80.0f, 80.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
