/*
 * Counts the pointers that press and hover over a control, so two fingers on one button keep it
 * pressed until both lift. An accepted press also makes its object the event system's selection.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    ++pressCount_;
    Runtime::current().ui().setSelectedGameObject(&gameObject());
}

void Selectable::onPointerUp(PointerEventData&) {
    // A press refused while not interactable adds nothing, yet its release may still arrive; the
    // count must not go negative.
    if (pressCount_ > 0) --pressCount_;
}

void Selectable::onPointerEnter(PointerEventData&) { ++hoverCount_; }

void Selectable::onPointerExit(PointerEventData&) {
    if (hoverCount_ > 0) --hoverCount_;
}

void Selectable::onDisable() {
    pressCount_ = 0;
    hoverCount_ = 0;
}

}  // namespace engine
