// Texts standing in the world, drawn off screen through a camera and read back: where each one
// projects it changes the picture, at the size its depth gives, and nowhere else.
#include "support/render_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/gl/ui_font.h"
#include "engine/render/gl/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_mesh.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::gl::FrameRenderer;
using engine::gl::OffscreenTarget;

constexpr int kWidth = 384, kHeight = 216;  // the virtual screen's aspect, no letterbox
constexpr glm::vec4 kInk{0.9f, 0.05f, 0.05f, 1.0f};

// The box of red pixels, in picture pixels from the top-left; empty when there are none.
struct Ink {
    int count = 0, left = kWidth, right = -1, top = kHeight, bottom = -1;
    int height() const { return count ? bottom - top + 1 : 0; }
};

class WorldText : public enginetest::RenderTest {
protected:
    engine::Camera* camera = nullptr;

    void SetUp() override {
        if (!std::ifstream(engine::gl::UiFont::kDefaultFile)) GTEST_SKIP() << "no font installed";
        makeRenderer(kWidth, kHeight);
        if (HasFatalFailure()) return;
        camera = &levelEye();  // over the sky alone
        step();
    }
    engine::TextMesh& label(const std::string& words, glm::vec3 at, float size = 1.0f, engine::Transform* parent = nullptr) {
        GameObject& go = GameObject::create("Label", parent);
        go.transform().setPosition(at);
        auto& text = go.addComponent<engine::TextMesh>();
        text.text = words;
        text.color = kInk;
        text.characterSize = size;
        return text;
    }
    Ink draw() {
        step();
        const std::vector<std::uint8_t> rgba = drawPixels(kWidth, kHeight);
        Ink ink;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                if (rgba[i] < 150 || rgba[i + 1] > 110 || rgba[i + 2] > 110) continue;
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    }
};

TEST_F(WorldText, ShowsWhereItsObjectProjectsAndNowhereElse) {
    label("HELLO", {-2.0f, 3.0f, 10.0f});
    const Ink ink = draw();
    ASSERT_GT(ink.count, 30);
    // Where the camera puts the object, in picture pixels from the top-left.
    const glm::vec3 s = camera->worldToScreenPoint({-2.0f, 3.0f, 10.0f}) * (static_cast<float>(kWidth) / 1920.0f);
    const glm::vec2 at{s.x, static_cast<float>(kHeight) - s.y};
    EXPECT_NEAR((ink.left + ink.right) * 0.5f, at.x, 4.0f);
    EXPECT_NEAR((ink.top + ink.bottom) * 0.5f, at.y, 4.0f);
    EXPECT_LT(ink.right - ink.left, kWidth / 3) << "one short word, not the whole picture";
    EXPECT_EQ(renderer->worldTexts().lastQuadCount(), 5u) << "a quad a letter";
}

TEST_F(WorldText, IsAsTallAsItsSizeAtItsDepth) {
    engine::TextMesh& text = label("HH", {0.0f, 2.0f, 10.0f});
    const int near = draw().height();
    text.transform().setPosition({0.0f, 2.0f, 20.0f});
    const int far = draw().height();
    text.characterSize = 2.0f;
    const int bigger = draw().height();
    ASSERT_GT(far, 3);
    EXPECT_NEAR(static_cast<float>(near) / static_cast<float>(far), 2.0f, 0.35f) << "twice as far, half as tall";
    EXPECT_NEAR(static_cast<float>(bigger) / static_cast<float>(far), 2.0f, 0.35f);
    // A capital's height is most of an em: 1 m at 10 m under a 60 degree view of 216 rows.
    const float em = static_cast<float>(kHeight) / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(static_cast<float>(near), 0.73f * em, 0.15f * em);
}

struct Unseen {
    const char* name;
    glm::vec3 at;
    const char* text;
    bool underCanvas;
};
const Unseen kUnseen[] = {
    {"BehindTheCamera", {0.0f, 2.0f, -8.0f}, "BEHIND", false},
    {"AtTheEye", {0.0f, 2.0f, 0.0f}, "EYE", false},
    {"FarToTheSide", {60.0f, 2.0f, 8.0f}, "SIDE", false},
    {"Empty", {0.0f, 2.0f, 8.0f}, "", false},
    {"UnderACanvas", {0.0f, 2.0f, 8.0f}, "SCREEN", true},
    {"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 2.0f, 8.0f}, "NAN", false},
};

class UnseenText : public WorldText, public ::testing::WithParamInterface<Unseen> {};

TEST_P(UnseenText, DrawsNothing) {
    const Unseen& row = GetParam();
    engine::Transform* parent = nullptr;
    if (row.underCanvas) {
        GameObject& canvas = GameObject::create("Canvas");
        canvas.addComponent<engine::Canvas>();
        parent = &canvas.transform();
    }
    engine::TextMesh& text = label(row.text, row.at, 1.0f, parent);
    if (row.underCanvas) text.transform().setPosition(row.at);
    EXPECT_EQ(draw().count, 0);
    EXPECT_EQ(renderer->worldTexts().lastQuadCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnseenText, ::testing::ValuesIn(kUnseen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldText, ShowsInEachCameraThatSeesItInItsOwnRect) {
    camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    levelEye("OtherEye").rect = {0.5f, 0.0f, 0.5f, 1.0f};
    label("HI", {0.0f, 2.0f, 6.0f});
    step();
    const std::vector<std::uint8_t> rgba = drawPixels(kWidth, kHeight);
    // Red pixels in the columns [x0, x1) of the picture's middle rows.
    const auto inkIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = kHeight / 2 - 15; y < kHeight / 2 + 15; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
                n += rgba[i] > 150 && rgba[i + 1] < 110 && rgba[i + 2] < 110 ? 1 : 0;
            }
        }
        return n;
    };
    // Straight ahead of both: at the middle of each half, and not at the picture's middle.
    EXPECT_GT(inkIn(kWidth / 4 - 20, kWidth / 4 + 20), 10);
    EXPECT_GT(inkIn(kWidth * 3 / 4 - 20, kWidth * 3 / 4 + 20), 10);
    EXPECT_EQ(inkIn(kWidth / 2 - 20, kWidth / 2 + 20), 0);
}

}  // namespace
