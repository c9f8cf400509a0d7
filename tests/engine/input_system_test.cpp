/*
 * Injects finger, mouse, axis and tilt events into InputSystem, steps a frame and checks what that
 * frame reports. Injected events take effect at the step, and several events queued for one finger
 * or button are spread over frames so that each phase can be seen. TouchPhases runs a table of
 * injections and compares the touches, turned into text by describe, with the expected line for
 * each frame. The InputTest cases cover bad event order, the mouse, axes and tilt, partly through
 * the static Input calls, which read the state of the same runtime.
 */
#include "support/engine_fixture.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"

#include <functional>
#include <string>
#include <vector>

using engine::InputSystem;
using engine::Touch;
using engine::TouchPhase;
using enginetest::EngineTest;

namespace {

// Writes each touch as finger:phase@position and then d with the movement, so finger 0 going from
// 10,10 to 20,12 reads "0:Moved@20,12d10,2". Coordinates are cut to integers, so a fraction in a
// row would go unnoticed. No touches gives "-", which keeps an empty frame visible in a failure
// message.
std::string describe(const std::vector<Touch>& touches) {
    // Indexed by the numeric value of the phase, so the order here must match the enumerators of
    // TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const Touch& t : touches) {
        if (!out.empty()) out += " ";
        out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) +
               "d" + std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
               std::to_string(static_cast<int>(t.deltaPosition.y));
    }
    return out.empty() ? "-" : out;
}

struct PhaseCase {
    // The part before the colon becomes the test's name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* name;
    // Injections before each frame, and what the frame must report.
    std::vector<std::function<void(InputSystem&)>> before;
    // Needs one entry for each entry of before: the test loops over before and indexes this with
    // no bounds check. A frame without injections still needs an empty lambda there.
    std::vector<std::string> expected;
};

const std::vector<PhaseCase> kPhaseCases = {
    {"Stroke: began, moves merge into one Moved, still is Stationary, the lift has its own frame",
     {[](InputSystem& in) { in.touchBegin(0, {10, 10}); },
      [](InputSystem& in) {
          // The movement is measured from the position of the last frame, not from the last event:
          // 20-10 and 12-10 give d10,2.
          in.touchMove(0, {15, 10});
          in.touchMove(0, {20, 12});
      },
      [](InputSystem&) {},
      [](InputSystem& in) {
          // The move is reported first and the lift one frame later, at the same position with no
          // movement, so the final stretch of a stroke is not lost.
          in.touchMove(0, {25, 12});
          in.touchEnd(0);
      },
      [](InputSystem&) {}, [](InputSystem&) {}},
     {"0:Began@10,10d0,0", "0:Moved@20,12d10,2", "0:Stationary@20,12d0,0", "0:Moved@25,12d5,0",
      "0:Ended@25,12d0,0", "-"}},

    {"QuickTap: press and lift injected together still take two frames",
     {[](InputSystem& in) {
          // Reporting only the final state would hide the tap altogether; the press gets this
          // frame and the lift the next.
          in.touchBegin(3, {100, 200});
          in.touchEnd(3);
      },
      [](InputSystem&) {}, [](InputSystem&) {}},
     {"3:Began@100,200d0,0", "3:Ended@100,200d0,0", "-"}},

    {"MoveWithPress: the Began frame carries no movement",
     {[](InputSystem& in) {
          // The press is reported at 0,0 where it landed, and the move waits for the next frame
          // with its full 30,40.
          in.touchBegin(0, {0, 0});
          in.touchMove(0, {30, 40});
      },
      [](InputSystem&) {}},
     {"0:Began@0,0d0,0", "0:Moved@30,40d30,40"}},

    {"Cancel: ends like a lift, with its own phase",
     {[](InputSystem& in) { in.touchBegin(1, {5, 5}); }, [](InputSystem& in) { in.touchCancel(1); },
      [](InputSystem&) {}},
     {"1:Began@5,5d0,0", "1:Canceled@5,5d0,0", "-"}},

    {"TwoFingers: kept in the order they went down, each with its own phase",
     {[](InputSystem& in) { in.touchBegin(7, {1, 1}); },
      [](InputSystem& in) {
          // Finger 7 stays ahead of finger 2 in the list although its id is larger, and finger 2
          // moves up once 7 is gone.
          in.touchBegin(2, {50, 50});
          in.touchMove(7, {4, 1});
      },
      [](InputSystem& in) { in.touchEnd(7); }, [](InputSystem&) {}},
     {"7:Began@1,1d0,0", "7:Moved@4,1d3,0 2:Began@50,50d0,0", "7:Ended@4,1d0,0 2:Stationary@50,50d0,0",
      "2:Stationary@50,50d0,0"}},

    {"SameFingerAgain: a new press right after a lift begins once the old touch is gone",
     {[](InputSystem& in) {
          // Three queued events take three frames, so one finger id does not appear twice in the
          // same frame.
          in.touchBegin(0, {1, 1});
          in.touchEnd(0);
          in.touchBegin(0, {9, 9});
      },
      [](InputSystem&) {}, [](InputSystem&) {}},
     {"0:Began@1,1d0,0", "0:Ended@1,1d0,0", "0:Began@9,9d0,0"}},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PhaseCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class TouchPhases : public EngineTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhases, FramesReportWhatAFingerWould) {
    const PhaseCase& c = GetParam();
    InputSystem& in = runtime.input();
    for (std::size_t frame = 0; frame < c.before.size(); ++frame) {
        // Injection comes before the step because the step is what applies it; expected[frame]
        // describes the state right after.
        c.before[frame](in);
        step();
        EXPECT_EQ(describe(in.touches()), c.expected[frame]) << "frame " << frame + 1;
        EXPECT_EQ(in.touchCount(), static_cast<int>(in.touches().size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Input, TouchPhases, ::testing::ValuesIn(kPhaseCases), [](const auto& info) {
    std::string name = info.param.name;
    return name.substr(0, name.find(':'));
});

class InputTest : public EngineTest {};

TEST_F(InputTest, FingerEventsOutOfOrderAreIgnoredWithOneLine) {
    InputSystem& in = runtime.input();
    // Neither finger is down, so both events are dropped and leave no touch behind, with one
    // warning each.
    in.touchMove(4, {1, 1});
    in.touchEnd(5);
    step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "touch 4 moved without being down"), 1u);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "touch 5 ended without being down"), 1u);

    in.touchBegin(4, {1, 1});
    step();
    // The second press comes without a lift between, so it is dropped and the touch keeps its
    // first position of 1,1.
    in.touchBegin(4, {2, 2});
    step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(1, 1));
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "touch 4 began while already down"), 1u);
}

