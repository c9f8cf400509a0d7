#pragma once
// On the vehicle input canvas: hands its buttons, hints and brake-button poses to the hub when it
// wakes, that is as soon as the hub creates the canvas. Later code reaches them through the hub.
// Its hooks, bound to the canvas's buttons, relay presses to the hub and name the car camera
// after a camera change.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace pkg::vehicle {
class CameraChanger;
}

class MobileInputRef : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    Object RaceBtnJeep, BreakBtnJeep;
    Object LeftBtnJeep, RightBtnJeep;
    std::vector<Object> RaceGasTexts;  // race and brake hints
    Object LeftRightJeepText;
    std::vector<Object> RaceGasGlow;  // parallel to RaceGasTexts: 0 race, 1 the rock-pull button
    Object LeftJeepGlow, RightJeepGlow;
    Object BreakStoneTut;  // rock-pull hint
    Object vehcileCamera;  // the car-camera switch button
    Object steeringJeep;
    Object RaceTutForWinch;
    Object SteeringGlow, SteeringTut;
    // Where the brake button sits for button and wheel steering, and for tilt steering.
    engine::Ref<engine::RectTransform> GasButtonDefaultPos, GasButtonTiltPos;
    engine::Ref<engine::Text> CameraText;  // camera-name notice; kept here
    // The car rig's camera changer, found each time the canvas becomes active; kept here.
    engine::Ref<pkg::vehicle::CameraChanger> Cameras;

    void awake() override;
    void onEnable() override;  // finds the car rig's camera changer afresh

    // Button hooks bound in scene data.
    void RaceButtonPressed();
    void RacePressedOnly();  // after the first four-wheel press: the race button takes presses again
    void PullRock();         // story mission 1 only
    void StopRock();
    void DeactiveLeftRight();
    void ToggelCamera();  // names the camera the rig holds now, for a moment
    void DeactiveText();  // delayed-call target: hides the camera name
};
