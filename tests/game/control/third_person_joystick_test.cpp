// The on-screen joystick under a real finger: knob travel, axis values, canvas scale, lock and
// the story-mode hub call.
#include "game/control/third_person_joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/hub/game_manager.h"
#include "packages/character/virtual_axis.h"
#include "tests/engine/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Axis = ThirdPersonJoystick::AxisOption;

// Touches go through the real input system, so each test also covers hit testing and event
// delivery. Call make() first, then hold(), then lift(), because hold() needs the press point that
// make() measures.
class JoystickTest : public enginetest::EngineTest {
protected:
    engine::Canvas* canvas = nullptr;
    ThirdPersonJoystick* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    glm::vec2 press{0.0f};  // screen point of the knob's centre

    // Reset both before and after each test, so shared values neither leak in from an earlier test
    // nor out to a later one.
    void SetUp() override { resetHandOverValues(); }
    void TearDown() override { resetHandOverValues(); }

    // A 320-unit base in the lower left of the canvas, its 160-unit knob in the middle.
    void make(float scale, Axis axes = Axis::Both, int range = 100) {
        {
            // The axes and range must be set before the joystick wakes, so the whole canvas is
            // built inside one scope.
            engine::BuildScope scope;
            GameObject& root = GameObject::create("CharacterCanvas");
            root.addComponent<engine::RectTransform>();
            canvas = &root.addComponent<engine::Canvas>();
            canvas->setScaleFactor(scale);
            auto& base = engine::RectTransform::create("JoyStickBase", &root.transform());
            base.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            base.setSizeDelta({320.0f, 320.0f});
            base.setAnchoredPosition({260.0f, 260.0f});
            knob = &engine::RectTransform::create("JoyStick", &base.transform());
            knob->setSizeDelta({160.0f, 160.0f});
            // The knob needs a graphic that accepts raycasts, or the touch would pass through it
            // and no drag would begin.
            knob->gameObject().addComponent<engine::Image>().raycastTarget = true;
            stick = &knob->gameObject().addComponent<ThirdPersonJoystick>();
            stick->axesToUse = axes;
            stick->MovementRange = range;
        }
        step();  // start, then the axes at the end of that frame
        // Measured anew on every make(), since the canvas scale changes where the knob lies on
        // screen.
        press = knob->screenCenter();
    }

    // The finger goes down on the knob and moves by `screenDelta` pixels, still held.
    void hold(glm::vec2 screenDelta) {
        runtime.input().touchBegin(0, press);
        // Pressing and moving are given a frame each, so the joystick sees a press followed by a
        // drag.
        step();
        runtime.input().touchMove(0, press + screenDelta);
        step();
    }
    void lift() {
        runtime.input().touchEnd(0);
        step();
    }
    static float axis(const char* name) {
        auto* a = pkg::character::VirtualAxisRegistry::current().find(name);
        // An axis stays within -1 to 1, so -99 marks one that is not registered and cannot pass
        // for a real reading.
        return a ? a->value() : -99.0f;
    }
    // Measured in the parent's local space, so the result is in canvas units whatever the scale.
    glm::vec2 knobTravel() const { return glm::vec2(knob->transform().localPosition() - stick->m_StartPos); }
};

struct DragCase {
    const char* what;
    float scale;
    glm::vec2 screenDelta;  // pixels
    glm::vec2 axes;         // horizontal, vertical
    glm::vec2 travel;       // knob, in the canvas's units
};

TEST_F(JoystickTest, TheKnobFollowsTheFingerWithinItsCircleAtAnyCanvasScale) {
    // Pixels are divided by the scale, the travel is cut to the range of 100, and the axes are
    // travel divided by range. In the last row (-600, -800) px become (-300, -400) units, 500
    // long, which shrink to (-60, -80) and give -0.6 and -0.8.
    const DragCase cases[] = {
        {"scale 1: 60 px right is 0.6 of the range", 1.0f, {60, 0}, {0.6f, 0.0f}, {60, 0}},
        {"scale 1: up and left inside the circle", 1.0f, {-30, 40}, {-0.3f, 0.4f}, {-30, 40}},
        {"scale 1: far outside stops on the edge", 1.0f, {300, 400}, {0.6f, 0.8f}, {60, 80}},
        {"scale 2: 60 px are 30 canvas units", 2.0f, {60, 0}, {0.3f, 0.0f}, {30, 0}},
        {"scale 2: 200 px up reach the edge", 2.0f, {0, 200}, {0.0f, 1.0f}, {0, 100}},
        {"scale 2: far outside stops on the edge", 2.0f, {-600, -800}, {-0.6f, -0.8f}, {-60, -80}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.scale);
        hold(c.screenDelta);
        EXPECT_NEAR(axis("Horizontal"), c.axes.x, 1e-4f);
        EXPECT_NEAR(axis("Vertical"), c.axes.y, 1e-4f);
        EXPECT_NEAR(knobTravel().x, c.travel.x, 1e-3f);
        EXPECT_NEAR(knobTravel().y, c.travel.y, 1e-3f);
        lift();
        EXPECT_EQ(knobTravel(), glm::vec2(0.0f)) << "lifting the finger puts the knob back";
        EXPECT_EQ(axis("Horizontal"), 0.0f);
        EXPECT_EQ(axis("Vertical"), 0.0f);
        // Removes this joystick before the next row builds its own, so the axes read there belong
        // to one joystick only.
        GameObject::destroy(&canvas->gameObject());
        step();
    }
}

