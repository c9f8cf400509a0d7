// A hint goes with its button. Stuck in story mission 1's mud the car's driving buttons go until
// the winch is used, and the steering hint goes with them; in the open world the on-foot lesson's
// last press, the sprint, takes its hint away though no call follows there.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

class HintWithItsButton : public PlayScript {
protected:
    // A profile that has had the friend's first call, which lets the player into the car.
    void seedAfterTheFirstCall() {
        std::filesystem::create_directories(data());
        engine::Log log;
        auto store = engine::PrefStore::openFile(data() / "prefs.db", log);
        for (const char* key : {"IsPhoneFistTime", "RewardFirstTime"}) store->setInt(key, 1);
    }
    // The text of the first `screen` after `marker`, up to the next command.
    static std::string screenAfter(const std::string& out, const std::string& marker) {
        const std::size_t at = out.find(marker);
        if (at == std::string::npos) return "no '" + marker + "' in\n" + out;
        const std::size_t shown = out.find("> screen\n", at);
        if (shown == std::string::npos) return "no screen after '" + marker + "' in\n" + out;
        const std::size_t next = out.find("\n> ", shown + 1);
        return out.substr(shown, next == std::string::npos ? std::string::npos : next - shown);
    }
};

struct SteeringRow {
    const char* id;
    int controls;         // the stored steering mode: 0 buttons, 1 the wheel
    const char* control;  // the steering control on screen while driving up
    const char* hint;     // its hint's line on screen
    const char* glow;
};

void PrintTo(const SteeringRow& row, std::ostream* os) { *os << row.id; }

class SteeringHintInTheMud : public HintWithItsButton, public ::testing::WithParamInterface<SteeringRow> {};

TEST_P(SteeringHintInTheMud, GoesWithTheSteeringControls) {
    const SteeringRow& row = GetParam();
    seedAfterTheFirstCall();
    {
        engine::Log log;
        engine::PrefStore::openFile(data() / "prefs.db", log)->setInt("Controls", row.controls);
    }
    const ProgramRun run = play("--mode story --mission 1", R"(wait 3
drag JoyStick 90 85 1.9
wait 0.5
tap EnterButton
wait 6.5
press RaceBtnJeep
wait 1
screen   # driving up to the pit
release RaceBtnJeep
press RaceBtnJeep
wait 1
release RaceBtnJeep
wait 6.25
screen   # stuck
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string driving = screenAfter(run.output, "> wait 1\n");
    EXPECT_NE(driving.find(row.control), std::string::npos) << driving;
    EXPECT_NE(driving.find(row.hint), std::string::npos) << driving;
    EXPECT_NE(driving.find(row.glow), std::string::npos) << driving;
    const std::string stuck = screenAfter(run.output, "> wait 6.25");
    EXPECT_NE(stuck.find("WinchBtn_Throw \"WINCH\""), std::string::npos) << "stuck in the pit\n" << stuck;
    EXPECT_EQ(stuck.find(row.control), std::string::npos) << stuck;
    EXPECT_EQ(stuck.find(row.hint), std::string::npos) << stuck;
    EXPECT_EQ(stuck.find(row.glow), std::string::npos) << stuck;
}

INSTANTIATE_TEST_SUITE_P(Rows, SteeringHintInTheMud,
                         ::testing::Values(SteeringRow{"Buttons", 0, "LeftBtnJeep", "\"PRESS LEFT AND RIGHT TO STEER\"", "LeftJeepGlow"},
                                           SteeringRow{"Wheel", 1, "steeringJeep", "\"TURN THE WHEEL TO STEER\"", "SteeringGlow"}),
                         [](const auto& info) { return std::string(info.param.id); });

// On a fresh profile the open world teaches the on-foot buttons too; the sprint press ends it
// there with no call, and the sprint hint and glow go at that press.
TEST_F(HintWithItsButton, TheSprintHintGoesAtTheSprintPressInTheOpenWorld) {
    const ProgramRun run = play("--mode openworld", e2e::kOnFootLessonToTheSprint + R"(screen
tap SprintButtonChar
wait 2
screen
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string taught = screenAfter(run.output, "> tap SitButtonChar");
    EXPECT_NE(taught.find("SprintGlow"), std::string::npos) << taught;
    EXPECT_NE(taught.find("TAP TO SPRINT"), std::string::npos) << taught;
    const std::string sprinted = screenAfter(run.output, "> tap SprintButtonChar");
    EXPECT_NE(sprinted.find("SprintButtonChar"), std::string::npos) << "the button stays\n" << sprinted;
    EXPECT_EQ(sprinted.find("TAP TO SPRINT"), std::string::npos) << sprinted;
    EXPECT_EQ(sprinted.find("SprintGlow"), std::string::npos) << sprinted;
    EXPECT_EQ(sprinted.find("CallPanel"), std::string::npos) << "no call in the open world\n" << sprinted;
}

}  // namespace
