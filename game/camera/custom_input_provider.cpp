/*
 * Looks up the hub and its panel afresh on each query, so a newly registered panel takes effect at
 * once.
 */
#include "game/camera/custom_input_provider.h"

#include "game/camera/input_handler_virtual_camera.h"
#include "game/hub/game_manager.h"

float CustomInputProvider::GetAxisValue(int axis) {
    const GameManager* hub = GameManager::_instance.get();
    const InputHandlerVirtualCamera* panel = hub ? hub->CameraInputBlocker.get() : nullptr;
    if (!panel || !panel->IsPointerOverPanel()) return 0.0f;
    // Qualified, because the getAxisValue override calls this method and would recurse without
    // end.
    return AxisInputProvider::getAxisValue(axis);
}
