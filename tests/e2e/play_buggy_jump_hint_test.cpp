// Story mission 3 through the program: the jump lesson's hint shows with the jump button as the
// player rides out of the horse house, and both go when the buggy's horse, which does not jump,
// takes over; nothing on screen asks for a tap on a button that is not there.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

const char* kToTheBuggy = R"(wait 3
drag JoyStick 60 0 0.8
wait 3
drag CallIcon 60 0
wait 18
tap HorseMount
wait 1
drag JoyStick 0 100 2.2
screen
ride-to-target 30
wait 6
screen
wait 5
screen
quit
)";

class BuggyJumpHint : public PlayScript {
protected:
    // The first two missions done; the horse lesson, its jump step included, is still to come.
    void SetUp() override {
        PlayScript::SetUp();
        pastTheLessons(2);
    }
};

TEST_F(BuggyJumpHint, GoesWithTheJumpButtonWhenTheBuggyTakesOver) {
    ProgramRun run = play("--mode story --mission 3", kToTheBuggy);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;

    const std::size_t swap = out.find("> ride-to-target 30");
    ASSERT_NE(swap, std::string::npos) << out;
    const std::string outOfTheHouse = out.substr(0, swap);
    ASSERT_NE(outOfTheHouse.find("HorseJumpTut"), std::string::npos) << "the lesson asks for a jump\n" << outOfTheHouse;
    ASSERT_NE(outOfTheHouse.find("HorseJump \"JUMP\""), std::string::npos) << outOfTheHouse;

    const std::string onTheBuggy = out.substr(out.find("> wait 6", swap));
    ASSERT_NE(onTheBuggy.find("HorseDisMount \"DISMOUNT\""), std::string::npos) << "riding the buggy's horse\n" << onTheBuggy;
    EXPECT_EQ(onTheBuggy.find("HorseJump \"JUMP\""), std::string::npos) << onTheBuggy;
    for (const char* hint : {"HorseJumpTut", "HorseJumpGlow", "TAP TO JUMP"}) {
        EXPECT_EQ(onTheBuggy.find(hint), std::string::npos) << hint << "\n" << onTheBuggy;
    }
}

}  // namespace
