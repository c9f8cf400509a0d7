// The hub's side of getting into and out of the car: cameras, heads-up canvases and the delayed
// steps, the car camera services and the follow-offset eases, the in-car guidance and the house
// triggers.
#include "game/hub/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_listener.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/control/player_script.h"
#include "game/control/third_person_joystick.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/hub/hub_lookups.h"
#include "game/story/h_mission_manger.h"
#include "game/story/stone_area_mission.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>

using engine::GameObject;
using hub::cameraRig;
using hub::carScript;
using hub::indicatorOf;
using hub::joystickOf;
using Modes = ModeSelection::GameModes;

namespace {

// Follow offsets (m, follow space) and ease times (s).
constexpr glm::vec3 kWideOffset{-4.07f, 3.09f, -10.91f};    // getting in or out, in the open
// Both house offsets share the same height and distance, so the ease between them only slides the
// camera sideways, x from -2 to 0.
constexpr glm::vec3 kHouseSideOffset{-2.0f, 1.78f, -3.88f};  // getting in inside the house
constexpr glm::vec3 kHouseOffset{0.0f, 1.78f, -3.88f};       // driving inside the house
constexpr glm::vec3 kDriveOffset{0.0f, 1.7f, -7.15f};        // driving in the open
constexpr float kDelayedStep = 4.0f;  // s from a press to the hub's delayed step

// Height and rotation stay free, so the held car can still settle on the ground. Any mask other
// than None also makes setCarConstraints stop the car.
constexpr int kCarHeld = engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;


// Only the camera at `index` of the rig stays on.
void showOnly(pkg::vehicle::CameraChanger& rig, int index) {
    if (rig.cameras.empty()) return;
    rig.setCurrentCameraIndex(index);
    for (const auto& camera : rig.cameras) setActive(camera, false);
    // The index is read back from the rig and checked against the list; if it falls outside, no
    // camera in the list is lit.
    const int shown = rig.currentCameraIndex();
    if (shown >= 0 && shown < static_cast<int>(rig.cameras.size())) setActive(rig.cameras[static_cast<std::size_t>(shown)], true);
}

// The mud pit's trigger is armed as the player gets in; later missions have no mud lesson.
void armMudTrigger(const GameManager& hub) {
    const StoneAreaMission* mission = hub.StoryMission1.get();
    if (mission && mission->MudStuckCollider) {
        setActive(mission->MudStuckCollider, true);
    } else if (PrefManager::MissionIndex == 0) {
        Debug::LogWarning(mission ? "story mission 1 has no mud trigger; the mud pit is not armed on getting in"
                                  : "story mission 1's stage script is not registered; the mud pit is not armed on getting in");
    }
}

}  // namespace

// Runs the immediate half of getting in: the seat script, the switch to the car's cameras and the
// hiding of the on-foot controls. DeactiveThirdPersonComponents does the rest 4 s later, bringing
// the driving buttons and the player's own choice of camera.
void GameManager::EnterInCar() {
    // The mission is over (nobody gets in behind its panel), or a call or a cut-scene has the character.
    if (resultPanelShown() || !seatChangesAllowed()) return;
    // enterPending_ covers the 4 s until the delayed step. Without it a second press would save
    // camera 0 as the player's choice and queue the step twice.
    if (enterPending_ || (EnterScript && (EnterScript->driving || EnterScript->gettingIn()))) return;
    enterPending_ = true;
    if (EnterScript) EnterScript->EnterCar();
    setActive(ThirdPersonCamera, false);
    if (Player_Script* script = carScript(_selectedCar)) setActive(script->_cameraPlayer, true);
    ChangeCameraIndexForFirst();
    for (const auto& part : ThirdPersonUi) setActive(part, false);
    if (ThirdPersonJoystick* stick = joystickOf(JoyStickImage)) {
        stick->IsDragging = true;  // a thumb still on it must not walk the seated character
        stick->ResetJoyStickValue();
    }
    ChangHouseCameraLerp();
    invoke(&GameManager::DeactiveThirdPersonComponents, kDelayedStep);
    TutObjectsSittingCar();
}

