// The canvases drawn off screen: small fixture canvases, colours read back at chosen pixels.

#include "support/render_fixture.h"

#include "engine/core/game_object.h"
#include "engine/media/media_system.h"
#include "engine/media/texture.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/gl/ui_font.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <stb_truetype.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::gl::FrameRenderer;
using engine::gl::OffscreenTarget;

namespace {

struct Rgb {
    int r, g, b;
};

class RenderUiTest : public enginetest::RenderTest {
protected:
    Canvas* canvas = nullptr;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        makeRenderer(192, 108);
        if (HasFatalFailure()) return;
        canvas = &GameObject::create("Canvas").addComponent<Canvas>();
    }

    // A rectangle on the canvas: `size` virtual pixels, its centre `offset` from the screen's.
    RectTransform& element(const char* name, glm::vec2 size, glm::vec2 offset = {0, 0}, engine::Transform* parent = nullptr) {
        RectTransform& r = RectTransform::create(name, parent ? parent : &canvas->transform());
        r.setSizeDelta(size);
        r.setAnchoredPosition(offset);
        return r;
    }
    Image& image(const char* name, glm::vec2 size, glm::vec4 colour, glm::vec2 offset = {0, 0},
                 engine::Transform* parent = nullptr) {
        Image& i = element(name, size, offset, parent).gameObject().addComponent<Image>();
        i.color = colour;
        return i;
    }

    void draw(int w, int h) {
        width = w;
        height = h;
        pixels = drawPixels(w, h);
    }
    // x, y from the picture's bottom left, as the virtual screen counts.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The pixel under a virtual-screen point when the target is 1920x1080 scaled by `scale`.
    Rgb atVirtual(glm::vec2 p, float scale) const { return at(int(p.x * scale), int(p.y * scale)); }
};

#define EXPECT_RGB(actual, R, G, B)               \
    do {                                          \
        const Rgb a_ = (actual);                  \
        EXPECT_NEAR(a_.r, (R), 3) << "red";       \
        EXPECT_NEAR(a_.g, (G), 3) << "green";     \
        EXPECT_NEAR(a_.b, (B), 3) << "blue";      \
    } while (0)

bool differs(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60; }

TEST_F(RenderUiTest, AButtonShowsItsColourAndItsTextDiffersFromIt) {
    Image& button = image("Button", {600, 200}, {0.2f, 0.6f, 0.4f, 1.0f}, {100, 50});
    auto& label = element("Label", {600, 200}, {0, 0}, &button.transform()).gameObject().addComponent<engine::Text>();
    label.text = "START";
    label.fontSize = 80;
    draw(960, 540);
    // The button spans virtual x 760..1360, y 490..690; at half scale 380..680, 245..345.
    EXPECT_RGB(at(385, 250), 51, 153, 102);
    EXPECT_RGB(at(675, 340), 51, 153, 102);
    EXPECT_RGB(at(375, 250), 0, 0, 0);  // outside: no camera, black
    EXPECT_RGB(at(685, 340), 0, 0, 0);
    int inked = 0;
    for (int y = 270; y < 320; ++y)
        for (int x = 450; x < 610; ++x) inked += differs(at(x, y), {51, 153, 102});
    EXPECT_GT(inked, 300) << "the label's white pixels over the button";
}

struct FillCase {
    const char* name;
    float amount;
};
const FillCase kFills[] = {
    {"a quarter", 0.25f},
    {"half", 0.5f},
    {"nearly full", 0.9f},
    {"empty", 0.0f},
};

