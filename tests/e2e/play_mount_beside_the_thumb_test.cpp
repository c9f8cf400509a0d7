// With a horse in reach, MOUNT shows clear of the on-foot buttons: a tap on SIT crouches and
// leaves the player on foot, and MOUNT itself still mounts.
#include "tests/e2e/play_output.h"
#include "tests/e2e/program_fixture.h"

#include <string>

namespace {

using e2e::outputOf;

class PlayMountBesideTheThumb : public e2e::PlayScript {};

TEST_F(PlayMountBesideTheThumb, EveryOnFootButtonTakesItsOwnTap) {
    const auto run = play("--mode openworld",
                          "wait 2\nwalk-to-target 30 Horse(Clone)\nscreen\ntap SitButtonChar\nwait 1\nscreen\n"
                          "tap HorseMount\nwait 2\nscreen\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string inReach = outputOf(run.output, "screen", 0);
    for (const char* button : {"PunchButtonChar", "JumpButtonChar", "SitButtonChar", "SprintButtonChar", "HorseMount"}) {
        const auto at = inReach.find(std::string("  ") + button + " \"");
        ASSERT_NE(at, std::string::npos) << button << " is not on screen:\n" << inReach;
        const std::string line = inReach.substr(at, inReach.find('\n', at) - at);
        EXPECT_EQ(line.find("(covered by"), std::string::npos) << line;
    }
    // SIT crouched: the player is still on foot beside the horse.
    EXPECT_NE(outputOf(run.output, "screen", 1).find("HorseMount \"MOUNT\""), std::string::npos);
    EXPECT_NE(outputOf(run.output, "screen", 2).find("HorseDisMount \"DISMOUNT\""), std::string::npos);
}

}  // namespace
