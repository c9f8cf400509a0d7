// A lock over a locked button leaves its label whole: the mission list's "MISSION 2", the mode
// screen's "OPEN WORLD" and the garage's car names read with their lock beside them.
#include "engine/render/gl/ui_font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/e2e/scene_play_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::gl::UiFont;

struct Extent {
    glm::vec2 min, max;  // world units of the canvas
    bool overlaps(const Extent& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Extent ofRect(const engine::RectTransform& rect) {
    const auto c = rect.getWorldCorners();
    Extent e{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const glm::vec3& p : c) {
        e.min = glm::min(e.min, glm::vec2(p));
        e.max = glm::max(e.max, glm::vec2(p));
    }
    return e;
}

// The label's letters, one line centred in its rectangle as the canvases draw it.
Extent ofLetters(const UiFont& font, const engine::TextGraphic& text) {
    const engine::RectTransform& rect = *text.rectTransform();
    const Extent box = ofRect(rect);
    const float toWorld = (box.max.x - box.min.x) / rect.rect().width;
    const float em = static_cast<float>(text.fontSize) / UiFont::kBakeSize * toWorld;
    const glm::vec2 half = 0.5f * glm::vec2(font.lineWidth(text.text), font.ascent() - font.descent()) * em;
    const glm::vec2 middle = 0.5f * (box.min + box.max);
    return {middle - half, middle + half};
}

class LockCorners : public e2e::ScenePlay {};

TEST_F(LockCorners, NoLockCoversItsButtonsLabel) {
    UiFont font;
    std::string why;
    ASSERT_TRUE(font.load(UiFont::kDefaultFile, why)) << why;
    runtime.loadSceneNow(0);
    run("wait 1\n");
    int labelled = 0;
    std::string covered;
    for (engine::Canvas* canvas : runtime.ui().canvasesInDrawOrder()) {
        if (!canvas->isRootCanvas()) continue;
        for (engine::Image* lock : canvas->gameObject().getComponentsInChildren<engine::Image>(true)) {
            if (lock->sprite != "lock" || !lock->transform().parent()) continue;
            const engine::GameObject& button = lock->transform().parent()->gameObject();
            const auto* label = button.transform().find(button.name + "Label");
            const auto* text = label ? label->gameObject().getComponent<engine::TextGraphic>() : nullptr;
            if (!text || text->text.empty()) continue;  // a lock on a button without a label
            ++labelled;
            if (ofRect(*lock->rectTransform()).overlaps(ofLetters(font, *text))) covered += button.name + " \"" + text->text + "\"\n";
        }
    }
    EXPECT_EQ(covered, "");
    EXPECT_GE(labelled, 7) << "four missions, the open world and the garage's locked cars";
}

}  // namespace