TEST_F(RenderUiTest, AFilledBarShowsItsShareFromTheLeft) {
    // Bars stacked from the top, one per case, 1000 px wide over a grey back.
    image("Back", {1920, 1080}, {0.5f, 0.5f, 0.5f, 1.0f});
    std::vector<Image*> bars;
    for (std::size_t i = 0; i < std::size(kFills); ++i) {
        Image& bar = image(kFills[i].name, {1000, 80}, {1.0f, 0.0f, 0.0f, 1.0f}, {0, 300.0f - 150.0f * float(i)});
        bar.setFillAmount(kFills[i].amount);
        bars.push_back(&bar);
    }
    draw(960, 540);
    for (std::size_t i = 0; i < std::size(kFills); ++i) {
        SCOPED_TRACE(kFills[i].name);
        const float y = 540.0f + 300.0f - 150.0f * float(i);
        const float edge = 460.0f + 1000.0f * kFills[i].amount;  // virtual x where the fill ends
        if (kFills[i].amount > 0.0f) EXPECT_RGB(atVirtual({edge - 12, y}, 0.5f), 255, 0, 0);
        EXPECT_RGB(atVirtual({edge + 12, y}, 0.5f), 128, 128, 128);
    }
}

TEST_F(RenderUiTest, ASliderShowsItsValue) {
    image("Back", {1920, 1080}, {0.0f, 0.0f, 0.0f, 1.0f});
    Image& track = image("Slider", {1000, 80}, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& slider = track.gameObject().addComponent<engine::Slider>();
    slider.setValueWithoutNotify(0.3f);
    draw(960, 540);
    // The value's share is lighter than the rest of the track; the handle white at the value.
    EXPECT_RGB(atVirtual({560, 540}, 0.5f), 128, 128, 255);
    EXPECT_RGB(atVirtual({1300, 540}, 0.5f), 0, 0, 255);
    EXPECT_RGB(atVirtual({760, 540}, 0.5f), 255, 255, 255);
    slider.setValueWithoutNotify(0.8f);
    draw(960, 540);
    EXPECT_RGB(atVirtual({1100, 540}, 0.5f), 128, 128, 255);
    EXPECT_RGB(atVirtual({1420, 540}, 0.5f), 0, 0, 255);
}

TEST_F(RenderUiTest, ACanvasGroupsAlphaBlendsEverythingUnderIt) {
    image("Back", {1920, 1080}, {0.0f, 0.0f, 1.0f, 1.0f});
    RectTransform& group = element("Group", {1920, 1080});
    group.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    image("Red", {400, 400}, {1.0f, 0.0f, 0.0f, 1.0f}, {-400, 0}, &group.transform());
    image("Faint", {400, 400}, {1.0f, 0.0f, 0.0f, 0.5f}, {400, 0}, &group.transform());
    draw(960, 540);
    EXPECT_RGB(atVirtual({560, 540}, 0.5f), 128, 0, 128);  // half over the blue
    EXPECT_RGB(atVirtual({1360, 540}, 0.5f), 64, 0, 191);  // its own half times the group's
    EXPECT_RGB(atVirtual({960, 540}, 0.5f), 0, 0, 255);
}

TEST_F(RenderUiTest, TheLetterboxBarsStayBlackAtASquareTarget) {
    image("Screen", {1920, 1080}, {1.0f, 1.0f, 1.0f, 1.0f});
    image("Overhang", {400, 400}, {0.0f, 1.0f, 0.0f, 1.0f}, {0, 540});  // half above the screen
    draw(1000, 1000);
    // The screen is 1000 x 562.5, centred: y 218.75..781.25.
    EXPECT_RGB(at(500, 100), 0, 0, 0);
    EXPECT_RGB(at(500, 900), 0, 0, 0);
    EXPECT_RGB(at(500, 790), 0, 0, 0);
    EXPECT_RGB(at(500, 770), 0, 255, 0);
    EXPECT_RGB(at(100, 500), 255, 255, 255);
    EXPECT_RGB(at(900, 225), 255, 255, 255);
}


TEST_F(RenderUiTest, TextIsDrawnAtTheSizeAsked) {
    std::ifstream in(engine::gl::UiFont::kDefaultFile, std::ios::binary);
    if (!in) GTEST_SKIP() << "no font installed";
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, bytes.data(), 0));
    const std::string word = "HOLD";
    // Ink from the first glyph's left edge to the last one's right edge, in font units.
    float units = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, word[i], &advance, &bearing);
        stbtt_GetCodepointBox(&info, word[i], &x0, &y0, &x1, &y1);
        if (i == 0) units -= float(x0);
        units += i + 1 == word.size() ? float(x1) : float(advance);
    }

    image("Back", {1920, 1080}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& text = element("Word", {1800, 400}).gameObject().addComponent<engine::Text>();
    text.text = word;
    for (int size : {40, 120}) {
        SCOPED_TRACE(size);
        text.fontSize = size;
        draw(960, 540);
        int left = width, right = -1;
        for (int y = 200; y < 340; ++y)
            for (int x = 0; x < width; ++x) {
                if (at(x, y).r > 128) left = std::min(left, x), right = std::max(right, x);
            }
        const float expected = units * stbtt_ScaleForMappingEmToPixels(&info, float(size)) * 0.5f;
        EXPECT_NEAR(float(right - left + 1), expected, 2.0f + expected * 0.04f);
        EXPECT_NEAR((left + right) * 0.5f, 480.0f, 2.0f) << "centred";
    }
}

