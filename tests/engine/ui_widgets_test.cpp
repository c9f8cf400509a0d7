/*
 * Checks the value rules of the UI widgets: which slider changes raise an event, how a press or
 * drag maps to a slider value, how fill and alpha are clamped, and how text components are looked
 * up by type. Widgets are created under one canvas that the fixture owns, and sliders made by its
 * helper report into a shared list of changes. Tests call the setters directly, except the press
 * and drag test, which goes through a UI driver on the runtime.
 */
#include "support/engine_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"

#include <cmath>
#include <functional>
#include <limits>

using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Slider;
using enginetest::EngineTest;

namespace {

class WidgetTest : public EngineTest {
protected:
    // Base classes are constructed before members, so the engine set up by EngineTest exists when
    // this initializer creates the canvas.
    Canvas& canvas = [] () -> Canvas& {
        auto& go = GameObject::create("Canvas");
        return go.addComponent<Canvas>();
    }();
    // Shared by the sliders of a test, in the order the events arrive; a test that makes several
    // has to clear it between them.
    std::vector<float> changes;

    Slider& slider(float min, float max, float value) {
        auto& rt = RectTransform::create("Slider", &canvas.transform());
        rt.setSizeDelta({400, 40});
        rt.gameObject().addComponent<Image>();
        auto& s = rt.gameObject().addComponent<Slider>();
        s.setMinValue(min);
        s.setMaxValue(max);
        s.setValueWithoutNotify(value);
        // Added after the range and value are set, because a range change can itself raise an
        // event and would otherwise be recorded as part of the setup.
        s.onValueChanged.add([this](float v) { changes.push_back(v); });
        return s;
    }
};

struct SliderCase {
    const char* name;
    std::function<void(Slider&)> act;
    float expectedValue;
    std::vector<float> expectedEvents;
};

const SliderCase kSliderCases[] = {
    {"same value: no event", [](Slider& s) { s.setValue(0.5f); }, 0.5f, {}},
    {"new value: one event with it", [](Slider& s) { s.setValue(0.8f); }, 0.8f, {0.8f}},
    {"above the range: clamped, one event", [](Slider& s) { s.setValue(7.0f); }, 1.0f, {1.0f}},
    {"clamped to where it already is: no event",
     [](Slider& s) {
         // The first call moves 0.5 to 1 and is recorded; the second clamps 3 to 1, finds no
         // change and adds nothing.
         s.setValue(1.0f);
         s.setValue(3.0f);
     },
     1.0f, {1.0f}},
    {"without notify: value changes, no event", [](Slider& s) { s.setValueWithoutNotify(0.2f); }, 0.2f, {}},
    {"NaN refused: value kept, no event",
     [](Slider& s) { s.setValue(std::numeric_limits<float>::quiet_NaN()); }, 0.5f, {}},
    {"whole numbers round, and the rounded value decides",
     [](Slider& s) {
         s.setMaxValue(10.0f);   // 0.5 stays
         s.setWholeNumbers(true);  // 0.5 rounds to 1 (away from zero): one event
         s.setValue(1.2f);        // still 1: none
         s.setValue(2.6f);        // 3
     },
     3.0f, {1.0f, 3.0f}},
    {"narrowing the range re-clamps with an event",
     [](Slider& s) { s.setMaxValue(0.25f); }, 0.25f, {0.25f}},
};

TEST_F(WidgetTest, SliderNotifiesOnlyRealChanges) {
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        Slider& s = slider(0.0f, 1.0f, 0.5f);
        c.act(s);
        EXPECT_FLOAT_EQ(s.value(), c.expectedValue);
        // Comparing the whole list checks the number and order of events as well as their values.
        EXPECT_EQ(changes, c.expectedEvents);
        GameObject::destroy(&s.gameObject());
    }
}

TEST_F(WidgetTest, SliderFollowsAPressAndDragAlongIt) {
    Slider& s = slider(0.0f, 1.0f, 0.0f);  // 400 wide, centred: 760..1160
    engine::UiDriver driver(runtime);
    driver.tapAt({860, 540});
    // (860 - 760) / 400 = 0.25.
    EXPECT_FLOAT_EQ(s.value(), 0.25f);
    driver.dragFrom({960, 540}, {100, 0}, 4);
    // The drag ends at x = 1060, and (1060 - 760) / 400 = 0.75. Only the last event is compared,
    // since the drag may report values on the way.
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    EXPECT_EQ(changes.back(), 0.75f);

    s.interactable = false;
    driver.tapAt({1160, 540});
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
}

TEST_F(WidgetTest, ImageFillAndGroupAlphaAreClamped) {
    auto& rt = RectTransform::create("Bar", &canvas.transform());
    auto& image = rt.gameObject().addComponent<Image>();
    image.setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    // NaN compares false against both bounds, so a plain clamp could let it through; the fill must
    // still read 0.
    image.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);

    auto& group = canvas.gameObject().addComponent<engine::CanvasGroup>();
    group.setAlpha(0.6f);
    image.color.w = 0.5f;
    // The group sits on the canvas object, above the image, and its alpha multiplies the image's
    // own: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(image.visibleAlpha(), 0.3f);
    EXPECT_TRUE(image.isDrawn());
    group.setAlpha(-1.0f);
    EXPECT_FALSE(image.isDrawn());
    // Makes the group opaque again, so that the disabled canvas is what hides the image in the
    // checks below.
    group.setAlpha(2.0f);
    canvas.setEnabled(false);
    EXPECT_FALSE(image.isDrawn());
    EXPECT_TRUE(runtime.ui().graphicsInDrawOrder().empty());
}

TEST_F(WidgetTest, TextKindsAreDistinctComponents) {
    auto& rt = RectTransform::create("Price", &canvas.transform());
    auto& label = rt.gameObject().addComponent<engine::TextLabel>();
    label.text = "500";
    EXPECT_EQ(rt.gameObject().getComponent<engine::Text>(), nullptr);
    // A lookup by the base type finds the label, while the lookup by Text above does not.
    EXPECT_EQ(rt.gameObject().getComponent<engine::TextGraphic>(), &label);
}

}  // namespace
