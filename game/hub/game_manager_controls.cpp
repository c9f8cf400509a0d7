// The hub's steering-mode switch, the hiding of untaught controls, the enter button offered at
// the car and the race-and-brake introduction.
#include "game/hub/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_refs.h"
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
    if (index < 0 || index >= static_cast<int>(std::size(kModes))) {
        // A stored mode from an older or damaged install: the controls stay as they are.
        Debug::LogWarning("steering mode " + std::to_string(index) + " is not one of 0 to 2; the car controls stay as they are");
        return;
    }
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

void GameManager::DeactiveBtnsForTut() {
    // Each group of controls stays hidden until its tutorial has been played once. The on-foot
    // lesson ends in the friend's call: until that has come, it is played again from the start.
    if (Prefs::getInt("TutorialChar", 0) == 0 || Prefs::getInt("IsPhoneFistTime", 0) == 0) {
        for (const Object* o : {&SitButtonChar, &SprintButtonChar, &JumpButtonChar, &PunchButtonChar}) setActive(*o, false);
        setActive(JoyStickTut, true);
        setActive(GlowJoyStick, true);
    }
    if (Prefs::getInt("TutorialWinch", 0) == 0) {
        for (const Object* o : {&WinchButton_Intialize, &WinchBtn_Throw}) setActive(*o, false);
    }
    if (Prefs::getInt("TutorialFourWheels", 0) == 0) {
        for (const Object* o : {&FourWheelsBtn, &Differentails}) setActive(*o, false);
    }
    if (Prefs::getInt("TutorialCar", 0) == 0) {
        for (const Object* o : {&RaceBtnJeep, &BreakBtnJeep, &LeftBtnJeep, &RightBtnJeep, &steeringJeep}) setActive(*o, false);
    }
}

void GameManager::ActiveCarInButton() {
    if (seatsHeld_) {
        enterOfferHeld_ = true;  // the car is in reach: offered once the hold ends
        return;
    }
    if (ModeSelection::Modes == ModeSelection::GameModes::OpenWorldMode) {
        offerEnterButton(true);
        return;
    }
    if (ModeSelection::Modes != ModeSelection::GameModes::StoryMode) return;
    if (Prefs::getInt("IsPhoneFistTime", 0) != 1) return;  // not before the first phone call
    if (PrefManager::MissionIndex != 2) offerEnterButton(true);
    if (Prefs::getInt("EnterFirstTime", 0) == 0) {
        setActive(EnterInCarText, true);
        setActive(EnterInCarGlow, true);
    }
}

void GameManager::DectiveCarInButton() {
    enterOfferHeld_ = false;
    offerEnterButton(false);
}

void GameManager::ActiveRaceAndBreakButton() {
    if (ModeSelection::Modes != ModeSelection::GameModes::StoryMode) return;
    if (Prefs::getInt("ActiveRaceAndGas", 0) != 0 || carControlsOnce) return;
    setActive(BreakBtnJeep, true);
    setActive(RaceBtnJeep, true);
    setRaceHints(true);
    carControlsOnce = true;
}
