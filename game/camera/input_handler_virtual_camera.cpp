/*
 * Stores this panel in one of two hub slots and tracks pointer presence for camera queries.
 */
#include "game/camera/input_handler_virtual_camera.h"

#include "game/hub/game_manager.h"

void InputHandlerVirtualCamera::onEnable() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    (forSeatedPlayer ? hub->CarCameraInputBlocker : hub->CameraInputBlocker) = *this;
}

// The hub slot keeps this panel, which then reads as untouched.
void InputHandlerVirtualCamera::onDisable() { isPointerOverPanel = false; }

void InputHandlerVirtualCamera::onPointerEnter(engine::PointerEventData&) { isPointerOverPanel = true; }

void InputHandlerVirtualCamera::onPointerExit(engine::PointerEventData&) { isPointerOverPanel = false; }
