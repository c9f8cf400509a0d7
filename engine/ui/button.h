#pragma once
// A push button: a click (press and release on it) raises onClick while it is interactable.
// Code may raise onClick itself; that bypasses the interactable switch, as a direct call does.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void onPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
