// Story mission 1's car hints say what to do: the winch hint beside the winch button, the
// four-wheel hint beside the 4X4 button and the pull hint over the brake button, each shown
// with its words, covering no control, and its words drawn light on a dark backing.
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/program_fixture.h"

#include <stb_image.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

constexpr int kWidth = 960, kHeight = 540;  // half the virtual screen

struct Picture {
    int width = 0, height = 0;
    std::vector<stbi_uc> rgb;
    // (x, y) in virtual pixels from the bottom left, as the canvases place things.
    glm::vec3 at(int x, int y) const {
        const int px = x / 2, py = height - 1 - y / 2;
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 3;
        return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
    }
};

Picture load(const e2e::fs::path& file) {
    Picture p;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &p.width, &p.height, &channels, 3), stbi_image_free);
    if (!data) return {};
    p.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    return p;
}

struct Hint {
    const char* name;
    const char* caption;
    glm::ivec2 min, max;  // its box on the 1920 x 1080 screen, from the bottom left
};

// Each as the mission shows it: stuck in the mud, at the four-wheel stop, at the rock.
const Hint kHints[] = {
    {"WinchPlaceText", "TAP THE WINCH BUTTON", {230, 450}, {530, 530}},
    {"FourWheelsText", "TAP FOR FOUR-WHEEL DRIVE", {1590, 640}, {1890, 720}},
    {"BreakStoneTut", "HOLD TO PULL THE ROCK", {1350, 380}, {1650, 460}},
};

// Up to the rock, with a `screen` and a snapshot at each hint.
std::string script(const e2e::fs::path& dir) {
    auto look = [&](const char* name) {
        return "screen\nsnapshot " + (dir / (std::string(name) + ".png")).string() + " " + std::to_string(kWidth) + " " +
               std::to_string(kHeight) + "\n";
    };
    return e2e::kMissionOneStuckInTheMud + look("WinchPlaceText") + "tap WinchBtn_Throw\nwait 0.5\ntouch WinchObjFirstTime\n" +
           e2e::kMissionOneOutOfTheMud + look("FourWheelsText") + e2e::kMissionOneOnToTheRock + "touch Rock\nwait 0.5\n" +
           look("BreakStoneTut") + "quit\n";
}

// The text of the `screen` printed just before the snapshot of `name`.
std::string screenBefore(const std::string& out, const std::string& name) {
    const std::size_t shot = out.find("/" + name + ".png");
    const std::size_t at = out.rfind("> screen\n", shot);
    if (shot == std::string::npos || at == std::string::npos) return "no screen for " + name + " in\n" + out;
    return out.substr(at, shot - at);
}

class HintCaptions : public PlayScript {};

TEST_F(HintCaptions, EachHintShowsItsWordsLightOnADarkBackingAndCoversNoControl) {
    seedProfile({{"IsPhoneFistTime", 1}, {"RewardFirstTime", 1}});
    const ProgramRun played = play("--mode story --mission 1", script(dir));
    ASSERT_EQ(played.exitCode, 0) << played.output << played.errors;
    EXPECT_EQ(played.output.find("\n! "), std::string::npos) << "every command went through:\n" << played.output;
    for (const Hint& h : kHints) {
        SCOPED_TRACE(h.name);
        const std::string shown = screenBefore(played.output, h.name);
        EXPECT_NE(shown.find(std::string("  ") + h.name + "\n"), std::string::npos) << "shown\n" << shown;
        EXPECT_NE(shown.find(std::string(h.name) + "Caption: \"" + h.caption + "\""), std::string::npos) << shown;
        EXPECT_EQ(shown.find(std::string("(covered by ") + h.name), std::string::npos) << shown;

        const Picture p = load(dir / (std::string(h.name) + ".png"));
        ASSERT_EQ(p.width, kWidth);
        ASSERT_EQ(p.height, kHeight);
        // The box's corners are the backing alone: the scene darkened under it.
        for (const glm::ivec2 c : {h.min + 4, glm::ivec2(h.max.x - 4, h.min.y + 4), glm::ivec2(h.min.x + 4, h.max.y - 4), h.max - 4}) {
            const glm::vec3 backing = p.at(c.x, c.y);
            EXPECT_LT(glm::max(backing.x, glm::max(backing.y, backing.z)), 0.45f) << c.x << "," << c.y;
        }
        int light = 0;
        for (int y = h.min.y; y < h.max.y; y += 2) {
            for (int x = h.min.x; x < h.max.x; x += 2) {
                const glm::vec3 c = p.at(x, y);
                light += glm::min(c.x, glm::min(c.y, c.z)) > 0.8f;
            }
        }
        EXPECT_GT(light, 150) << "the caption's pixels stand out from the backing";
    }
    // What each hint points at is there to be pressed.
    EXPECT_NE(screenBefore(played.output, "WinchPlaceText").find("  WinchBtn_Throw \"WINCH\"\n"), std::string::npos);
    EXPECT_NE(screenBefore(played.output, "FourWheelsText").find("  FourWheelsBtn \"4X4\"\n"), std::string::npos);
    EXPECT_NE(screenBefore(played.output, "BreakStoneTut").find("  BreakBtnJeep \"BRAKE\"\n"), std::string::npos);
}

}  // namespace
