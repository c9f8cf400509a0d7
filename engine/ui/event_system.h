#pragma once
// Turns this frame's fingers and mouse into pointer events on UI elements.
//
// Hit test: the raycast targets (enabled graphics with raycastTarget, on active objects, under
// enabled canvases, not under a canvas group that stops blocking) whose rectangle holds the
// point; the topmost in draw order (see canvas.h) wins and nothing beneath it hears that pointer.
// Dispatch: an event goes to the nearest object, from the hit one up through its parents, that
// has a handler for it, and to every enabled handler on that object. Enter and exit go to each
// object from the hit one up to the first ancestor shared with the previous one.
// Each finger is its own pointer (its finger id); the real mouse's primary button is pointer
// -1. Per pointer and frame: enter/exit, press (down, selection), drag (begin once the pointer
// is kDragThreshold pixels from the press, then each movement), release (up, click when
// released over the object that took the press and no other object took the drag, end drag).
// A lifted finger also leaves everything it was over; the mouse keeps hovering. A cancelled
// touch releases without a click.

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputSystem;
class Log;

class UiEventSystem {
public:
    // Distance in screen pixels a pressed pointer travels before a drag begins; shorter
    // movements stay a press (and a click).
    static constexpr float kDragThreshold = 10.0f;

    UiEventSystem(InputSystem& input, Log& log);
    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Once per frame, after the fixed steps.
    void process();

    // Pointer -1 asks "is any pointer over UI": the mouse or any finger that is down. A finger
    // id asks about that finger only. As of this frame's processing.
    bool isPointerOverGameObject(int pointerId = -1) const;
    GameObject* selectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* object);

    // Raycast targets under a screen point, topmost first.
    std::vector<RaycastResult> raycastAll(glm::vec2 screenPoint) const;
    RaycastResult raycast(glm::vec2 screenPoint) const;
    // The object a drag that starts on `hit` goes to: the nearest, `hit` first and then up
    // through its parents, with an enabled drag handler; null when none.
    static GameObject* dragReceiverFor(GameObject* hit);
    // Live canvases that sort themselves (the roots, and nested ones with overrideSorting),
    // bottom first; and the graphics being drawn, bottom first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    std::vector<Graphic*> graphicsInDrawOrder() const;
    // A pointer's state while it exists (a finger while down, the mouse once used).
    const PointerEventData* pointer(int pointerId) const;

    // Returns the canvas's place in creation order.
    std::uint64_t registerCanvas(Canvas& canvas);

private:
    struct PointerState {
        PointerEventData data;
        glm::vec2 lastDragPosition{0.0f};
    };
    struct Candidate {
        Graphic* graphic;
        bool blocked;  // under a canvas group that does not block raycasts
    };

    void processPointer(PointerState& p, glm::vec2 position, bool pressed, bool released, bool canceled,
                        bool isTouch);
    void press(PointerState& p);
    void drag(PointerState& p);
    void release(PointerState& p, bool canceled);
    void enterExit(PointerEventData& e, GameObject* newEnter);
    void clearSelectionUnless(GameObject* hit);
    std::vector<Candidate> candidates() const;

    InputSystem& input_;
    Log& log_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    std::uint64_t canvasesMade_ = 0;
};

}  // namespace engine

// The game's facade over the current runtime's UI event system.
struct EventSystem {
    static bool isPointerOverGameObject(int pointerId = -1);
    // The topmost UI element under that pointer (a finger id, or -1 for the mouse) as of this
    // frame's processing; null when it is over none or does not exist.
    static engine::GameObject* gameObjectUnderPointer(int pointerId);
    static engine::GameObject* currentSelectedGameObject();
    static void setSelectedGameObject(engine::GameObject* object);
};
