// Pictures of the game through `offroad play ... snapshot`, read back and checked by colour with
// tolerances at chosen pixels and regions: the world as the player's camera shows it.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/snapshot_probe.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using e2e::PlayScript;
using e2e::ProgramRun;

constexpr int kWidth = 960, kHeight = 540;  // half the virtual screen
constexpr float kScale = 0.5f;              // picture pixels per virtual pixel

using Picture = e2e::SnapshotPicture;

bool sized(const Picture& p) { return p.width == kWidth && p.height == kHeight; }

bool isSky(glm::vec3 c) { return c.z > c.x + 0.1f && c.z > c.y && c.z > 0.7f; }

// Distinct colours of what is not sky, in the picture at a quarter of its size, each channel to
// 32 levels: the sky's gradient alone is not a picture of anything.
std::size_t distinctColours(const Picture& p) {
    std::set<int> seen;
    for (int y = 0; y < p.height; y += 4) {
        for (int x = 0; x < p.width; x += 4) {
            if (isSky(p.at(x, y))) continue;
            const glm::ivec3 c = glm::ivec3(p.at(x, y) * 31.0f + 0.5f);
            seen.insert((c.x << 10) | (c.y << 5) | c.z);
        }
    }
    return seen.size();
}

constexpr glm::vec3 kFactoryPaint{0.80f, 0.33f, 0.10f};  // the first car's burnt orange
constexpr glm::vec3 kRedPaint{0.70f, 0.06f, 0.06f};      // the garage's third paint

class Pictures : public PlayScript {
protected:
    fs::path picture(const char* name) const { return dir / name; }
    std::string snapshot(const char* name) const {
        return "snapshot " + picture(name).string() + " " + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
    }
    // Pixels of `paint` on the car: the body stands over the point `where` gives (its origin on
    // the ground), so the box reaches up from it.
    int paintAt(const Picture& p, glm::ivec2 car, glm::vec3 paint) const {
        return p.count(car.x - 80, car.y - 70, car.x + 80, car.y + 5, [&](glm::vec3 c) { return e2e::showsHue(c, paint); });
    }
};

TEST_F(Pictures, TheOpenWorldHasSkyAboveTheHorizonAndGroundBelowIt) {
    const ProgramRun run = play("--mode openworld", "wait 2\n" + snapshot("world.png") + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const Picture p = Picture::load(picture("world.png"));
    ASSERT_TRUE(sized(p)) << run.output << run.errors;
    for (int x : {10, kWidth / 2, kWidth - 10}) {
        EXPECT_TRUE(isSky(p.at(x, 3))) << "top at " << x;
        EXPECT_FALSE(isSky(p.at(x, kHeight - 3))) << "bottom at " << x;
    }
    // The lower half is the ground, in its surfaces' colours: no sky shows through it.
    EXPECT_EQ(p.count(0, kHeight / 2, kWidth, kHeight, isSky), 0);
}

TEST_F(Pictures, TheCarShowsItsFactoryPaintAndTheGaragesNewPaintOnTheMissionCar) {
    const std::string toMission =
        "tap ModeButton\ntap StoryModeButton\ntap MissionButton1\ntap StartMissionButton\nwait 3\nwhere Jeep(Clone)\n";
    const ProgramRun factory = play("--mode story --mission 1", "wait 3\nwhere Jeep(Clone)\n" + snapshot("factory.png") + "quit\n");
    ASSERT_EQ(factory.exitCode, 0) << factory.output << factory.errors;
    const Picture before = Picture::load(picture("factory.png"));
    ASSERT_TRUE(sized(before));
    const glm::ivec2 car = e2e::whereInPicture(factory.output, "Jeep(Clone)", kScale);
    ASSERT_GE(car.x, 0) << factory.output;
    EXPECT_GT(paintAt(before, car, kFactoryPaint), 200) << "at " << car.x << ", " << car.y;
    EXPECT_EQ(paintAt(before, car, kRedPaint), 0);

    // The garage's third colour bought, then the mission entered.
    fs::remove_all(data());
    seedProfile({{"Coin", 5000}});
    const ProgramRun bought = play("", "wait 1\ntap GarageButton\ntap CustomizationBtn\n"
                                       "tap BodyColorChaningPanelButton\ntap BodyColorBtn2\ntap bodyColorBuyBtn\n"
                                       "tap BackButton\ntap BackButton\n" + toMission + snapshot("painted.png") + "state\nquit\n");
    ASSERT_EQ(bought.exitCode, 0) << bought.output << bought.errors;
    ASSERT_NE(bought.output.find("car looks: paint 2,"), std::string::npos) << bought.output;
    const Picture after = Picture::load(picture("painted.png"));
    ASSERT_TRUE(sized(after));
    const glm::ivec2 painted = e2e::whereInPicture(bought.output, "Jeep(Clone)", kScale);
    ASSERT_GE(painted.x, 0) << bought.output;
    EXPECT_GT(paintAt(after, painted, kRedPaint), 200) << "at " << painted.x << ", " << painted.y;
    EXPECT_EQ(paintAt(after, painted, kFactoryPaint), 0);
}

TEST_F(Pictures, TheCallsSplitScreenShowsTwoDifferentViews) {
    pastTheLessons(0);
    const ProgramRun run = play("--mode story --mission 1",
                                "wait 2\ndrag JoyStick 90 85 1.9\nwait 0.3\ntap EnterButton\nwait 1\n"
                                "drag CallIcon 60 0\nwait 2\n" + snapshot("call.png") + "quit\n");
    const Picture p = Picture::load(picture("call.png"));
    ASSERT_TRUE(sized(p)) << run.output << run.errors;
    // Pixel for pixel, the left half and the right half are often unlike: one view drawn twice
    // would match everywhere.
    const int half = kWidth / 2;
    int unlike = 0, all = 0;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < half; x += 4) {
            ++all;
            unlike += glm::length(p.at(x, y) - p.at(x + half, y)) > 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(unlike, all / 10) << unlike << " of " << all;
    for (int x0 : {0, half}) {
        EXPECT_GT(p.count(x0, 0, x0 + half, kHeight, [](glm::vec3 c) { return !isSky(c); }), kHeight * half / 4)
            << "each half shows the world, not only sky, from " << x0;
    }
}

struct Scene {
    const char* name;
    const char* options;
    const char* steps;  // before the snapshot
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class EveryScene : public Pictures, public ::testing::WithParamInterface<Scene> {};

TEST_P(EveryScene, HasManyColours) {
    const Scene& s = GetParam();
    const ProgramRun run = play(s.options, std::string(s.steps) + snapshot("scene.png") + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const Picture p = Picture::load(picture("scene.png"));
    ASSERT_TRUE(sized(p));
    EXPECT_GT(distinctColours(p), 10u) << distinctColours(p);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene,
                         ::testing::Values(Scene{"Menu", "", "wait 1\n"},
                                           Scene{"Garage", "", "wait 1\ntap GarageButton\ntap CustomizationBtn\n"},
                                           Scene{"OpenWorld", "--mode openworld", "wait 2\n"},
                                           Scene{"Mission1", "--mode story --mission 1", "wait 3\n"}));

}  // namespace
