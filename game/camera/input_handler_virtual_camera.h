#pragma once
// The look panel: the part of the heads-up canvas where a finger turns the camera. It registers
// itself with the hub each time it is switched on (the last one switched on gates the cameras)
// and tells whether a pointer is over it; CustomInputProvider asks it on every axis query. The
// car's look area registers in a slot of its own, read while the player is seated, so the
// on-foot panel stays registered for when the player gets out.

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_events.h"

class InputHandlerVirtualCamera : public engine::Behaviour,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerExitHandler {
public:
    bool forSeatedPlayer = false;  // the car's look area (GameManager::CarCameraInputBlocker)

    bool IsPointerOverPanel() const { return isPointerOverPanel; }

    void onEnable() override;
    // A panel switched off under the finger gets no exit event, so it forgets the finger here.
    void onDisable() override;
    void onPointerEnter(engine::PointerEventData& eventData) override;
    void onPointerExit(engine::PointerEventData& eventData) override;

private:
    bool isPointerOverPanel = false;
};
