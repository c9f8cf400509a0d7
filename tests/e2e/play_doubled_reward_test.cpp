// The doubled-reward offer stands until it is pressed: left untaken on one open-world result, it
// is still on the panel when the next mission's result shows, and pays that result's total.
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::findInOrder;
using e2e::PlayScript;
using e2e::ProgramRun;

// The check-point mission won and its offer left, then the wood mission won.
const char* kTwoResults = R"(wait 2
walk-to-target 30 Jeep(Clone)
tap EnterButton
wait 4.6
drive-to-target 60 CheckPointStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
complete
wait 3
state
tap NextButton              # back to free driving; the offer not taken
wait 2
drive-to-target 60 WoodStart1
tap StartButtonOpenWorldMissions
wait 1
tap OpenWorldObjectiveOk
complete
wait 0.5                    # the new count-up under way
screen
state
tap reward_2x
state
wait 3
state
quit
)";

TEST_F(PlayScript, AnOfferLeftUntakenStandsOnTheNextResultAndPaysItsTotal) {
    ProgramRun run = play("--mode openworld", kTwoResults);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << out;
    findInOrder(out, {
        "total \"360\"; doubled reward offered", "coins: 360, xp: 1",  // the first result, offer left
        "> tap NextButton",
        "> screen", "  reward_2x \"2X REWARD\"\n",                    // still there as the next counts up
        "doubled reward offered", "coins: 920, xp: 2",               // 500 and the time bonus paid
        "> tap reward_2x", "coins: 1480, xp: 2",                      // the new total once more
        "> wait 3", "total \"560\"; doubled reward offered",          // offered again as the count-up ends
    });
    const std::size_t tapped = out.find("> tap reward_2x");
    ASSERT_NE(tapped, std::string::npos);
    const std::size_t afterTap = out.find("> wait 3", tapped);
    EXPECT_EQ(out.substr(tapped, afterTap - tapped).find("doubled reward offered"), std::string::npos)
        << "pressed, the offer is gone\n" << out;
}

}  // namespace
