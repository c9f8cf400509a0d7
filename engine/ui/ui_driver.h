#pragma once
// Scripted fingers for tests and the program: each gesture injects touches and steps the
// runtime frame by frame, and the UI event system does the rest, exactly as for a real finger
// (so a covered, hidden or disabled element does not get the gesture; whatever is on top does).
// The finger aims at the centre of the rectangle's screen bounds.

#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class Runtime;

class UiDriver {
public:
    explicit UiDriver(Runtime& runtime, float frameSeconds = 1.0f / 60.0f);

    static glm::vec2 centreOf(const RectTransform& rect);

    // Press and lift: two frames.
    void tap(const RectTransform& rect, int fingerId = 0);
    void tapAt(glm::vec2 screenPoint, int fingerId = 0);
    // Press at the centre, move by `delta` in `frames` equal steps, lift: frames + 2 frames.
    // A movement shorter than the drag threshold is a tap (one warning line says so).
    void drag(const RectTransform& rect, glm::vec2 delta, int frames = 10, int fingerId = 0);
    void dragFrom(glm::vec2 start, glm::vec2 delta, int frames = 10, int fingerId = 0);
    // The same drag, with the finger kept at its end for `seconds` of frames before it lifts, as a
    // thumb holds a joystick over.
    void dragAndHold(const RectTransform& rect, glm::vec2 delta, float seconds, int frames = 10, int fingerId = 0);
    // Press, keep the finger still for `seconds` of frames, lift.
    void hold(const RectTransform& rect, float seconds, int fingerId = 0);
    void holdAt(glm::vec2 screenPoint, float seconds, int fingerId = 0);

private:
    void dragFromAndHold(glm::vec2 start, glm::vec2 delta, float seconds, int frames, int fingerId);

    Runtime& runtime_;
    float frameSeconds_;
};

}  // namespace engine
