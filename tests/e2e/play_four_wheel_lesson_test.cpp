// Story mission 1's four-wheel lesson through the car's own buttons: the first 4X4 press holds
// the brake back and points at the race pedal, and one race press gives the brake back.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Into the mud and winched out at the first hook post: the four-wheel trigger is next.
const std::string kWinchedOut = e2e::kMissionOneHookAtThePost + R"(wait 0.5
press RaceBtnJeep
wait 8
release RaceBtnJeep
)";

class FourWheelLesson : public PlayScript {
protected:
    // The friend's first call is what lets the player into the car; the profile has had it.
    void SetUp() override {
        PlayScript::SetUp();
        seedProfile({{"IsPhoneFistTime", 1}});
    }
};

// The text each `screen` printed, in order.
std::vector<std::string> screens(const std::string& out) {
    std::vector<std::string> found;
    for (std::size_t at = out.find("> screen\n"); at != std::string::npos; at = out.find("> screen\n", at + 1)) {
        found.push_back(out.substr(at, out.find("\n> ", at + 1) - at));
    }
    return found;
}

TEST_F(FourWheelLesson, OneRacePressAfterTheFirstFourWheelPressFreesTheBrake) {
    const ProgramRun run = play("--mode story --mission 1", std::string(kWinchedOut) +
                                                                "screen\n"
                                                                "tap FourWheelsBtn\nscreen\n"
                                                                "press RaceBtnJeep\nwait 0.5\nrelease RaceBtnJeep\nscreen\n"
                                                                "tap FourWheelsBtn\nscreen\nprefs\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("\n! "), std::string::npos) << "every command went through:\n" << run.output;
    const std::vector<std::string> shown = screens(run.output);
    ASSERT_EQ(shown.size(), 4u) << run.output;
    const std::string freeBrake = "  BreakBtnJeep \"BRAKE\"\n";
    const std::string heldBrake = "  BreakBtnJeep \"BRAKE\" (not interactable)\n";
    const struct {
        const char* when;
        bool brakeFree;
        bool raceHint;  // "PRESS TO PULL" over the race pedal
    } rows[] = {
        {"winched out, before the lesson", true, false},
        {"after the first 4X4 press: only the race pedal", false, true},
        {"after one race press", true, false},
        {"a second 4X4 press holds nothing back", true, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].when);
        EXPECT_NE(shown[i].find(rows[i].brakeFree ? freeBrake : heldBrake), std::string::npos) << shown[i];
        EXPECT_EQ(shown[i].find("PRESS TO PULL") != std::string::npos, rows[i].raceHint) << shown[i];
        EXPECT_NE(shown[i].find("  RaceBtnJeep \"RACE\"\n"), std::string::npos) << "the race pedal takes presses\n" << shown[i];
    }
    EXPECT_NE(run.output.find("FirstTimeClickedFourWheelsButton = 1"), std::string::npos) << run.output;
}

}  // namespace
