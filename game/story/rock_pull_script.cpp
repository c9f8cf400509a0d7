/*
 * Runs the rock pull as a chain of states held in a few flags. Once IsMouseDown is armed, a tap
 * sets IsHittedToStone; StartPulling and StopPulling then switch isPulling and IsFilling, and
 * update turns these into line, bar and force. Arrival clears the flags, and delayed calls carry
 * on from there: fade, cut-scene, then handing the car back with the friend seated. Engine power
 * returns in StopPulling, the third differential's split only in that last step. The steps look
 * the hub up afresh and do nothing without it.
 */
#include "game/story/rock_pull_script.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/media/line_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/player_script.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/vehicle_tuning.h"
#include "game/story/h_mission_manger.h"
#include "game/story/stone_area_mission.h"
#include "packages/vcam/free_look_camera.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <glm/gtc/quaternion.hpp>

using engine::GameObject;

namespace {

GameManager* liveHub() { return GameManager::_instance.get(); }

// From empty, the 0.9 that moves the rock takes 9 s of holding.
constexpr float kFillRate = 0.1f;          // of the bar per second, up while held and down after
constexpr float kPullPower = 500.0f;       // kW while the car strains at the rock
constexpr float kPullBias = 0.5f;          // the third differential's split during the pull
// The cut-scene starts 2.5 s after delivery. The other two both count from that start, so the fade
// lifts at 2.9 s and the player has the car back at 11.06 s.
constexpr float kFadeBeforeBoarding = 2.5f, kFadeOut = 0.4f, kBoardingLength = 8.56f;
constexpr float kFreeLookRecentre = 3.0f;  // s the free-look camera swings back behind the car
constexpr float kBoardedHeading = 1.504971f;  // rad: the car faces the house road after boarding

// The car's differential at `index`, or null with a line: a car built with fewer cannot lend
// the pull its locking.
pkg::vehicle::Differential* differential(GameManager& h, int index) {
    if (!h.vehicle) return nullptr;
    auto& list = h.vehicle->powertrain.differentials;
    if (index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
    Debug::LogWarning("the car has no differential " + std::to_string(index) + "; the rock pull leaves it as it is");
    return nullptr;
}

pkg::vcam::VirtualCamera* followCamera(GameManager& h) {
    Player_Script* script = hub::carScript(h._selectedCar);
    return script ? script->Mycamera.get() : nullptr;
}

// Works the power out again from the hub's setting instead of remembering it at the press, so
// repeated presses cannot mistake the pull's 500 kW for the car's own.
void restorePower(GameManager& h) {
    if (h.vehicle) h.vehicle->engine.maxPower = tuning::storedPower(*h.vehicle, h.Power);
}

}  // namespace

void RockPullScript::start() {
    Line = getComponent<engine::LineRenderer>();
    if (GameManager* h = liveHub()) {
        h->RockPull = this;
        h->StonePullText = StonePullText;
    }
}

engine::RigidBody* RockPullScript::body() const { return getComponent<engine::RigidBody>(); }

void RockPullScript::setRockConstraints(int mask) {
    if (engine::RigidBody* rock = body()) rock->constraints = mask;
}

// Pulling comes before filling, so it judges the bar as the previous frame left it, and a delivery
// clears the hook before the filling step looks at it.
void RockPullScript::update() {
    HandleMouseInput();
    HandlePulling();
    HandleFilling();
}

void RockPullScript::HandleMouseInput() {
    // IsMouseDown is the arming flag, not the button's state; the press itself is read from Input.
    if (!IsMouseDown || !Input::getMouseButtonDown(0)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 pointer = Input::mousePosition();
    const auto hit = Physics::raycast(camera->screenPointToRay({pointer.x, pointer.y, camera->nearClipPlane}));
    // The collider must sit on this very object; a hit on a child object's collider does not hook
    // the rock.
    if (hit && !IsHittedToStone && hit->collider && &hit->collider->gameObject() == &gameObject()) DrawPullLine();
}

// Serves both to hook the rock and to redraw: HandlePulling calls it in each frame of the pull, so
// the line's ends follow the car and the rock.
void RockPullScript::DrawPullLine() {
    GameManager* h = liveHub();
    if (!h) return;
    setActive(StonePullText, false);
    if (Line) {
        Line->setEnabled(true);
        Line->setPositionCount(2);
        Line->startWidth = Line->endWidth = LineWidth;
    }
    // The split is saved only at the hooking call, while the flag set at the end of this method is
    // still false. Later calls come after StartPulling has set 0.5 and would save that instead,
    // losing the car's own split.
    if (!IsHittedToStone) {
        if (auto* diff = differential(*h, 2)) BiasValue = diff->torqueSplit;
    }
    if (Line && h->_selectedCar) {
        Line->setPosition(0, h->_selectedCar->transform().position());
        Line->setPosition(1, transform().position() + glm::vec3(0.0f, 0.67f, 0.0f));
    }
    setActive(h->uiJeep, true);
    setActive(h->jeepInput, true);
    if (Prefs::getInt("StonePullBtn", 0) == 0) {
        Prefs::setInt("StonePullBtn", 1);
        setActive(h->BreakStoneTut, true);
        if (h->RaceGasGlow.size() > 1) setActive(h->RaceGasGlow[1], true);
    }
    for (const auto* part : {&h->RaceBtnJeep, &h->LeftBtnJeep, &h->RightBtnJeep, &h->steeringJeep}) setActive(*part, false);
    setActive(h->FillImagePullParent, true);
    setActive(h->objectivePanel, false);
    IsHittedToStone = true;
}

void RockPullScript::StartPulling() {
    GameManager* h = liveHub();
    if (!IsHittedToStone || !h) return;
    IsFilling = isPulling = true;
    if (auto* diff = differential(*h, 1)) diff->type = pkg::vehicle::DifferentialType::Open;
    if (auto* diff = differential(*h, 2)) diff->torqueSplit = kPullBias;
    if (h->vehicle) h->vehicle->engine.maxPower = kPullPower;
    // Each press throws up a fresh set of mud at the wheels.
    if (h->_selectedCar && h->MudParticleCustom) {
        for (auto* wheel : h->_selectedCar->getComponentsInChildren<pkg::vehicle::WheelController>()) {
            GameObject& mud = h->MudParticleCustom.instantiate(&wheel->transform());
            // Hung below the wheel by the spring's full length: a 0.3 m spring puts the mud at y =
            // -0.3 in the wheel's space.
            mud.transform().setLocalPosition({0.0f, -wheel->maxSpringLength, 0.0f});
            mud.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (auto* ps = mud.getComponent<engine::ParticleSystem>()) {
                ps->shape.radius = wheel->width * 1.5f;
                ps->play();
            }
            MudParticles = mud;
            MudParticlesList.push_back(mud);
        }
    }
    if (auto* camera = followCamera(*h); camera && h->NoiseProfile) camera->noiseProfile = *h->NoiseProfile;
}

// Needs the hook still set, so a release after delivery changes nothing. The bar is not emptied
// here; HandleFilling drains it from the next frames on.
void RockPullScript::StopPulling() {
    GameManager* h = liveHub();
    if (!IsHittedToStone || !h) return;
    IsFilling = isPulling = false;
    for (const Object& mud : MudParticlesList) {
        if (auto* ps = mud ? mud->getComponent<engine::ParticleSystem>() : nullptr) ps->stop();
    }
    restorePower(*h);
    if (auto* camera = followCamera(*h)) camera->noiseProfile.reset();
}

void RockPullScript::HandleFilling() {
    GameManager* h = liveHub();
    if (!IsHittedToStone || !h || !h->FillImagePull) return;
    engine::Image& bar = *h->FillImagePull;
    const float f = bar.fillAmount();
    if (IsFilling) {
        // A 0.02 s frame adds 0.002. Letting go drains at the same rate, so a release at 0.95 for
        // 0.3 s leaves 0.92 and the next press drags at once.
        bar.setFillAmount(f + kFillRate * Time::deltaTime());
    } else if (f > 0.0f) {
        bar.setFillAmount(f - kFillRate * Time::deltaTime());
    }
}

void RockPullScript::HandlePulling() {
    GameManager* h = liveHub();
    if (!isPulling || !h) return;
    DrawPullLine();
    if (h->FillImagePull && h->FillImagePull->fillAmount() >= MaxFillAmount) {
        // DrawPullLine has just shown the bar again, so it has to be hidden after that call in
        // each such frame.
        setActive(h->FillImagePullParent, false);
        ApplyPullForce();
    }
    if (PullPosition && glm::distance(transform().position(), PullPosition->transform().position()) < DistanceThreshold) {
        // StopPulling must come first: it returns early once ResetPullState has cleared the hook,
        // which would leave the engine at pull power and the mud running.
        StopPulling();
        ResetPullState();
    }
}

void RockPullScript::ApplyPullForce() {
    engine::RigidBody* rock = body();
    if (!rock || !PullPosition) return;
    // Points from the target to the rock, so the force below uses its negative: with the rock at x
    // = 5 and the target at x = 2 this is +3, and the push goes towards -x.
    const glm::vec3 away = transform().position() - PullPosition->transform().position();
    const float distance = glm::length(away);
    if (distance < DistanceThreshold) return;
    const glm::vec3 unit = distance > 0.00001f ? away / distance : glm::vec3(0.0f);
    rock->addForce(-unit * pullForce * Time::deltaTime());
}

void RockPullScript::ResetPullState() {
    if (Line) Line->setEnabled(false);
    // With both flags down, a tap cannot hook the rock again until IsMouseDown is set anew.
    IsHittedToStone = IsMouseDown = false;
    GameManager* h = liveHub();
    if (h) setActive(h->FillImagePullParent, false);
    setRockConstraints(90);  // held where it was delivered until the friend boards
    if (h) setActive(h->FadeInPanel, true);
    // Keeps a second delivery from scheduling the boarding again.
    if (!oneTime) {
        oneTime = true;
        invoke(&RockPullScript::ActiveTimeLineAfterFadeInPanel, kFadeBeforeBoarding);
    }
}

void RockPullScript::ActiveTimeLineAfterFadeInPanel() {
    GameManager* h = liveHub();
    if (!h) return;
    if (h->HenryAnim) h->HenryAnim->gameObject().setActive(false);
    // The car's camera stays off during the cut-scene; ActivateCarSceneAfterPassengerSit switches
    // it back on.
    if (Player_Script* script = hub::carScript(h->_selectedCar)) setActive(script->_cameraPlayer, false);
    setActive(h->StoneAreaPassengerSitTimeLine, true);
    for (const auto* part : {&h->uiJeep, &h->jeepInput, &h->FillImagePullParent}) setActive(*part, false);
    setRockConstraints(0);
    invoke(&RockPullScript::DeativeFadeInScreen, kFadeOut);
    invoke(&RockPullScript::ActivateCarSceneAfterPassengerSit, kBoardingLength);
}

void RockPullScript::DeativeFadeInScreen() {
    if (GameManager* h = liveHub()) setActive(h->FadeInPanel, false);
}

void RockPullScript::ActivateCarSceneAfterPassengerSit() {
    GameManager* h = liveHub();
    if (!h) return;
    IsStoneonPoint = true;
    if (auto* camera = followCamera(*h)) camera->noiseProfile.reset();
    setRockConstraints(0);
    setActive(h->uiJeep, true);
    setActive(h->jeepInput, true);
    Player_Script* script = hub::carScript(h->_selectedCar);
    if (script) setActive(script->_cameraPlayer, true);
    h->ChangeCameraIndexSelected();
    // Returns the split saved at hooking; until now the car kept the pull's 0.5.
    if (auto* diff = differential(*h, 2)) diff->torqueSplit = BiasValue;
    setActive(h->StoneAreaPassengerSitTimeLine, false);
    if (h->_selectedCar && h->StoneAreaPullCollider) {
        // The pull point's quaternion components x and z, taken as angles, tilt the car as the
        // cut-scene left it.
        const glm::quat q = h->StoneAreaPullCollider->transform().rotation();
        // The rightmost turn acts first: about z, then about x, then the heading of about 86
        // degrees. A component of 0.05 is used as 0.05 rad, about 2.9 degrees.
        const glm::quat turned = glm::angleAxis(kBoardedHeading, glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(q.x, glm::vec3(1, 0, 0)) * glm::angleAxis(q.z, glm::vec3(0, 0, 1));
        h->_selectedCar->transform().setRotation(turned);
    }
    h->StartOffsetChange({0.0f, 1.7f, -7.15f}, 1.5f);
    CameraReset();
    setActive(h->RaceBtnJeep, true);
    setActive(h->BreakBtnJeep, true);
    // DrawPullLine hid the left and right buttons and the steering control alike, so the stored
    // choice is passed on here; with none stored it is 0.
    h->ControlsToActive(Prefs::getInt("Controls", 0));
    setActive(h->Indicator, true);
    setActive(h->PassengerDropPoint, true);
    if (auto* indicator = hub::indicatorOf(h->Indicator)) indicator->onTargetChanged();
    if (h->MissionsVarRef && h->MissionsVarRef->Passnger && script && script->PassenGerSitPoint) {
        GameObject& friendModel = *h->MissionsVarRef->Passnger;
        friendModel.setActive(true);
        // Parented to the seat so the friend rides along with the car; the world pose is set
        // afterwards to put the model exactly on the seat.
        friendModel.transform().setParent(&script->PassenGerSitPoint->transform());
        friendModel.transform().setPositionAndRotation(script->PassenGerSitPoint->transform().position(),
                                                       script->PassenGerSitPoint->transform().rotation());
    }
    for (const auto* part : {&h->WinchBtn_Throw, &h->FourWheelsBtn, &h->vehcileCamera, &h->objectivePanel, &h->ObjTextParent}) {
        setActive(*part, true);
    }
    if (h->ObjText) h->ObjText->text = upperCased("Drop your friend off at his house.");
    if (h->StoryMission1) {
        setActive(h->StoryMission1->ArrowsFirstHalf, false);
        setActive(h->StoryMission1->ArrowsSecondHalf, true);
    }
    h->DeactiveObjectiveTextInvoke();
}

void RockPullScript::CameraReset() {
    GameManager* h = liveHub();
    if (!h) return;
    if (auto* rig = hub::cameraRig(h->_selectedCar); rig && rig->currentCameraIndex() == 1) ResetFreeCamera();
}

void RockPullScript::ResetFreeCamera() {
    GameManager* h = liveHub();
    Player_Script* script = h ? hub::carScript(h->_selectedCar) : nullptr;
    if (!script || !script->FreeLookCar) return;
    script->FreeLookCar->bindingMode = pkg::vcam::BindingMode::LockToTargetWithWorldUp;
    // Recentring is switched on for 3 s only; ChangeCamera ends it and sets the simple-follow
    // binding.
    script->FreeLookCar->recenterToTargetHeading.enabled = true;
    invoke(&RockPullScript::ChangeCamera, kFreeLookRecentre);
}

// Looks the car up afresh, since it may have gone during the 3 s wait; without it there is no
// camera to set back.
void RockPullScript::ChangeCamera() {
    GameManager* h = liveHub();
    Player_Script* script = h ? hub::carScript(h->_selectedCar) : nullptr;
    if (!script || !script->FreeLookCar) return;
    script->FreeLookCar->bindingMode = pkg::vcam::BindingMode::SimpleFollowWithWorldUp;
    script->FreeLookCar->recenterToTargetHeading.enabled = false;
}
