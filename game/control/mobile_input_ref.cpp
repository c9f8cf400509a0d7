/*
 * Passes references from the vehicle input canvas to the hub, relays button presses to it, and
 * shows the current camera's name for a moment. awake fills the hub's fields, so the hub must
 * already be registered when the canvas wakes; onEnable then looks up the selected car's camera
 * changer, which ToggelCamera depends on. The relaying hooks quietly do nothing without a hub.
 */
#include "game/control/mobile_input_ref.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/control/player_script.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/story/rock_pull_script.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"
#include "packages/vehicle/camera_changer.h"

namespace {
constexpr float kCameraNameSeconds = 0.7f;

// The rig's cameras by index: 0 follow, 1 orbital free look, 2 on interior.
const char* cameraName(int index) {
    // A rig may hold several interior cameras, so index 2, 3 and higher share one name.
    switch (index) {
        case 0: return "Follow Camera";
        case 1: return "Orbital Camera";
        default: return "Interior Camera";
    }
}

// MissionIndex counts from zero, so mission 1 is index 0; the mode is tested too because the index
// alone does not tell story mode apart.
bool storyMissionOne() {
    return ModeSelection::Modes == ModeSelection::GameModes::StoryMode && PrefManager::MissionIndex == 0;
}

// Both rock-pull presses end the rock-pull hint and its glow.
void hideRockPullHints() {
    if (!storyMissionOne()) return;
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    if (hub->BreakStoneTut) hub->BreakStoneTut->setActive(false);
    // The size test comes first because the list may hold fewer than two entries, and entry 1 is
    // the rock-pull glow.
    if (hub->RaceGasGlow.size() > 1 && hub->RaceGasGlow[1]) hub->RaceGasGlow[1]->setActive(false);
}

}  // namespace

void MobileInputRef::awake() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogWarning("vehicle input canvas '" + gameObject().name + "' woke without a hub; its controls stay unwired");
        return;
    }
    // These are plain assignments, so an empty reference here also clears the hub's field, and a
    // canvas that wakes later replaces what an earlier one handed over.
    hub->vehcileCamera = vehcileCamera;
    hub->GasButtonDefaultPos = GasButtonDefaultPos;
    hub->GasButtonTiltPos = GasButtonTiltPos;
    hub->RaceBtnJeep = RaceBtnJeep;
    hub->BreakBtnJeep = BreakBtnJeep;
    hub->BreakStoneTut = BreakStoneTut;
    hub->LeftBtnJeep = LeftBtnJeep;
    hub->RightBtnJeep = RightBtnJeep;
    hub->steeringJeep = steeringJeep;
    hub->SteeringGlow = SteeringGlow;
    hub->SteeringTut = SteeringTut;
    hub->RaceGasTexts = RaceGasTexts;
    hub->LeftRightJeepText = LeftRightJeepText;
    hub->RaceGasGlow = RaceGasGlow;
    hub->LeftJeepGlow = LeftJeepGlow;
    hub->RightJeepGlow = RightJeepGlow;
    hub->RaceTutForWinch = RaceTutForWinch;
}

void MobileInputRef::onEnable() {
    // Cleared first so that an early return below leaves no changer from a previously selected
    // car; ToggelCamera then warns instead of naming the wrong car's camera.
    Cameras.reset();
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->_selectedCar) return;
    const auto* script = hub->_selectedCar->getComponent<Player_Script>();
    if (script && script->_cameraPlayer) Cameras = script->_cameraPlayer->getComponent<pkg::vehicle::CameraChanger>();
}

void MobileInputRef::RaceButtonPressed() {
    if (GameManager* hub = GameManager::_instance.get()) hub->RaceBtnPressed();
}

void MobileInputRef::RacePressedOnly() {
    // An unset preference reads as 0, so until the four-wheel button's first press is stored as 1
    // this hook changes nothing.
    if (Prefs::getInt("FirstTimeClickedFourWheelsButton", 0) != 1) return;
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    hub->IsRacePressedNew = true;
    if (hub->RaceBtnJeep) {
        if (auto* race = hub->RaceBtnJeep->getComponent<engine::Button>()) race->interactable = true;
    }
}

// The rock pull itself starts and stops here once the rock-pull mini-game is in the game.
void MobileInputRef::PullRock() {
    if (!storyMissionOne()) return;
    // Without a RockPull object the pull is skipped, but the hints still go away.
    if (GameManager* hub = GameManager::_instance.get(); hub && hub->RockPull) hub->RockPull->StartPulling();
    hideRockPullHints();
}

void MobileInputRef::StopRock() {
    if (!storyMissionOne()) return;
    if (GameManager* hub = GameManager::_instance.get(); hub && hub->RockPull) hub->RockPull->StopPulling();
    hideRockPullHints();
}

void MobileInputRef::DeactiveLeftRight() {
    if (GameManager* hub = GameManager::_instance.get()) hub->DeactiveLeftRightTutText();
}

void MobileInputRef::ToggelCamera() {
    if (!Cameras) {
        Debug::LogWarning("camera button pressed with no car camera rig; no camera name shown");
        return;
    }
    if (CameraText) {
        CameraText->gameObject().setActive(true);
        // Names the camera held at this moment, so the rig must have switched before this hook
        // runs for the new name to show.
        CameraText->text = upperCased(cameraName(Cameras->currentCameraIndex()));
    }
    GameManager* hub = GameManager::_instance.get();
    if (hub && hub->Indicator && hub->Indicator->activeInHierarchy()) {
        // The arrows are drawn for the camera that now shows the scene.
        if (auto* indicator = hub->Indicator->getComponent<pkg::indicator::OffScreenIndicator>()) indicator->setCamera(engine::Camera::main());
    }
    invoke(&MobileInputRef::DeactiveText, kCameraNameSeconds);
}

void MobileInputRef::DeactiveText() {
    if (CameraText) CameraText->gameObject().setActive(false);
}
