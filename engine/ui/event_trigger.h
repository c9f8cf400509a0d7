#pragma once
// Editor-bound lists for pointer events on an element (hold-to-drive pedals, press hooks).
// It handles every pointer event, so it also takes them from handlers on its parents.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<> pointerEnter;
    Event<> pointerExit;
    Event<> pointerDown;
    Event<> pointerUp;
    Event<> pointerClick;
    Event<> beginDrag;
    Event<> drag;
    Event<> endDrag;

    void onPointerEnter(PointerEventData&) override { pointerEnter.invoke(); }
    void onPointerExit(PointerEventData&) override { pointerExit.invoke(); }
    void onPointerDown(PointerEventData&) override { pointerDown.invoke(); }
    void onPointerUp(PointerEventData&) override { pointerUp.invoke(); }
    void onPointerClick(PointerEventData&) override { pointerClick.invoke(); }
    void onBeginDrag(PointerEventData&) override { beginDrag.invoke(); }
    void onDrag(PointerEventData&) override { drag.invoke(); }
    void onEndDrag(PointerEventData&) override { endDrag.invoke(); }
};

}  // namespace engine
