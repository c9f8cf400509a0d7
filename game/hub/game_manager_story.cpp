// The hub's steps of story missions 1 and 2 (the mud, the stone-area fly-over, the rock-pull
// set-up, the drop-off and the shared ending), the mud's drag and particles on the car in both
// modes, and the objective text's timeout.
#include "game/hub/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/control/player_script.h"
#include "game/control/win_btn_zeph.h"
#include "game/control/winch.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/hub_lookups.h"
#include "game/story/rock_pull_script.h"
#include "game/story/stone_area_mission.h"
#include "game/story/toe_area_mission.h"
#include "packages/analytics/analytics.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/vehicle_controller.h"

using engine::GameObject;
using Analytics = pkg::analytics::Analytics;

namespace {

// Constraint masks of the car's body.
constexpr int kFree = 0;
constexpr int kHeldInPlace = 90;    // position X, Z and rotation X, Z frozen
constexpr int kHeldUpright = 122;   // position X, Z and every rotation frozen

constexpr float kMudStuckPower = 100.0f;   // the engine is held this weak until the winch takes over
constexpr float kStoneAreaFlyOver = 13.0f;  // s
constexpr float kInputPause = 0.5f;         // s without the driver's input at the rock
constexpr float kDropSceneDelay = 1.5f, kPassengerOutLength = 6.0f, kMission2EndDelay = 6.0f;
constexpr float kObjectiveShown = 5.0f;

}  // namespace

// --- Shared steps ---------------------------------------------------------------------------

void GameManager::setCarRig(bool on) {
    if (Player_Script* script = hub::carScript(_selectedCar)) setActive(script->_cameraPlayer, on);
}

void GameManager::notifyIndicator() {
    if (auto* indicator = hub::indicatorOf(Indicator)) indicator->onTargetChanged();
}

// At the point's x and z (and height when asked), turned as the point is.
void GameManager::placeCar(const Object& point, bool fullHeight) {
    if (!_selectedCar) return;
    if (!point) {
        Debug::LogWarning("a story step has no point to put the car at; it stays where it is");
        return;
    }
    engine::Transform& car = _selectedCar->transform();
    const glm::vec3 at = point->transform().position();
    car.setPositionAndRotation({at.x, fullHeight ? at.y : car.position().y, at.z}, point->transform().rotation());
}

void GameManager::endWinch() {
    if (engine::Ref<Winch> winch = Winch::Instance()) winch->EndWinch();
    // An armed button would take its next tap as the release: it is released with the winch.
    if (WinchBtnZeph* button = WinchBtnZeph::Instance.get()) button->ResetButton();
}

void GameManager::DeactiveObjectiveTextInvoke() { invoke(&GameManager::DeactiveObjText, kObjectiveShown); }

void GameManager::DeactiveObjText() { setActive(ObjTextParent, false); }

// --- Story mission 1 ------------------------------------------------------------------------

void GameManager::MudStuck() {
    setCarConstraints(kHeldUpright);
    if (vehicle) vehicle->engine.maxPower = kMudStuckPower;
    if (Prefs::getInt("FirstTimeWinchCameraPos", 0) != 0) return;  // the winch lesson was finished on an earlier play
    ChangeCameraIndexForFirst();
    StartOffsetChange({0.0f, 2.46f, -8.5f}, 1.4f);
    for (const Object* part : {&BreakBtnJeep, &RaceBtnJeep, &LeftBtnJeep, &RightBtnJeep, &steeringJeep, &Indicator}) {
        setActive(*part, false);
    }
    DeactiveLeftRightTutText();  // the steering hints go with the steering controls
    if (StoryMission1) setActive(StoryMission1->MudStuckCollider, false);
    setActive(vehcileCamera, false);
    isWinch = true;
    Analytics::logEvent("Mud");
}

void GameManager::ShowStoneArea() {
    setCarRig(false);
    setCarConstraints(kHeldInPlace);
    placeCar(StoneAreaShowCollider, true);
    setActive(uiJeep, false);
    setActive(jeepInput, false);
    setActive(skipButtonStoneArea, true);
    setActive(PasueButton, false);
    setActive(StoneAreaViewTimeLine, true);
    invoke(&GameManager::HideStoneArea, kStoneAreaFlyOver);
    setActive(StoneAreaShowCollider, false);
    if (StoryMission1) setActive(StoryMission1->FourWheelsColliderToStopCar, false);
    setActive(Indicator, false);
    endWinch();
}

void GameManager::SkipButtonStoneArea() {
    cancelInvoke(&GameManager::HideStoneArea);
    HideStoneArea();
}

void GameManager::HideStoneArea() {
    setCarRig(true);
    setCarConstraints(kFree);
    setActive(uiJeep, true);
    setActive(jeepInput, true);
    setActive(StoneAreaViewTimeLine, false);
    setActive(Indicator, true);
    notifyIndicator();
    setActive(StoneAreaPullCollider, true);
    setActive(skipButtonStoneArea, false);
    setActive(PasueButton, true);
    DeactiveObjectiveTextInvoke();
}

