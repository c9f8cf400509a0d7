// Pictures of the game through `offroad play ... snapshot`, read back and checked by colour with
// tolerances at chosen pixels and regions: the world as the player's camera shows it.
#include "tests/e2e/program_fixture.h"

#include <stb_image.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::PlayScript;
using e2e::ProgramRun;

constexpr int kWidth = 960, kHeight = 540;  // half the virtual screen
constexpr float kScale = 0.5f;              // picture pixels per virtual pixel

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool ok() const { return width == kWidth && height == kHeight; }
    // (x, y) from the top-left, as a viewer shows it.
    glm::vec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // Pixels in the box [x0, x1) x [y0, y1), clipped to the picture, that pass `test`.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += test(at(x, y)) ? 1 : 0;
        }
        return n;
    }
};

Picture load(const fs::path& file) {
    Picture p;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4), stbi_image_free);
    if (!data) return {};
    p.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    return p;
}

// The hue of `seen` is `colour`'s, at some brightness the sun gives it.
bool shows(glm::vec3 seen, glm::vec3 colour, float tolerance = 0.06f) {
    const float k = glm::dot(seen, colour) / glm::dot(colour, colour);
    return k > 0.3f && glm::length(seen - k * colour) < tolerance;
}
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

// The picture pixel `where NAME` reports for an object (virtual pixels, y up), or (-1, -1).
glm::ivec2 whereIn(const std::string& out, const std::string& name) {
    const std::regex line(std::regex_replace(name, std::regex(R"([()])"), R"(\$&)") + R"( at pixel \((-?\d+), (-?\d+)\))");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return {-1, -1};
    const float x = std::stof(m[1]), y = std::stof(m[2]);
    return {static_cast<int>(x * kScale), kHeight - 1 - static_cast<int>(y * kScale)};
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
        return p.count(car.x - 80, car.y - 70, car.x + 80, car.y + 5, [&](glm::vec3 c) { return shows(c, paint); });
    }
};

TEST_F(Pictures, TheOpenWorldHasSkyAboveTheHorizonAndGroundBelowIt) {
    const ProgramRun run = play("--mode openworld", "wait 2\n" + snapshot("world.png") + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const Picture p = load(picture("world.png"));
    ASSERT_TRUE(p.ok()) << run.output << run.errors;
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
    const Picture before = load(picture("factory.png"));
    ASSERT_TRUE(before.ok());
    const glm::ivec2 car = whereIn(factory.output, "Jeep(Clone)");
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
    const Picture after = load(picture("painted.png"));
    ASSERT_TRUE(after.ok());
    const glm::ivec2 painted = whereIn(bought.output, "Jeep(Clone)");
    ASSERT_GE(painted.x, 0) << bought.output;
    EXPECT_GT(paintAt(after, painted, kRedPaint), 200) << "at " << painted.x << ", " << painted.y;
    EXPECT_EQ(paintAt(after, painted, kFactoryPaint), 0);
}

TEST_F(Pictures, TheCallsSplitScreenShowsTwoDifferentViews) {
    pastTheLessons(0);
    const ProgramRun run = play("--mode story --mission 1",
                                "wait 2\ndrag JoyStick 90 85 1.9\nwait 0.3\ntap EnterButton\nwait 1\n"
                                "drag CallIcon 60 0\nwait 2\n" + snapshot("call.png") + "quit\n");
    const Picture p = load(picture("call.png"));
    ASSERT_TRUE(p.ok()) << run.output << run.errors;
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
    const Picture p = load(picture("scene.png"));
    ASSERT_TRUE(p.ok());
    EXPECT_GT(distinctColours(p), 10u) << distinctColours(p);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene,
                         ::testing::Values(Scene{"Menu", "", "wait 1\n"},
                                           Scene{"Garage", "", "wait 1\ntap GarageButton\ntap CustomizationBtn\n"},
                                           Scene{"OpenWorld", "--mode openworld", "wait 2\n"},
                                           Scene{"Mission1", "--mode story --mission 1", "wait 3\n"}));

}  // namespace