TEST_F(RenderUiTest, ALongTextRunsOnBelowInsideItsRectangle) {
    image("Back", {1920, 1080}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& text = element("Long", {600, 400}).gameObject().addComponent<engine::Text>();
    text.text = "HOLD THE LINE HOLD THE LINE";
    text.fontSize = 80;
    draw(960, 540);
    // The rectangle spans virtual x 660..1260, y 340..740; at half scale 330..630, 170..370.
    int left = width, right = -1;
    std::vector<int> inkedRows;
    for (int y = 100; y < 440; ++y) {
        bool inked = false;
        for (int x = 0; x < width; ++x) {
            if (at(x, y).r > 128) left = std::min(left, x), right = std::max(right, x), inked = true;
        }
        if (inked) inkedRows.push_back(y);
    }
    EXPECT_GE(left, 330);
    EXPECT_LE(right, 630);
    ASSERT_FALSE(inkedRows.empty());
    int runs = 1;
    for (std::size_t i = 1; i < inkedRows.size(); ++i) runs += inkedRows[i] != inkedRows[i - 1] + 1;
    EXPECT_GE(runs, 2) << "more than one line";
    EXPECT_GE(inkedRows.front(), 170);
    EXPECT_LE(inkedRows.back(), 370);
}

struct WrapCase {
    const char* text;
    const char* fitting;  // the widest text that fits, measured for the width
    std::vector<std::string> lines;
};

TEST(UiFontWrap, BreaksBetweenWordsAndKeepsAWordTooWideWhole) {
    engine::gl::UiFont font;
    std::string why;
    if (!font.load(engine::gl::UiFont::kDefaultFile, why)) GTEST_SKIP() << why;
    const WrapCase cases[] = {
        {"GET IN THE CAR", "GET IN THE CAR", {"GET IN THE CAR"}},
        {"GET IN THE CAR", "THE CAR", {"GET IN", "THE CAR"}},
        {"GET IN THE CAR", "GET", {"GET", "IN", "THE", "CAR"}},
        {"SUSPENSION UP", "SUSP", {"SUSPENSION", "UP"}},
        {"ONE\nTWO THREE", "TWO", {"ONE", "TWO", "THREE"}},
        {"", "A", {""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.fitting);
        const auto lines = font.wrap(c.text, font.lineWidth(c.fitting));
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);
    }
}

TEST_F(RenderUiTest, ASpriteShowsItsColourAndOneWithoutIsMagentaWithOneWarning) {
    auto sprite = engine::Sprite::create("leaf");
    sprite->colour = glm::vec4(0.0f, 1.0f, 0.5f, 1.0f);
    Image& tinted = image("Tinted", {400, 400}, {1.0f, 0.5f, 1.0f, 1.0f}, {-400, 0});
    tinted.sprite = "leaf";
    image("Unknown", {200, 200}, {1.0f, 1.0f, 1.0f, 1.0f}, {400, 0}).sprite = "nobody";
    image("Unknown again", {200, 200}, {1.0f, 1.0f, 1.0f, 1.0f}, {400, 300}).sprite = "nobody";
    draw(960, 540);
    draw(960, 540);
    EXPECT_RGB(atVirtual({560, 540}, 0.5f), 0, 128, 128);
    EXPECT_RGB(atVirtual({1360, 540}, 0.5f), 255, 0, 255);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "sprite 'nobody'"), 1u);
}

