// The hub's steering-mode switch and the enter-button and tutorial hooks of its later parts.
#include "game/hub/game_manager.h"

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/touch_input_provider.h"

namespace {
struct SteeringMode {
    pkg::vehicle::SteeringType type;
    bool steerButtons;
    bool wheel;     // shown only once the driving tutorial has shown its steering hint
    bool tiltPose;  // brake button at the tilt pose
};

// Indexed by the stored "Controls": 0 buttons, 1 steering wheel, 2 tilt.
constexpr SteeringMode kModes[] = {
    {pkg::vehicle::SteeringType::Buttons, true, false, false},
    {pkg::vehicle::SteeringType::SteeringWheel, false, true, false},
    {pkg::vehicle::SteeringType::Tilt, false, false, true},
};
}  // namespace

void GameManager::ControlsToActive(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kModes))) return;  // other values change nothing
    const SteeringMode& mode = kModes[index];
    if (vehicleCanvas) vehicleCanvas->steeringType = mode.type;
    if (LeftBtnJeep) LeftBtnJeep->setActive(mode.steerButtons);
    if (RightBtnJeep) RightBtnJeep->setActive(mode.steerButtons);
    if (steeringJeep) steeringJeep->setActive(mode.wheel && Prefs::getInt("TutorialCar", 0) != 0);

    const Ref<engine::RectTransform>& pose = mode.tiltPose ? GasButtonTiltPos : GasButtonDefaultPos;
    auto* brake = BreakBtnJeep ? BreakBtnJeep->getComponent<engine::RectTransform>() : nullptr;
    if (pose && brake) {
        // Anchors and pivot first: changing them keeps the anchored position, so the world
        // position is set last to land the button exactly on the pose.
        brake->setAnchorMin(pose->anchorMin());
        brake->setAnchorMax(pose->anchorMax());
        brake->setPivot(pose->pivot());
        brake->transform().setPosition(pose->transform().position());
    }
}

// Filled in with the driving tutorial and the getting-in steps.
void GameManager::DeactiveBtnsForTut() {}
void GameManager::ActiveCarInButton() {}
void GameManager::DectiveCarInButton() {}
