#pragma once
// The draggable call icon of the hub's incoming-call panel. Any drag of the icon that ends
// answers the call, once, and only while the panel shows: the split screen comes up, the
// effects go to full volume for the voices, the character is held still in its talking
// animation with the phone out, and the friend talks back.
//
// The component sits on an object that stays active while the call panel is hidden (an ancestor
// of the panel), so its physics step keeps the character's "Talking" bool in step with the
// call after the answer has hidden the panel. Drags reach it from the icon inside the panel.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class Call_Icon_Drag : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IDragHandler {
public:
    // Editor data.
    engine::Ref<engine::RectTransform> rectTransform;  // the icon
    engine::Ref<engine::Canvas> canvas;                // its scale factor converts pointer movement
    engine::Ref<engine::CanvasGroup> canvasGroup;      // the icon's group

private:
    bool isDragged = false;  // the call has been answered by this icon
    int ExitLayer = -1;      // the character's "CharacterTalking" layer

public:
    bool IsTalking = false;
    engine::Ref<engine::RectTransform> ParentReact;  // the icon's parent area, which bounds it

    static constexpr float kDraggedAlpha = 0.6f;
    // Position X and Z frozen: the character stays where it took the call.
    static constexpr int kTalkingConstraints = 10;

    void onPointerDown(engine::PointerEventData&) override {}
    void onBeginDrag(engine::PointerEventData& eventData) override;
    void onEndDrag(engine::PointerEventData& eventData) override;
    void onDrag(engine::PointerEventData& eventData) override;

    void HandleTalking();
    void EndTalking();
    void ActiveMobilePhoneChar();
    void ActiveMobilePhoneAiChar();
    void SetCharAnimator();

    void fixedUpdate() override { SetCharAnimator(); }

    bool answered() const { return isDragged; }

private:
    // The press that started this pointer's gesture was on the icon (not on the panel around it).
    bool onIcon(const engine::PointerEventData& eventData) const;
};