TEST_F(RenderUiTest, ATouchAreaDrawsNothingAndStillCatchesTouches) {
    image("Under", {800, 800}, {1.0f, 0.0f, 0.0f, 1.0f});
    Image& area = image("Area", {600, 600}, {1.0f, 1.0f, 1.0f, 1.0f});
    area.touchOnly = true;
    draw(960, 540);
    EXPECT_RGB(atVirtual({960, 540}, 0.5f), 255, 0, 0);
    EXPECT_EQ(runtime.ui().raycast({960, 540}).gameObject.get(), &area.gameObject());
    const auto shown = runtime.ui().graphicsInDrawOrder();
    EXPECT_NE(std::find(shown.begin(), shown.end(), &area), shown.end()) << "still on screen for a finger";
}

TEST_F(RenderUiTest, BadElementsAreLeftOutAndTheRestDrawn) {
    image("Good", {400, 400}, {1.0f, 1.0f, 0.0f, 1.0f});
    image("Flat", {0, 400}, {1.0f, 0.0f, 0.0f, 1.0f}, {300, 0});
    Image& lost = image("Lost", {400, 400}, {1.0f, 0.0f, 0.0f, 1.0f}, {-300, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    lost.transform().setLocalPosition({nan, nan, 0.0f});
    auto& empty = element("Empty", {400, 100}, {0, 300}).gameObject().addComponent<engine::Text>();
    empty.text = "";
    auto& tiny = element("Tiny", {400, 100}, {0, -300}).gameObject().addComponent<engine::Text>();
    tiny.text = "x";
    tiny.fontSize = -3;
    draw(960, 540);
    EXPECT_RGB(atVirtual({960, 540}, 0.5f), 255, 255, 0);
    EXPECT_RGB(atVirtual({500, 540}, 0.5f), 0, 0, 0);
}

TEST_F(RenderUiTest, AMissingFontLeavesTheTextsOutWithOneWarning) {
    engine::gl::UiPass pass(runtime, "/nonexistent/font.ttf");
    Image& box = image("Box", {800, 400}, {0.0f, 0.0f, 1.0f, 1.0f});
    auto& label = element("Label", {800, 400}, {0, 0}, &box.transform()).gameObject().addComponent<engine::Text>();
    label.text = "WORDS";
    label.fontSize = 120;
    target->bind(960, 540);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto map = engine::gl::ScreenMap::fit(1920, 1080, 960, 540);
    pass.draw(map);
    pass.draw(map);
    width = 960, height = 540;
    pixels = target->readPixels();
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "/nonexistent/font.ttf"), 1u);
    for (int x = 300; x < 660; x += 7) EXPECT_RGB(at(x, 270), 0, 0, 255);
    EXPECT_EQ(pass.lastQuadCount(), 1u);
}

TEST_F(RenderUiTest, AnEmptyCanvasDrawsNothingOverTheWorld) {
    engine::gl::UiPass pass(runtime);
    target->bind(64, 64);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    pass.draw(engine::gl::ScreenMap::fit(1920, 1080, 64, 64));
    width = height = 64;
    pixels = target->readPixels();
    EXPECT_RGB(at(32, 32), 0, 255, 0);
    EXPECT_EQ(pass.lastQuadCount(), 0u);
}

}  // namespace
