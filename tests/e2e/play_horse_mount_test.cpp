// The horse offers its mount all round it: a player standing by either flank, its head or its
// rump sees MOUNT, one a step further off does not, and the mount seats the character in the
// saddle whichever side it came from. The play commands as the program runs them; the character
// put where a walk would have brought it, or walked there with the joystick.
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/scene_play_fixture.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

namespace {

struct SideRow {
    const char* id;
    glm::vec3 offset;  // where the character stands, in the horse's frame (x right, z ahead), m
    bool offered;
};

void PrintTo(const SideRow& row, std::ostream* os) { *os << row.id; }

class HorseMountSides : public e2e::ScenePlay, public ::testing::WithParamInterface<SideRow> {
protected:
    void SetUp() override {
        ScenePlay::SetUp();
        ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
        loadGameplay();
        run("wait 2\n");
        ASSERT_TRUE(hub && hub->Horse && hub->Character);
    }
};

TEST_P(HorseMountSides, MountIsOfferedByTheHorseAndSeatsTheRider) {
    const SideRow& row = GetParam();
    // Turned off the world's axes, so its sides are its own.
    engine::Transform& horse = hub->Horse->transform();
    const glm::quat heading = glm::angleAxis(glm::radians(130.0f), glm::vec3(0, 1, 0));
    horse.setRotation(heading);
    run("wait 0.5\n");
    const glm::vec3 at = horse.position();
    hub->Character->transform().setPosition(at + heading * row.offset + glm::vec3(0, 0.05f, 0));

    const std::string seen = run("wait 0.5\nscreen\nprefs\n");
    EXPECT_EQ(seen.find("  HorseMount \"MOUNT\"\n") != std::string::npos, row.offered) << seen;
    // The mount trigger's own step for the horse lesson runs on reaching it, in every mode.
    EXPECT_EQ(seen.find("HorseMountTut = 1") != std::string::npos, row.offered) << seen;
    if (!row.offered) return;

    const std::string mounted = run("tap HorseMount\nwait 0.5\nscreen\nstate\n");
    EXPECT_NE(mounted.find("  HorseDisMount \"DISMOUNT\"\n"), std::string::npos) << mounted;
    EXPECT_EQ(mounted.find("\"MOUNT\""), std::string::npos) << mounted;
    const glm::vec3 now = horse.position();
    char saddle[96];
    std::snprintf(saddle, sizeof saddle, "player: Character(Clone) at (%.2f, %.2f, %.2f)", now.x, now.y + 1.6f, now.z);
    EXPECT_NE(mounted.find(saddle), std::string::npos) << "in the saddle: " << saddle << "\n" << mounted;
    EXPECT_LT(glm::distance(now, at), 0.3f) << "the horse stood while the rider came to it";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HorseMountSides,
    ::testing::Values(SideRow{"LeftFlank", {-1.6f, 0, 0}, true},       // the side the rider also gets off on
                      SideRow{"RightFlank", {1.6f, 0, 0}, true},
                      SideRow{"Head", {0, 0, 2.0f}, true},             // half a metre off its nose
                      SideRow{"Rump", {0, 0, -2.0f}, true},
                      SideRow{"ByTheShoulder", {1.5f, 0, 1.6f}, true},  // a corner of its reach
                      SideRow{"AStepOffTheRightFlank", {2.6f, 0, 0}, false},
                      SideRow{"AStepOffTheLeftFlank", {-2.6f, 0, 0}, false},
                      SideRow{"WellAhead", {0, 0, 3.0f}, false}),
    [](const auto& info) { return std::string(info.param.id); });

// From the open world's start the horse stands west of the player, its right flank toward them:
// walking straight at it with the joystick, and walking to it with the seek command, both end
// with the mount offered there, and mounting works.
class HorseMountWalk : public e2e::PlayScript {};

TEST_F(HorseMountWalk, WalkingStraightAtItsRightFlankOffersTheMount) {
    const e2e::ProgramRun run = play("--mode openworld",
                                     "wait 2\n"
                                     "drag JoyStick -100 0 3   # west, into its side\n"
                                     "screen\n"
                                     "tap HorseMount\n"
                                     "wait 0.5\n"
                                     "screen\n"
                                     "state\n"
                                     "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    e2e::findInOrder(run.output, {"> drag JoyStick -100 0 3", "  HorseMount \"MOUNT\"\n", "> tap HorseMount",
                                  "  HorseDisMount \"DISMOUNT\"\n", "player: Character(Clone) at (-4."});
}

TEST_F(HorseMountWalk, TheSeekCommandWalksToTheNearSideOfTheHorse) {
    const e2e::ProgramRun run = play("--mode openworld", "wait 2\nwalk-to-target 10 Horse(Clone)\nscreen\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    e2e::findInOrder(run.output, {"walked to Horse(Clone) in ", ": a seat is offered\n", "  HorseMount \"MOUNT\"\n"});
    // The horse stands at x -4, the walk starts at x 3: it stops on that side, not round the far flank.
    const std::size_t at = run.output.find("player: Character(Clone) at (");
    ASSERT_NE(at, std::string::npos) << run.output;
    float x = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "player: Character(Clone) at (%f", &x), 1);
    EXPECT_GT(x, -4.0f) << run.output;
}

TEST_F(HorseMountWalk, FromBesideTheCarTheSeekCommandWalksStraightToTheNearFlank) {
    // The car's seat is offered from the start, so the walk ends only on reaching the horse.
    const e2e::ProgramRun run = play("--mode openworld",
                                     "wait 2\n"
                                     "drag JoyStick 90 120 1   # to the driver's door\n"
                                     "wait 0.5\n"
                                     "screen\n"
                                     "walk-to-target 10 Horse(Clone)\n"
                                     "screen\n"
                                     "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    e2e::findInOrder(run.output, {"  EnterButton \"ENTER\"\n", "walked to Horse(Clone) in ", "  HorseMount \"MOUNT\"\n"});
    const std::size_t at = run.output.find("walked to Horse(Clone) in ");
    ASSERT_NE(at, std::string::npos) << run.output;
    float seconds = 0.0f;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at, "walked to Horse(Clone) in %f s", &seconds), 1);
    EXPECT_LT(seconds, 4.0f) << "some 10 m at a walk, not round the horse: " << run.output;
}

}  // namespace