TEST_F(InputTest, MouseButtonsGoDownAndUpOnTheirOwnFrames) {
    InputSystem& in = runtime.input();
    // All three events are queued before the first step and come out one per frame in this order.
    // The down and up readings are edges that last a single frame, while getMouseButton holds for
    // as long as the button is down.
    in.mouseMove({100, 50});
    in.mouseDown(0);
    in.mouseUp(0);
    step();  // the move
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(100, 50));
    EXPECT_TRUE(in.mousePresent());
    step();  // the press
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(0));
    EXPECT_FALSE(in.getMouseButtonUp(0));
    EXPECT_FALSE(in.getMouseButton(1));
    step();  // the release
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    // Nothing is queued any more, so this frame shows the up edge going away by itself.
    step();
    EXPECT_FALSE(in.getMouseButtonUp(0));
}

TEST_F(InputTest, MouseAxesAreTheFrameMovementScaled) {
    InputSystem& in = runtime.input();
    // Sets the starting point. The next move is measured from it: 130-100 is 30 and 80-100 is -20
    // pixels, each multiplied by the scale.
    in.mouseMove({100, 100});
    step();
    in.mouseMove({130, 80});
    step();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 30 * InputSystem::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -20 * InputSystem::kMouseAxisPerPixel);
    // A frame without a move reads 0, as the axis gives movement and not position.
    step();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, PrimaryTouchDrivesTheMouseReadingLikeAPhone) {
    InputSystem& in = runtime.input();
    // With no other finger down, this one becomes the leader: its press, position and movement are
    // read as mouse button 0, though mousePresent stays false.
    in.touchBegin(0, {200, 300});
    step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(200, 300, 0));
    EXPECT_FALSE(Input::mousePresent());

    in.touchBegin(1, {900, 900});  // a second finger does not take the mouse over
    in.touchMove(0, {240, 300});
    step();
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 40 * InputSystem::kMouseAxisPerPixel);

    in.touchEnd(0);
    step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    step();
    EXPECT_FALSE(Input::getMouseButton(0));  // finger 1 is still down but began while 0 led
    EXPECT_EQ(Input::mousePosition(), glm::vec3(240, 300, 0));

    // One step reports the lift and the next drops the touch. Finger 2 then goes down with no
    // other finger present, so only the switch below can keep it from driving the mouse.
    in.touchEnd(1);
    step();
    step();
    in.simulateMouseWithTouches = false;
    in.touchBegin(2, {10, 10});
    step();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    // The position stays where finger 0 last left it instead of jumping to 10,10.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(240, 300, 0));
}

TEST_F(InputTest, AxesAndTiltHoldUntilChanged) {
    InputSystem& in = runtime.input();
    // 3 is past the end of the axis range and reads back as 1, while -0.25 is in range and passes
    // unchanged.
    in.setAxis("Horizontal", 3.0f);
    in.setAxis("Vertical", -0.25f);
    in.setTilt({0.3f, -0.9f, -0.1f});
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);  // applied at the next frame
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));
    step();
    // The second step has no new injection and shows that the values hold rather than last one
    // frame.
    step();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.25f);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.3f, -0.9f, -0.1f));

    // An unknown axis reads 0 each time, but the two reads log a single warning, so polling it
    // every frame does not flood the log.
    EXPECT_FLOAT_EQ(Input::getAxis("Jump"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Jump"), 0.0f);
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "input axis 'Jump' is not set up"), 1u);
}

}  // namespace
