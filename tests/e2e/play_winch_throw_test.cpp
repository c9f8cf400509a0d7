// An armed winch throws its hook only where the player touches the world: a press on the race
// pedal, another of the car's controls or the pause panel is that control's, and the winch stays
// armed for the throw.
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <cstdio>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// Seated in the open world's car with the winch armed, the car at rest.
const char* kArmed = "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6\ntap WinchBtn_Throw\nstate\n";
// A touch on the ground some 25 m ahead and left of the car at rest, as the follow camera shows
// it, and beside the pause panel's window.
const std::string kGroundAhead = "touch 300 700";

struct Row {
    const char* name;
    std::string gesture;  // with the winch armed
    const char* winch;    // what `state` says of the winch after it
    float carSpeedAbove;  // the car's speed after it (m/s); negative: not checked
};

const Row kRows[] = {
    // The car races; the hook is not thrown under the pedal.
    {"RacePedal", "press RaceBtnJeep\nwait 1.5\nrelease RaceBtnJeep", "winch: armed, button red", 3.0f},
    // The brake pedal, over the ground just beside the car: no hook there either.
    {"BrakePedal", "press BreakBtnJeep\nwait 0.5\nrelease BreakBtnJeep", "winch: armed, button red", -1.0f},
    // A steering button, over the ground left of the car.
    {"SteerLeftButton", "tap LeftBtnJeep", "winch: armed, button red", -1.0f},
    // Paused, the world is out of reach: the pause panel takes the touch.
    {"WorldUnderThePausePanel", "tap PasueButton\n" + kGroundAhead + "\ntap ResumeButton", "winch: armed, button red", -1.0f},
    // The world: the hook is thrown where the finger lands, as before.
    {"WorldAhead", kGroundAhead, "winch: hook out, ", -1.0f},
    // The same with a thumb held on the race pedal: only the finger that lands counts.
    {"WorldWithAThumbOnTheRacePedal", "press RaceBtnJeep\n" + kGroundAhead + "\nrelease RaceBtnJeep", "winch: hook out, ", -1.0f},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class WinchThrow : public PlayScript, public ::testing::WithParamInterface<Row> {
protected:
    // A player past the winch lesson: the hook takes the ground, not only the lesson's post.
    void SetUp() override {
        PlayScript::SetUp();
        seedProfile({{"WinchObjectStart", 1}});
    }
};

float carSpeedIn(const std::string& out) {
    float speed = -1.0f;
    const std::size_t at = out.find("car: Jeep(Clone) at");
    const std::size_t said = at == std::string::npos ? at : out.find("speed ", at);
    if (said != std::string::npos) std::sscanf(out.c_str() + said, "speed %f", &speed);
    return speed;
}

TEST_P(WinchThrow, OnlyATouchOnTheWorldThrowsTheHook) {
    const Row& row = GetParam();
    const ProgramRun run = play("--mode openworld", std::string(kArmed) + row.gesture + "\nscreen\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << "every command went through:\n" << out;
    const std::size_t armed = out.find("winch: armed, button red");
    ASSERT_NE(armed, std::string::npos) << "the winch button arms it:\n" << out;

    const std::size_t gesture = out.find("> screen", armed);
    ASSERT_NE(gesture, std::string::npos) << out;
    const std::string afterwards = out.substr(gesture);
    EXPECT_NE(afterwards.find(row.winch), std::string::npos) << row.winch << "\n" << afterwards;
    if (row.carSpeedAbove >= 0.0f) {
        EXPECT_GT(carSpeedIn(afterwards), row.carSpeedAbove) << afterwards;
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, WinchThrow, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The throw after the race pedal took its press: the winch was still armed, so the ground ahead
// takes the hook, far enough off that the winch pulls rather than ending at once.
TEST_F(WinchThrow, AfterARacePressTheNextTouchOnTheWorldStillThrows) {
    const ProgramRun run = play("--mode openworld", std::string(kArmed) +
                                                        "press RaceBtnJeep\nwait 0.5\nrelease RaceBtnJeep\n"
                                                        "press BreakBtnJeep\nwait 1.5\nrelease BreakBtnJeep\n" +
                                                        kGroundAhead + "\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::size_t thrown = run.output.find("winch: hook out, ");
    ASSERT_NE(thrown, std::string::npos) << run.output;
    float metres = 0.0f;
    std::sscanf(run.output.c_str() + thrown, "winch: hook out, %f", &metres);
    EXPECT_GT(metres, 5.0f) << run.output;
}

}  // namespace
