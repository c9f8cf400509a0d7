#pragma once
// What the UI event system tells a behaviour about a pointer (a finger or the mouse), and the
// handler interfaces a behaviour derives from to hear it. A handler is called only while its
// behaviour is enabled and its object active.

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Graphic;

// The topmost UI element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int depth = -1;  // place in draw order; higher is on top
    glm::vec2 screenPosition{0.0f};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    // Touches use their finger id (0, 1, ...); the mouse's primary button is -1.
    int pointerId = -1;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    // Movement since the previous event sent to this pointer's handlers. The first drag event
    // carries everything since the press, so the drag deltas add up to the finger's path.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;

    Ref<GameObject> pointerEnter;     // innermost object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object receiving the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got an enter
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
