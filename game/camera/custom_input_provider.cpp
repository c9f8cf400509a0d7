/*
 * Gates a camera's look input: each axis query picks a panel through the hub, then reads the base
 * provider only if that panel reports a pointer.
 */
#include "game/camera/custom_input_provider.h"

#include "engine/core/log.h"
#include "game/camera/input_handler_virtual_camera.h"
#include "game/control/v_car_enter_exit.h"
#include "game/hub/game_manager.h"

float CustomInputProvider::GetAxisValue(int axis) {
    const GameManager* hub = GameManager::_instance.get();
    const InputHandlerVirtualCamera* panel = hub ? lookPanel(*hub) : nullptr;
    if (!panel || !panel->IsPointerOverPanel()) return 0.0f;
    return AxisInputProvider::getAxisValue(axis);
}

const InputHandlerVirtualCamera* CustomInputProvider::lookPanel(const GameManager& hub) {
    // A hub with no EnterScript counts as on foot.
    const bool seated = hub.EnterScript && hub.EnterScript->driving;
    if (!seated) return hub.CameraInputBlocker.get();
    if (hub.CarCameraInputBlocker) return hub.CarCameraInputBlocker.get();
    // Axis queries recur, so the flag limits this to one warning per provider.
    if (!warnedNoCarLookArea_) {
        warnedNoCarLookArea_ = true;
        Debug::LogWarning("camera '" + gameObject().name +
                          "': the car's canvas has no look area; seated, the view turns only on the on-foot look panel");
    }
    // May be null; GetAxisValue then returns 0.
    return hub.CameraInputBlocker.get();
}
