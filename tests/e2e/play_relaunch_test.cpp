// `relaunch` ends the program and starts it again on the same data directory, in the menu: as
// `quit` ends it (everything stored), or as a kill does (what was not yet committed is lost).
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::outputOf;
using e2e::outputsOf;

int coinsIn(const std::string& state) {
    const auto at = state.find("coins: ");
    return at == std::string::npos ? -1 : std::stoi(state.substr(at + 7));
}

class PlayRelaunchTest : public e2e::PlayScript {};

TEST_F(PlayRelaunchTest, StartsAgainInTheMenuWithTheStoredGame) {
    seedProfile({{"Coin", 4321}, {"StoryModeMission", 2}});
    const auto run = play("--mode openworld", "wait 1\npress PasueButton\nstate\nrelaunch\nstate\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("started again (launch 2)"), std::string::npos) << run.output;
    const auto states = outputsOf(run.output, "state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_NE(states[0].find("scene: Terrain"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find("scene: Menu"), std::string::npos) << states[1];
    EXPECT_NE(states[1].find("unlocked missions: 3 of"), std::string::npos) << states[1];
    EXPECT_EQ(coinsIn(states[1]), 4321);
    // The finger pressed before is not still down in the new program.
    EXPECT_EQ(outputOf(run.output, "screen", 0).find("held:"), std::string::npos);
}

// A mission's pay is written as its result shows; a quit stores it, a kill before the next
// commit loses it. The frame clock puts the commits on the same frames every run.
struct Ending {
    const char* name;
    const char* command;
    bool keepsThePay;
};

class PlayRelaunchEndingTest : public e2e::PlayScript, public ::testing::WithParamInterface<Ending> {};

TEST_P(PlayRelaunchEndingTest, KeepsOrLosesTheLastPay) {
    seedProfile({{"Coin", 1000}});
    const auto run = play("--mode story --mission 1 --frame-clock",
                          std::string("wait 2\ncomplete\nstate\n") + GetParam().command + "\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto states = outputsOf(run.output, "state");
    ASSERT_EQ(states.size(), 2u);
    const int paid = coinsIn(states[0]);
    ASSERT_GT(paid, 1000) << states[0];
    EXPECT_EQ(coinsIn(states[1]), GetParam().keepsThePay ? paid : 1000) << states[1];
}

INSTANTIATE_TEST_SUITE_P(Endings, PlayRelaunchEndingTest,
                         ::testing::Values(Ending{"Quit", "relaunch", true}, Ending{"Kill", "relaunch kill", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayRelaunchTest, TakesOnlyKill) {
    const auto run = play("", "relaunch now\nstate\n");
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.output.find("! usage: relaunch [kill]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("started again"), std::string::npos);
}

}  // namespace
