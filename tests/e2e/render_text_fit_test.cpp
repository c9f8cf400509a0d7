// Every text the menu and the heads-up canvases carry fits its rectangle at its size, in the
// font the canvases are drawn in: the screens are read as a player sees them, not spilling.
#include "engine/render/gl/ui_font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/pref_manager.h"
#include "game/core/mode_selection.h"
#include "tests/e2e/play_scripts.h"
#include "tests/e2e/scene_play_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

using engine::gl::UiFont;

struct Measure {
    float width = 0.0f, height = 0.0f;  // virtual pixels at the text's size
};

// As the canvases draw it: run on between words within the rectangle's width.
Measure measure(const UiFont& font, const engine::TextGraphic& text, float width) {
    Measure m;
    const float em = static_cast<float>(text.fontSize) / UiFont::kBakeSize;
    const std::vector<std::string_view> lines = font.wrap(text.text, width / em);
    for (std::string_view line : lines) m.width = std::max(m.width, font.lineWidth(line));
    m.width *= em;
    m.height = (font.ascent() - font.descent() + font.lineHeight() * static_cast<float>(lines.size() - 1)) * em;
    return m;
}

class TextFit : public e2e::ScenePlay {
protected:
    void SetUp() override {
        ScenePlay::SetUp();
        std::string why;
        ASSERT_TRUE(font.load(UiFont::kDefaultFile, why)) << why;
    }
    // Each text on the canvases now, shown or not, that is wider or taller than its rectangle.
    std::string overflowing() {
        std::string out;
        measured = 0;
        for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder()) {
            if (!canvas->isRootCanvas()) continue;
            for (engine::TextGraphic* t : canvas->gameObject().getComponentsInChildren<engine::TextGraphic>(true)) {
                const engine::RectTransform* rect = t->rectTransform();
                if (!rect || t->text.empty()) continue;
                const engine::UiRect r = rect->rect();
                const Measure m = measure(font, *t, r.width);
                ++measured;
                if (m.width > r.width || m.height > r.height) {
                    out += t->gameObject().name + " \"" + t->text + "\" " + std::to_string(t->fontSize) + ": " +
                           std::to_string(int(m.width)) + "x" + std::to_string(int(m.height)) + " in " +
                           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "\n";
                }
            }
        }
        return out;
    }
    UiFont font;
    int measured = 0;
};

TEST_F(TextFit, TheMenusTextsFitTheirRectangles) {
    runtime.loadSceneNow(0);
    EXPECT_EQ(overflowing(), "");
    EXPECT_GT(measured, 20);
    // The garage's screens fill in their titles, names and figures as they open.
    for (const char* step : {"wait 1\ntap GarageButton\nwait 1\n", "tap CustomizationBtn\nwait 1\n"}) {
        run(step);
        EXPECT_EQ(overflowing(), "") << step;
    }
}

TEST_F(TextFit, TheOpenWorldHeadsUpTextsFitTheirRectangles) {
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    loadGameplay();
    run("wait 2\n");
    EXPECT_EQ(overflowing(), "");
    EXPECT_GT(measured, 20);
    // Seated, on the first mission with its objective read and its clock running.
    const std::string seated = run(e2e::kCheckPointMissionStarted);
    ASSERT_EQ(seated.find("\n!"), std::string::npos) << seated;
    EXPECT_EQ(overflowing(), "");
}

TEST_F(TextFit, TheStoryHeadsUpTextsFitTheirRectangles) {
    PrefManager::MissionIndex = 0;
    loadGameplay();
    run("wait 2\n");
    EXPECT_EQ(overflowing(), "");
    EXPECT_GT(measured, 20);
}

}  // namespace
