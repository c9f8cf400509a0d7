#pragma once
// Base of the UI controls a player presses (buttons, sliders): the interactable switch, the
// pressed and highlighted state, and selection by the event system on a press.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic that shows its state (optional)

    // Enabled on an active object, switched interactable, and no canvas group above forbids it.
    bool isInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    bool isHighlighted() const { return hoverCount_ > 0; }

    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;
    void onPointerEnter(PointerEventData& eventData) override;
    void onPointerExit(PointerEventData& eventData) override;
    void onDisable() override;

private:
    int pressCount_ = 0;  // pointers holding it down (several fingers may)
    int hoverCount_ = 0;
};

}  // namespace engine
