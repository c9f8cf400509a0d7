/*
 * Plays taps, drags and holds by injecting touches and stepping the runtime between them. The
 * overloads that take a rectangle resolve it to its screen centre once, before the touch begins,
 * so the finger does not follow an element that moves during the gesture. Each call blocks until
 * its frames have run, and lifts its finger before the last of them.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A zero or negative frame time falls back to 1/60 s, since the gestures divide by it.
UiDriver::UiDriver(Runtime& runtime, float frameSeconds)
    : runtime_(runtime), frameSeconds_(frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f) {}

glm::vec2 UiDriver::centreOf(const RectTransform& rect) { return rect.screenCenter(); }

void UiDriver::tap(const RectTransform& rect, int fingerId) { tapAt(centreOf(rect), fingerId); }

void UiDriver::tapAt(glm::vec2 p, int fingerId) {
    InputSystem& in = runtime_.input();
    in.touchBegin(fingerId, p);
    in.touchEnd(fingerId);
    runtime_.stepFrames(2, frameSeconds_);
}

void UiDriver::drag(const RectTransform& rect, glm::vec2 delta, int frames, int fingerId) {
    dragFrom(centreOf(rect), delta, frames, fingerId);
}

void UiDriver::dragFrom(glm::vec2 start, glm::vec2 delta, int frames, int fingerId) {
    dragFromAndHold(start, delta, 0.0f, frames, fingerId);
}

void UiDriver::dragAndHold(const RectTransform& rect, glm::vec2 delta, float seconds, int frames, int fingerId) {
    dragFromAndHold(centreOf(rect), delta, seconds, frames, fingerId);
}

void UiDriver::dragFromAndHold(glm::vec2 start, glm::vec2 delta, float seconds, int frames, int fingerId) {
    // With no move step the finger would lift where it began.
    frames = std::max(1, frames);
    if (glm::length(delta) < UiEventSystem::kDragThreshold) {
        runtime_.log().warning("a drag of " + std::to_string(glm::length(delta)) + " px is under the " +
                               std::to_string(static_cast<int>(UiEventSystem::kDragThreshold)) +
                               " px drag threshold: it acts as a tap");
    }
    InputSystem& in = runtime_.input();
    in.touchBegin(fingerId, start);
    runtime_.step(frameSeconds_);
    for (int i = 1; i <= frames; ++i) {
        // Each position is computed from the start, not added to the last one, so the final step
        // lands on start + delta. A 200 px drag in 10 frames moves 20 px per frame.
        in.touchMove(fingerId, start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        runtime_.step(frameSeconds_);
    }
    // Whole frames only: 0.5 s at 1/60 s is 30 frames, and a time under half a frame rounds to
    // none.
    if (seconds > 0.0f) runtime_.stepFrames(static_cast<int>(std::lround(seconds / frameSeconds_)), frameSeconds_);
    in.touchEnd(fingerId);
    runtime_.step(frameSeconds_);
}

void UiDriver::hold(const RectTransform& rect, float seconds, int fingerId) {
    holdAt(centreOf(rect), seconds, fingerId);
}

void UiDriver::holdAt(glm::vec2 p, float seconds, int fingerId) {
    InputSystem& in = runtime_.input();
    in.touchBegin(fingerId, p);
    // Unlike the drag's hold, this runs at least one frame between press and lift, even for 0
    // seconds.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
    runtime_.stepFrames(frames, frameSeconds_);
    in.touchEnd(fingerId);
    runtime_.step(frameSeconds_);
}

}  // namespace engine