void GameManager::AttachHookToStoneToMoveTheStone() {
    setCarConstraints(kHeldUpright);
    setActive(uiJeep, false);
    setActive(jeepInput, false);
    setActive(StoneAreaPullCollider, false);
    setActive(StonePullText, true);
    placeCar(StoneAreaPullCollider, false);
    ChangeCameraIndexForFirst();
    StartOffsetChange({3.02f, 0.73f, -6.32f}, 0.8f);
    setActive(ObjTextParent, true);
    if (ObjText) ObjText->text = upperCased("Attach the winch to the stone and pull it.");
    DeactiveObjectiveTextInvoke();
    for (const Object* part : {&StoneAreaPullCollider, &WinchBtn_Throw, &FourWheelsBtn}) setActive(*part, false);
    if (RockPull) {
        RockPull->IsMouseDown = true;
    } else {
        Debug::LogWarning("story mission 1 has no rock to pull; the rock-pull stage cannot go on");
    }
    endWinch();
    setActive(vehcileCamera, false);
    // A thumb still on the pedals must not drive the car off its pull position.
    if (vehicle) vehicle->input.takeInputFromProviders = false;
    invoke(&GameManager::ActiveVehcileInput, kInputPause);
    Analytics::logEvent("Stone_Pull_Area");
}

void GameManager::ActiveVehcileInput() {
    if (vehicle) vehicle->input.takeInputFromProviders = true;
}

void GameManager::ActiveDropScene() {
    setActive(MissionEndStartPanel, true);
    placeCar(PassengerDropPoint, false);
    setCarConstraints(kHeldUpright);
    setActive(jeepInput, false);
    setActive(uiJeep, false);
    if (vehicle) vehicle->steering.maxSteerAngle = 0.0f;  // the scene ends on the result screen
    invoke(&GameManager::ActivePssengerOutTimeLine, kDropSceneDelay);
    setActive(PassengerDropPoint, false);
    setActive(objectivePanel, false);
    endWinch();
}

void GameManager::ActivePssengerOutTimeLine() {
    setCarRig(false);
    setActive(PassengerDropTimeLine, true);
    for (const Object* part : {&Indicator, &objectivePanel, &PasueButton}) setActive(*part, false);
    invoke(&GameManager::DeactiveDropTimeLine, kPassengerOutLength);
}

void GameManager::DeactiveDropTimeLine() {
    setActive(PassengerDropTimeLine, false);
    setActive(EndSceneObject, true);
    setCarConstraints(kFree);
    startEndScene(EndSceneCamera);
}

// --- Story mission 2 and the shared ending ----------------------------------------------------

void GameManager::DeActivePassengerTimeLineMission2() {
    invoke(&GameManager::Mission2StoryModeDeactiveTimeLine, kMission2EndDelay);
}

void GameManager::Mission2StoryModeDeactiveTimeLine() {
    // Without its stage script the cut-scene objects are skipped; the mission still ends.
    if (StoryMission2) {
        setActive(StoryMission2->MissionEndTimeLine, false);
        setActive(StoryMission2->AfterTimeLineObject, true);
    } else {
        Debug::LogWarning("story mission 2 is not registered; its ending runs without its cut-scene");
    }
    setCarConstraints(kFree);
    startEndScene(StoryMission2 ? StoryMission2->EndSceneCamera : Object());
}

// The end camera watches the car pushed forward, then the fade and the result panel.
void GameManager::startEndScene(const Object& cameraObject) {
    auto* camera = cameraObject ? cameraObject->getComponent<pkg::vcam::VirtualCamera>() : nullptr;
    if (camera && _selectedCar) camera->setLookAt(&_selectedCar->transform());
    EndScene1 = true;
    startSequence(EndMission_1());
}

engine::Sequence GameManager::EndMission_1() {
    co_await engine::wait(1.2f);
    setActive(FadeInPanel, true);
    co_await engine::wait(2.5f);
    ActiveMissionCompleted();
}

void GameManager::ActiveMissionCompleted() {
    const int finished = PrefManager::MissionIndex;  // the result panel moves it on as it shows
    setActive(MissionEndStartPanel, false);
    EndScene1 = false;
    setActive(FadeInPanel, false);
    setActive(MissionCompleted_Panel, true);
    Prefs::setInt("ActiveExitButton", 1);
    if (finished == 0) Analytics::logEvent("Mission_1_Completed");
    if (finished == 1) Analytics::logEvent("Mission_2_Completed");
}

// --- The physics step: the end push and the mud -----------------------------------------------

void GameManager::fixedUpdate() {
    engine::RigidBody* body = _selectedCarRigidbody.get();
    if (EndScene1 && body && _selectedCar) {
        body->addForce(_selectedCar->transform().forward() * static_cast<float>(Force) * Time::fixedDeltaTime(),
                       engine::ForceMode::Impulse);
    }
    // In the air the car keeps the drag and the particles it had when it left the ground.
    if (IsPartcleEmitting && vehicle && vehicle->isGrounded() && body) {
        const float speed = glm::length(body->velocity());
        if (GroundDetectPreset && vehicle->dominantGroundSurface() == GroundDetectPreset &&
            static_cast<double>(speed) > GameManager::kMudDragSpeed) {
            body->drag = GameManager::kMudDrag;
            PlayParticleSystems();
        } else {
            body->drag = 0.0f;
            StopParticleSystems();
        }
    }
    CheckTriggerAndActiveMountTut();
}

void GameManager::PlayParticleSystems() {
    if (!vehicle) return;
    for (auto& entry : vehicle->surfaceParticles.entries()) {
        if (entry.MudPS) entry.MudPS->play();
    }
}

void GameManager::StopParticleSystems() {
    if (!vehicle) return;
    for (auto& entry : vehicle->surfaceParticles.entries()) {
        if (entry.MudPS) entry.MudPS->stop();
    }
}