TEST_F(JoystickTest, OnlyHorizontalNeverCreatesTheVerticalAxisAndMovesOnlySideways) {
    make(1.0f, Axis::OnlyHorizontal);
    hold({50, 70});
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_FALSE(pkg::character::VirtualAxisRegistry::current().exists("Vertical"));
    // The finger's 70 units upward are dropped. The drag is about 86 units long, inside the
    // circle, so the sideways 50 is not shortened either.
    EXPECT_EQ(knobTravel(), glm::vec2(50.0f, 0.0f));
}

TEST_F(JoystickTest, ALockedJoystickIgnoresDragsButStillReturnsToRestWhenLifted) {
    make(1.0f);
    hold({40, 0});
    ASSERT_NEAR(axis("Horizontal"), 0.4f, 1e-4f);
    // Despite its name, this flag is the lock: while it is true, drags are ignored.
    stick->IsDragging = true;
    // Without the lock this would move the axis on to 0.8.
    runtime.input().touchMove(0, press + glm::vec2(80, 0));
    step();
    EXPECT_NEAR(axis("Horizontal"), 0.4f, 1e-4f) << "the locked drag changed nothing";
    lift();
    EXPECT_EQ(knobTravel(), glm::vec2(0.0f));
    EXPECT_TRUE(stick->IsDragging) << "only other code clears the lock";
}

TEST_F(JoystickTest, ANonPositiveRangeIgnoresDragsWithOneWarning) {
    // Axis values are fractions of the range, which have no meaning for a range of 0, so the knob
    // has to stay where it is.
    make(1.0f, Axis::Both, 0);
    hold({40, 0});
    // A second drag event, to show that the warning is not repeated for each one.
    runtime.input().touchMove(0, press + glm::vec2(60, 0));
    step();
    EXPECT_EQ(knobTravel(), glm::vec2(0.0f));
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "movement range"), 1u);
}

TEST_F(JoystickTest, InStoryModeTheFirstDragEndsTheJoystickHintOnceAndNotInOpenWorld) {
    ModeSelection::Modes = static_cast<ModeSelection::GameModes>(-1);  // a hub that builds nothing
    auto& hub = GameObject::create("GameManager").addComponent<GameManager>();
    hub.JoyStickTut = GameObject::create("JoyStickTut");
    hub.CharCameraSwipeLeft = GameObject::create("CharCameraSwipeLeft");
    hub.CharCameraSwipeLeft->setActive(false);
    // Open world has to come first. The hub reacts to one drag only, so after the story round a
    // hint left showing would no longer prove that open world ignores it.
    for (auto mode : {ModeSelection::GameModes::OpenWorldMode, ModeSelection::GameModes::StoryMode}) {
        ModeSelection::Modes = mode;
        hub.JoyStickTut->setActive(true);
        make(1.0f);
        hold({40, 0});
        const bool story = mode == ModeSelection::GameModes::StoryMode;
        // In story mode the drag hides the joystick hint and brings up the camera swipe hint; in
        // open world both stay as they were.
        EXPECT_EQ(hub.JoyStickTut->activeSelf(), !story);
        EXPECT_EQ(hub.CharCameraSwipeLeft->activeSelf(), story);
        lift();
        GameObject::destroy(&canvas->gameObject());
        step();
    }
    EXPECT_EQ(Prefs::getInt("JostickTutEnd", 0), 1);
    // The mode is still StoryMode from the last round, so only the hub's memory of the earlier
    // drag can keep the hint visible.
    hub.JoyStickTut->setActive(true);
    make(1.0f);
    hold({40, 0});
    EXPECT_TRUE(hub.JoyStickTut->activeSelf()) << "the hub acts on the first drag of a scene only";
}

}  // namespace