// Mirrors EnterInCar: the car is held and its controls go at once, while the on-foot camera and
// controls wait for ActiveThirdPersonComponents 4 s later.
void GameManager::ExitFromCar() {
    // Nobody gets out behind the panel and leaves the car to drive itself, nor during a call.
    if (resultPanelShown() || !seatChangesAllowed()) return;
    if (exitPending_ || (EnterScript && EnterScript->gettingOut())) return;
    exitPending_ = true;
    if (EnterScript) EnterScript->ExitVehicle();
    invoke(&GameManager::ActiveThirdPersonComponents, kDelayedStep);
    ChangeCameraIndexForFirst();
    StartOffsetChange(kWideOffset, 1.5f);
    // The hold outlasts the exit: ActiveThirdPersonComponents does not lift it, the delayed step
    // of the next getting in does.
    setCarConstraints(kCarHeld);  // also lets go of the pedals: with its canvas off nothing else would
    setActive(ExitCarText, false);
    setActive(ExitCarGlow, false);
    setActive(jeepInput, false);
    setActive(uiJeep, false);
    // Undoes the drag lock that EnterInCar put on the stick.
    if (ThirdPersonJoystick* stick = joystickOf(JoyStickImage)) {
        stick->IsDragging = false;
        stick->ResetJoyStickValue();
    }
    Prefs::setInt("ExitFirstTime", 1);
}

// Second half of getting in. setCarControls checks for a result panel itself, so a mission that
// ended during the 4 s gets no driving buttons here.
void GameManager::DeactiveThirdPersonComponents() {
    enterPending_ = false;
    setActive(ThirdPersonCamera, false);
    setActive(shooterInventorey, false);
    setCarControls(true);
    setCharacterCanvasEnabled(false);
    ChangeHouseCameraLerfAfterCarControls();
    ChangeCameraIndexSelected();
    if (!resultPanelShown()) setCarConstraints(engine::RigidbodyConstraints::None);  // behind the panel it stays held
    IndicatorHandlerInCarSit();
}

// Second half of getting out. The player's camera index goes back into the rig before the rig is
// switched off, because the next getting in reads it from there; left at 0, the choice would be
// lost.
void GameManager::ActiveThirdPersonComponents() {
    exitPending_ = false;
    for (const auto& part : ThirdPersonUi) setActive(part, true);
    setActive(shooterInventorey, true);
    setActive(ThirdPersonCamera, true);
    ChangeCameraIndexSelected();
    if (Player_Script* script = carScript(_selectedCar)) setActive(script->_cameraPlayer, false);
    setCharacterCanvasEnabled(true);
    // A duration of 0 skips the ease and sets the offset outright, which is enough as the car's
    // camera is off by now.
    StartOffsetChange(kDriveOffset, 0.0f);
}

// Saves the rig's index, then shows camera 0 until ChangeCameraIndexSelected brings the saved one
// back. A second call in between would save 0 over the player's choice. Without a rig the saved
// index is left alone.
void GameManager::ChangeCameraIndexForFirst() {
    pkg::vehicle::CameraChanger* rig = cameraRig(_selectedCar);
    if (!rig) return;
    cameraIndex = rig->currentCameraIndex();
    showOnly(*rig, 0);
}

void GameManager::ChangeCameraIndexSelected() {
    if (pkg::vehicle::CameraChanger* rig = cameraRig(_selectedCar)) showOnly(*rig, cameraIndex);
}

void GameManager::StartOffsetChange(glm::vec3 targetOffset, float duration) {
    startSequence(ChangeFollowOffset(targetOffset, duration));
}

// Eases in a straight line from wherever the offset is now. From the wide to the driving offset
// over 1.5 s, the halfway point at 0.75 s is (-2.035, 2.395, -9.03). The arguments are taken by
// value because the sequence lives on over later frames, after its caller has returned.
engine::Sequence GameManager::ChangeFollowOffset(glm::vec3 targetOffset, float duration) {
    Player_Script* script = carScript(_selectedCar);
    const Ref<pkg::vcam::VirtualCamera> camera = script ? script->Mycamera : nullptr;
    if (!camera || !camera->orbitalBody()) co_return;
    const glm::vec3 camera_Offset = camera->orbitalBody()->followOffset;
    float time = 0.0f;
    // A zero duration never enters the loop, so the division by it is not reached.
    while (time < duration) {
        camera->orbitalBody()->followOffset =
            camera_Offset + (targetOffset - camera_Offset) * std::clamp(time / duration, 0.0f, 1.0f);
        time += Time::deltaTime();
        co_await engine::nextFrame();
        if (!camera || !camera->orbitalBody()) co_return;  // the car went while we eased
    }
    // The last pass of the loop falls short of the target, since time is checked before each
    // write; this lands on it exactly.
    camera->orbitalBody()->followOffset = targetOffset;
    if (auto* listener = camera->getComponent<engine::AudioListener>()) listener->setEnabled(true);

    // MudStuck sets isWinch right after starting its camera ease, so the winch lesson appears once
    // the camera has arrived. winchStarted keeps later eases from showing the hints again.
    if (isWinch) {
        if (Prefs::getInt("WinchTutStart", 0) != 0) {
            setActive(WinchPlaceText, false);
            setActive(WinchGlow, false);
        } else if (!winchStarted) {
            setActive(WinchBtn_Throw, true);
            setActive(WinchPlaceText, true);
            setActive(WinchGlow, true);
            winchStarted = true;
        }
    }
}

