// Story mission 1's winch-out through the program, whatever drive mode the player chose before
// the mission: at the hook post the car gets its controls and the guidance back, and the mission
// plays on to the result screen.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/play_scripts.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// Into the mud, the hook thrown at the post, and winched out until the car is past it.
const std::string kToThePost = e2e::kMissionOneHookAtThePost + R"(press RaceBtnJeep
wait 4
release RaceBtnJeep
screen
state
)";

// From the stone area on, where the guidance points: the fly-over, the rock, the friend's house.
const char* kOnToTheEnd = R"(drive-to-target 60
wait 1
tap skipButtonStoneArea
drive-to-target 60
wait 2
touch Rock
press BreakBtnJeep
wait 12
release BreakBtnJeep
wait 12
drive-to-target 60
wait 15
state
prefs
quit
)";

struct Before {
    const char* name;
    int driveType;             // stored before the mission; -1: chosen by a 4X4 tap in the open world
    const char* afterThePost;  // what this drive mode asks of the player before the stone area
    const char* guidance;      // the target shown once the car is out
};

void PrintTo(const Before& b, std::ostream* os) { *os << b.name; }

class WinchOut : public PlayScript, public ::testing::WithParamInterface<Before> {
protected:
    // A profile that has had the friend's first call, which lets the player into the car.
    void seed(int driveType) {
        if (driveType >= 0) {
            seedProfile({{"IsPhoneFistTime", 1}, {"DriveType", driveType}});
        } else {
            seedProfile({{"IsPhoneFistTime", 1}});
        }
    }
};

TEST_P(WinchOut, AtThePostTheCarGetsItsControlsAndGuidanceAndDrivesOn) {
    const Before& before = GetParam();
    seed(before.driveType);
    if (before.driveType < 0) {
        const ProgramRun drive = play("--mode openworld", R"(wait 2
walk-to-target 30 Jeep(Clone)
tap EnterButton
wait 4.6
tap FourWheelsBtn
prefs
quit
)");
        ASSERT_EQ(drive.exitCode, 0) << drive.output << drive.errors;
        ASSERT_NE(drive.output.find("DriveType = 1"), std::string::npos) << drive.output;
    }
    const ProgramRun run = play("--mode story --mission 1", std::string(kToThePost) + before.afterThePost + kOnToTheEnd);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    const std::size_t post = out.find("> release RaceBtnJeep\n> screen", out.find("> touch WinchObjFirstTime"));
    ASSERT_NE(post, std::string::npos) << out;
    const std::size_t shown = out.find("> state", post);
    ASSERT_NE(shown, std::string::npos) << out;
    const std::string screen = out.substr(post, shown - post);
    for (const char* control : {"BreakBtnJeep \"BRAKE\"", "RaceBtnJeep \"RACE\"", "LeftBtnJeep \"<\"", "RightBtnJeep \">\"",
                                "WinchBtn_Throw \"WINCH\"", "vehcileCamera \"CAM\""}) {
        EXPECT_NE(screen.find(control), std::string::npos) << control << "\n" << screen;
    }
    findInOrder(out.substr(shown), {(std::string("guidance target: ") + before.guidance + ",").c_str(),
                                    "drove to StoneAreaShowCollider in ", "drove to StoneAreaPullCollider in ",
                                    "drove to PassengerDropPoint in ", "result: time", "StoryModeMission = 1"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WinchOut,
    ::testing::Values(
        // The lesson as written: the four-wheel stage holds the car until the 4X4 is tapped.
        Before{"NoDriveModeChosen", 0, "tap FourWheelsBtn\ndrive-to-target 60\n", "StopCarCollider"},
        // The 4X4 tapped once in the open world: the four-wheel stage is passed by.
        Before{"FourWheelsTappedInTheOpenWorld", -1, "", "StoneAreaShowCollider"},
        Before{"DriveTypeOne", 1, "", "StoneAreaShowCollider"},
        // A race press in the story after the tap.
        Before{"DriveTypeTwo", 2, "", "StoneAreaShowCollider"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
