/*
 * Writes both camera axes every frame, either from input or as zeros, as long as a camera is set.
 */
#include "game/camera/free_look_ui_handling.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "packages/vcam/free_look_camera.h"

bool FreeLookUIHandling::IsPointerOverUIElement() const { return EventSystem::isPointerOverGameObject(); }

void FreeLookUIHandling::update() {
    pkg::vcam::FreeLookCamera* camera = freeLookCamera.get();
    if (!camera) return;
    if (IsPointerOverUIElement()) {
        // Returning without writing could leave the previous frame's input in the axes.
        camera->xAxis.inputValue = 0.0f;
        camera->yAxis.inputValue = 0.0f;
        return;
    }
    camera->xAxis.inputValue = Input::getAxis(mouseXInputName);
    camera->yAxis.inputValue = Input::getAxis(mouseYInputName);
}