// In the open the camera eases out to the wide view. In the house it jumps to the side offset, and
// the delayed step later slides it behind the car in 0.5 s.
void GameManager::ChangHouseCameraLerp() {
    if (!isInHouseTrigger) {
        StartOffsetChange(kWideOffset, 1.5f);
        return;
    }
    Player_Script* script = carScript(_selectedCar);
    if (script && script->Mycamera) {
        if (auto* body = script->Mycamera->orbitalBody()) body->followOffset = kHouseSideOffset;
    }
}

void GameManager::ChangeHouseCameraLerfAfterCarControls() {
    if (isInHouseTrigger) {
        StartOffsetChange(kHouseOffset, 0.5f);
    } else {
        StartOffsetChange(kDriveOffset, 1.5f);
    }
}

void GameManager::TutObjectsSittingCar() {
    if (ModeSelection::Modes == Modes::StoryMode) {
        if (MissionsVarRef) setActive(MissionsVarRef->CarPartcile, false);
        if (Prefs::getInt("MudStuck", 0) == 0) {
            setActive(EnterInCarText, false);
            setActive(EnterInCarGlow, false);
            setActive(Indicator, false);
            setActive(IndicatorCar, false);
            armMudTrigger(*this);
        }
    }
    // Set in every mode, not just the story; ActiveCarInButton reads it and stops showing the
    // getting-in hints.
    Prefs::setInt("EnterFirstTime", 1);
}

// Points the off-screen indicator at the next goal once the player is seated. It works in story
// mode only and picks the goal from the stored flags, so a resumed mission carries on at the right
// stage.
void GameManager::IndicatorHandlerInCarSit() {
    if (ModeSelection::Modes != Modes::StoryMode) return;
    pkg::indicator::OffScreenIndicator* indicator = indicatorOf(Indicator);
    if (PrefManager::MissionIndex == 0) {
        setActive(IndicatorCar, false);
        setActive(Indicator, true);
        // With MudStuck 0 the mud pit comes next; with 1 and DriveType 0 the four-wheel stage;
        // with both at 1 the stone area.
        const int mud = Prefs::getInt("MudStuck", 0);
        const int drive = Prefs::getInt("DriveType", 0);
        // The stage the stored flags call for: the mud pit, the four-wheel stage, or the stone area.
        if (mud == 0) {
            if (StoryMission1) {
                setActive(StoryMission1->MudStuckCollider, true);
                auto* marker = StoryMission1->MudStuckCollider
                                   ? StoryMission1->MudStuckCollider->getComponent<pkg::indicator::TargetMarker>()
                                   : nullptr;
                // The marker is added before onTargetChanged below, so that call already finds it
                // among the targets.
                if (indicator && marker) indicator->addTarget(*marker);
            }
        } else if (mud == 1 && drive == 0) {
            if (StoryMission1) setActive(StoryMission1->FourWheelsCollider, true);
        } else {
            setActive(StoneAreaShowCollider, true);
        }
        if (indicator) indicator->onTargetChanged();
    } else if (isInHouseTrigger) {
        setActive(IndicatorCar, false);
        setActive(Indicator, true);
        if (MissionsVarRef) setActive(MissionsVarRef->IndicatorAtCarIn, true);
        if (indicator) indicator->onTargetChanged();
    }
    // Stands apart from the chain above, so mission 3 gets the car's camera whether or not the
    // house branch ran. The on-foot camera was switched off earlier in the same delayed step.
    if (PrefManager::MissionIndex == 3) {
        Player_Script* script = carScript(_selectedCar);
        engine::Camera* camera = script && script->_cameraPlayer ? script->_cameraPlayer->getComponentInChildren<engine::Camera>() : nullptr;
        if (camera && indicator && Indicator->activeInHierarchy()) indicator->setCamera(camera);
    }
}

// Only the flag changes here; the camera takes the house offsets at the next getting in. Leaving
// the house, by contrast, eases the camera back at once.
void GameManager::HandleCharSitCamPosInHouse() { isInHouseTrigger = true; }

void GameManager::HandleCharSitCamPosOutHouse() {
    isInHouseTrigger = false;
    StartOffsetChange(kDriveOffset, 1.5f);
}

void GameManager::HandleHorseInHouse() { isInHorseHouseTrigger = true; }

void GameManager::HandleHorseOUHouse() {
    isInHorseHouseTrigger = false;
    // The jump button and its hints appear on leaving the horse's house, and only while the stored
    // flag is exactly 1.
    if (Prefs::getInt("HorseJump", 0) == 1) {
        setActive(HorseJumpGlow, true);
        setActive(HorseJumpTut, true);
        setActive(HorseJump, true);
    }
}
