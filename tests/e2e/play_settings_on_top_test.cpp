// The gameplay settings panel, opened by its SET button, is the top of the screen until CLOSE,
// whatever was up when it opened: the friend's call ringing, or the car's controls.
#include "tests/e2e/play_output.h"
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include <sstream>
#include <string>

namespace {

using e2e::outputOf;

struct Opening {
    const char* name;
    const char* options;
    std::string leg;  // up to the moment SET is tapped
};

class PlaySettingsOnTop : public e2e::PlayScript, public ::testing::WithParamInterface<Opening> {};

TEST_P(PlaySettingsOnTop, EveryControlOfThePanelTakesItsTapAndCloseClosesIt) {
    const Opening& row = GetParam();
    const auto run = play(row.options, row.leg + "tap SettingsButton\nwait 1\nscreen\ntap SettingsCloseButton\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string open = outputOf(run.output, "screen", 0);
    ASSERT_NE(open.find("SettingsGamePlay"), std::string::npos) << open;
    std::istringstream lines(open);
    int controls = 0;
    for (std::string line; std::getline(lines, line);) {
        for (const char* control : {"  Controls", "  Quality", "  SettingsCloseButton", "  SoundsSlider", "  MusicSlider"}) {
            if (!line.starts_with(control)) continue;
            ++controls;
            EXPECT_EQ(line.find("(covered by"), std::string::npos) << line;
        }
    }
    EXPECT_GE(controls, 7) << open;
    EXPECT_EQ(outputOf(run.output, "screen", 1).find("SettingsGamePlay"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, PlaySettingsOnTop,
    ::testing::Values(Opening{"WhileTheCallRings", "--mode story --mission 1",
                              e2e::kOnFootLessonToTheSprint + "tap SprintButtonChar\nwait 3\n"},
                      Opening{"SeatedInTheCar", "--mode openworld", "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
