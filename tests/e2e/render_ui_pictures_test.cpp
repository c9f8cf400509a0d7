// The menu's canvases in pictures the program writes: a button and its label, the letterbox.
#include "tests/e2e/program_fixture.h"

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // x, y from the bottom left, as the virtual screen counts.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture load(const e2e::fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class RenderUiPictures : public PlayScript {
protected:
    Picture snapshotOfTheMenu(int width, int height) {
        const auto file = dir / "menu.png";
        ProgramRun run = play("", "wait 1\nsnapshot " + file.string() + " " + std::to_string(width) + " " +
                                      std::to_string(height) + "\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        Picture p = load(file);
        EXPECT_EQ(p.width, width);
        EXPECT_EQ(p.height, height);
        return p;
    }
};

TEST_F(RenderUiPictures, TheStartButtonShowsOneColourAndItsLabelDiffersFromIt) {
    const Picture p = snapshotOfTheMenu(1920, 1080);
    ASSERT_FALSE(p.rgb.empty());
    // START: 420 x 130, centred 150 px above the screen's middle: x 750..1170, y 625..755.
    const Rgb button = p.at(756, 631);
    for (auto [x, y] : {std::pair{1164, 631}, {756, 749}, {1164, 749}, {800, 690}}) {
        EXPECT_TRUE(near(p.at(x, y), button)) << x << "," << y;
    }
    EXPECT_FALSE(near(p.at(740, 690), button)) << "beside the button is what lies under it";
    EXPECT_FALSE(near(p.at(960, 615), button)) << "and below it";
    int label = 0;
    for (int y = 670; y < 710; ++y)
        for (int x = 900; x < 1020; ++x) label += !near(p.at(x, y), button, 40);
    EXPECT_GT(label, 40) << "the label's pixels over the button";
}

TEST_F(RenderUiPictures, TheLetterboxBarsAreBlackAtASquarePicture) {
    const Picture p = snapshotOfTheMenu(1000, 1000);
    ASSERT_FALSE(p.rgb.empty());
    // The screen is 1000 x 562.5, centred: bars below y 218 and above y 782.
    for (int x = 0; x < 1000; x += 37) {
        for (int y : {0, 100, 216, 784, 900, 999}) EXPECT_EQ(p.at(x, y), (Rgb{0, 0, 0})) << x << "," << y;
        EXPECT_NE(p.at(x, 500), (Rgb{0, 0, 0})) << x;
    }
}

