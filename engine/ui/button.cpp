/*
 * Passes a pointer click on to onClick, dropping it while not interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
