// The world ends at a boundary nothing the player moves gets past: the car at full throttle, the
// character walking and the horse galloping each stop at it, still on the ground, with the game's
// controls on screen, through the program's commands as a player would type them.
#include "tests/e2e/program_fixture.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// The ground is 512 m square about the origin; the boundary stands just inside its rim.
constexpr float kInsideTheRim = 252.0f;

struct EdgeRow {
    const char* id;
    const char* name;
    const char* options;
    const char* script;
    const char* line;  // the `state` line of what was moved
    int axis;          // 0 x, 2 z: the one it heads along
    float sign;        // toward +axis or -axis
    bool onTheRoad;    // the way runs along a road, flat at height 0, so the height is known
};

const EdgeRow kRows[] = {
    {"Car", "the car at full throttle north along the road", "--mode openworld",
     "wait 2\n"
     "drag JoyStick 90 120 1   # to the driver's door\n"
     "wait 0.5\n"
     "tap EnterButton\n"
     "wait 4.6\n"
     "press RaceBtnJeep\n"
     "wait 40                  # 13 s to the rim, then held against it\n",
     "car: Jeep(Clone) at (", 2, 1.0f, true},
    {"Walker", "the character walking west along the east-west road", "--mode openworld",
     "wait 2\n"
     "drag JoyStick 0 100 6.3  # north onto the road\n"
     "drag JoyStick -100 0 75  # west, 255 m and on against the boundary\n",
     "player: Character(Clone) at (", 0, -1.0f, true},
    {"Horse", "the horse galloping east along the east-west road", "--mode openworld",
     "wait 2\n"
     "drag JoyStick -100 0 1.2 # to the horse's right flank\n"
     "tap HorseMount\n"
     "wait 0.5\n"
     "drag JoyStick 0 100 2    # north onto the road\n"
     "drag JoyStick 100 0 30   # east, 256 m and on against the boundary\n",
     "horse: Horse(Clone) at (", 0, 1.0f, true},
    {"StoryWalker", "the character walking south over the hills in story mission 2", "--mode story --mission 2",
     "wait 2\n"
     "drag JoyStick 0 -100 90  # 308 m and on\n",
     "player: Character(Clone) at (", 2, -1.0f, false},
};

class WorldEdge : public PlayScript, public ::testing::WithParamInterface<EdgeRow> {};

TEST_P(WorldEdge, StopsEverythingAtTheBoundaryOnTheGroundWithTheControlsShown) {
    const EdgeRow& row = GetParam();
    ProgramRun run = play(row.options, std::string(row.script) + "state\nscreen\nwait 20\nstate\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(run.errors, "") << "nothing fell through the ground to be caught";
    const std::string& out = run.output;
    // The first `state` after the way, and the one 20 s later.
    const std::size_t first = out.find(row.line);
    ASSERT_NE(first, std::string::npos) << out;
    const std::size_t later = out.find(row.line, first + 1);
    ASSERT_NE(later, std::string::npos) << out;
    for (const std::size_t at : {first, later}) {
        float p[3], speed = -1.0f;
        ASSERT_EQ(std::sscanf(out.c_str() + at + std::string(row.line).size(), "%f, %f, %f), heading %*f deg, speed %f",
                              &p[0], &p[1], &p[2], &speed),
                  4)
            << out.substr(at, 120);
        const float along = row.sign * p[row.axis];
        EXPECT_LE(along, kInsideTheRim) << row.name << ": it got past the boundary";
        EXPECT_GT(along, kInsideTheRim - 3.0f) << row.name << ": it stopped short of the boundary";
        if (row.onTheRoad) {
            EXPECT_NEAR(p[1], 0.0f, 0.1f) << row.name << ": on the road";
        } else {
            EXPECT_GT(p[1], -9.5f) << row.name << ": not below the lowest ground";
        }
        EXPECT_LT(speed, 0.5f) << row.name << ": held at the boundary";
    }
    const std::size_t screen = out.find("> screen", first);
    ASSERT_NE(screen, std::string::npos);
    EXPECT_NE(out.find("  PasueButton \"II\"", screen), std::string::npos) << out.substr(screen);
}

void PrintTo(const EdgeRow& row, std::ostream* os) { *os << row.name; }

INSTANTIATE_TEST_SUITE_P(Rows, WorldEdge, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
