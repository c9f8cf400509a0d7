#pragma once
// Lookups the hub's files share: parts of the car and of the interface found through their
// objects, each null when the object or the part is missing.

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/control/player_script.h"
#include "game/control/third_person_joystick.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/vehicle/camera_changer.h"

#include <vector>

namespace hub {

inline Player_Script* carScript(const engine::Ref<engine::GameObject>& car) {
    return car ? car->getComponent<Player_Script>() : nullptr;
}

inline pkg::vehicle::CameraChanger* cameraRig(const engine::Ref<engine::GameObject>& car) {
    Player_Script* script = carScript(car);
    return script && script->_cameraPlayer ? script->_cameraPlayer->getComponent<pkg::vehicle::CameraChanger>() : nullptr;
}

// The on-screen joystick rides on the first joystick touch area.
inline ThirdPersonJoystick* joystickOf(const std::vector<engine::Ref<engine::Image>>& areas) {
    return !areas.empty() && areas.front() ? areas.front()->getComponent<ThirdPersonJoystick>() : nullptr;
}

inline pkg::indicator::OffScreenIndicator* indicatorOf(const engine::Ref<engine::GameObject>& indicator) {
    return indicator ? indicator->getComponent<pkg::indicator::OffScreenIndicator>() : nullptr;
}

}  // namespace hub