TEST_F(RenderUiPictures, TheSoundSliderShowsTheValueItIsDraggedTo) {
    const auto full = dir / "full.png", quarter = dir / "quarter.png";
    ProgramRun run = play("", "wait 1\ntap SettingsButton\ntap SettingsTab2\nsnapshot " + full.string() +
                                  "\ndrag MenuSoundSlider -175 0\nwait 1\nsnapshot " + quarter.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const Picture before = load(full), after = load(quarter);
    ASSERT_FALSE(before.rgb.empty());
    ASSERT_FALSE(after.rgb.empty());
    // The slider: 700 x 60 centred at (1060, 440), x 710..1410; dragged from its middle to x 885.
    const int y = 440;
    EXPECT_TRUE(near(after.at(785, y), before.at(785, y))) << "the share below the value stays filled";
    EXPECT_FALSE(near(after.at(1300, y), before.at(1300, y))) << "the share above it is no longer";
    EXPECT_TRUE(near(after.at(1300, y), after.at(1000, y))) << "and is one colour";
    EXPECT_EQ(after.at(885, y), (Rgb{255, 255, 255})) << "the handle at the value";
    EXPECT_EQ(before.at(1405, y), (Rgb{255, 255, 255})) << "the handle at the end when full";
}

// The palette as a player sees it: orange buttons under white labels, a soft yellow glow that
// lets the button under it show through, and the look area over the world drawing nothing.
constexpr Rgb kButtonOrange{242, 115, 20};  // 0.95, 0.45, 0.08
constexpr Rgb kGlowYellow{255, 237, 115};   // 1.0, 0.93, 0.45 at 40 %

Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

TEST_F(RenderUiPictures, AButtonIsOrangeAndItsLabelWhite) {
    const Picture p = snapshotOfTheMenu(1920, 1080);
    ASSERT_FALSE(p.rgb.empty());
    EXPECT_TRUE(near(p.at(756, 631), kButtonOrange, 4));
    // The START label's brightest pixels are white, not a tint of the button.
    int white = 0;
    for (int y = 670; y < 710; ++y)
        for (int x = 900; x < 1020; ++x) white += near(p.at(x, y), {255, 255, 255}, 25);
    EXPECT_GT(white, 40);
}

TEST_F(RenderUiPictures, TheShownCarsGlowLetsItsButtonShowThrough) {
    const auto file = dir / "garage.png";
    ProgramRun run = play("", "wait 1\ntap GarageButton\nwait 1\nsnapshot " + file.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const Picture p = load(file);
    ASSERT_FALSE(p.rgb.empty());
    // The car buttons: 280 x 160 at y 30..190, the first from x 250 (shown, under its glow), the
    // second from x 550 (plain).
    const Rgb shown = p.at(300, 60), plain = p.at(600, 60);
    EXPECT_TRUE(near(plain, kButtonOrange, 4));
    EXPECT_FALSE(near(shown, plain, 20)) << "the glow is drawn";
    EXPECT_FALSE(near(shown, kGlowYellow, 20)) << "and is not opaque";
    EXPECT_TRUE(near(shown, mix(plain, kGlowYellow, 0.4f), 6));
}

TEST_F(RenderUiPictures, TheLookAreaOnFootDrawsNothingOverTheWorld) {
    const auto file = dir / "foot.png";
    ProgramRun run = play("--mode openworld", "wait 2\nsnapshot " + file.string() + "\nscreen\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("LookArea"), std::string::npos) << "still a place to drag\n" << run.output;
    const Picture p = load(file);
    ASSERT_FALSE(p.rgb.empty());
    // The look area: 900 x 1000 at x 990..1890, y 40..1040: the world shows through it.
    for (int x : {1100, 1250, 1800}) EXPECT_FALSE(near(p.at(x, 900), {255, 255, 255}, 30)) << x;
}

// Every sprite the scenes show has its colour: none is left in the magenta of a forgotten name.
struct SceneRow {
    const char* name;
    const char* options;
    bool pastTheLessons;
    const char* script;  // ends where the picture is taken
};

const SceneRow kScenes[] = {
    {"menu", "", false, "wait 1\n"},
    {"garage", "", false, "wait 1\ntap GarageButton\nwait 1\n"},
    {"customization", "", false, "wait 1\ntap GarageButton\nwait 1\ntap CustomizationBtn\nwait 1\n"},
    {"modes", "", false, "wait 1\ntap ModeButton\nwait 1\n"},
    {"on foot", "--mode openworld", false, "wait 2\n"},
    {"seated", "--mode openworld", false, "wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6\n"},
    {"the call", "--mode story --mission 1", true, "wait 2\ndrag JoyStick 0 60 0.5\nwait 3\n"},
};

TEST_F(RenderUiPictures, NoSpriteInAnySceneIsLeftWithoutItsColour) {
    for (const SceneRow& row : kScenes) {
        SCOPED_TRACE(row.name);
        e2e::fs::remove_all(data());
        if (row.pastTheLessons) pastTheLessons(0);
        const auto file = dir / "scene.png";
        ProgramRun run = play(row.options, std::string(row.script) + "snapshot " + file.string() + " 480 270\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        ASSERT_TRUE(e2e::fs::exists(file));
        EXPECT_EQ(run.output.find("no colour"), std::string::npos) << run.output;
        EXPECT_EQ(run.errors.find("no colour"), std::string::npos) << run.errors;
    }
}

}  // namespace
