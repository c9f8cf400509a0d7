#pragma once
// On the look panel: the camera-swipe lesson between the joystick hint and the punch step. The
// first finished drag shows the swipe-right hint, the second ends the lesson and shows the punch
// button 0.6 s later. The swipe's direction plays no part.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

class CameraDragTut : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    int Counter = 0;  // 0 before the first swipe, 1 after it, 2 during the second

    void onPointerDown(engine::PointerEventData&) override {}
    void onBeginDrag(engine::PointerEventData&) override {}
    void onDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData&) override { ActiveRight(); }

    void ActiveRight();        // a drag has ended
    void ActivePunchButton();  // the lesson's end: the punch step

private:
    bool lessonOpen() const;

    bool punchScheduled = false;  // the lesson has ended in this scene
};
