/*
 * Carries the towing mission from getting out at the bridge, through the crash and the drive
 * downhill, to hitching the jeep and leaving it at the garage. Trigger-bound operations start each
 * stage, and delayed calls carry it on. The hub gives access to the car, the character and the
 * screen, while the jeep passes from held, to kinematic, to hitched and free, and is finally
 * switched off. Steps that move vehicles follow a fixed order, since each relies on the poses and
 * holds left by the one before.
 */
#include "game/story/toe_area_mission.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/scene_refs.h"
#include "game/core/text_format.h"
#include "game/hub/actions_trigger_and_collision.h"
#include "game/hub/game_manager.h"
#include "game/hub/hub_lookups.h"
#include "game/hub/wind_mil_rotation.h"
#include "packages/analytics/analytics.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/trailer.h"
#include "packages/vehicle/trailer_hitch.h"
#include "packages/vehicle/vehicle_controller.h"

using engine::GameObject;
using Analytics = pkg::analytics::Analytics;

namespace {

// Freezes movement along x and z only: the body cannot roll away, yet it can still settle
// vertically on the ground, and its rotation stays free.
constexpr int kHeld = engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;
constexpr int kFree = engine::RigidbodyConstraints::None;

// Scaled seconds.
constexpr float kTerrainBridgeGone = 5.0f;
constexpr float kGetOut = 1.0f, kWalkObjective = 4.0f;
constexpr float kCrashLength = 3.57f;  // 7.14 s of real time at the crash's time scale
constexpr float kCrashTimeScale = 0.5f;
constexpr float kTowAreaShown = 4.0f;
// The first two delays both count from AttachTrailer, the last two follow on from the step before.
// The jeep is held at 1.5 s, both vehicles are placed at 2.2 s, hitched at 3.2 s, and the black
// clears at 4.2 s.
constexpr float kJeepHeld = 1.5f, kPlaced = 2.2f, kHitched = 1.0f, kBlackScreenCleared = 1.0f;

constexpr glm::vec3 kTowingOffset{0.0f, 1.7f, -9.18f};  // the follow camera draws back to show the jeep
constexpr float kTowingOffsetEase = 2.0f;

GameManager* liveHub() { return GameManager::_instance.get(); }

engine::RigidBody* bodyOf(const engine::Ref<GameObject>& object) {
    return object ? object->getComponent<engine::RigidBody>() : nullptr;
}

void setConstraints(engine::RigidBody* body, int mask) {
    if (body) body->constraints = mask;
}

void setKinematic(engine::RigidBody* body, bool kinematic) {
    if (body) body->isKinematic = kinematic;
}

void showObjective(GameManager& h, const char* text) {
    setActive(h.ObjTextParent, true);
    if (h.ObjText) h.ObjText->text = upperCased(text);
    h.DeactiveObjectiveTextInvoke();
}

void clickButtonOn(const engine::Ref<GameObject>& holder, const char* what) {
    auto* button = holder ? holder->getComponent<engine::Button>() : nullptr;
    if (!button) {
        // Warns instead of failing, so the caller carries on and its next delayed step is still
        // scheduled.
        Debug::LogWarning(std::string("story mission 2 has no ") + what + " button to press; the player stays as is");
        return;
    }
    button->onClick.invoke();
}

// At the point's x and z, the car's own height, turned as the point is.
void placeCarAt(GameManager& h, const engine::Ref<GameObject>& point) {
    if (!h._selectedCar || !point) {
        Debug::LogWarning("story mission 2 has no car or no point to put it at; the car stays where it is");
        return;
    }
    engine::Transform& car = h._selectedCar->transform();
    const glm::vec3 at = point->transform().position();
    // For a car at height 12.4 and a point at (30, 9, 50), the car lands at (30, 12.4, 50).
    // Keeping its height means the point need not be set level with the car.
    car.setPositionAndRotation({at.x, car.position().y, at.z}, point->transform().rotation());
    // A car put somewhere else does not bring its speed with it.
    if (engine::RigidBody* body = h._selectedCarRigidbody.get()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

pkg::vehicle::TrailerHitch* carHitch(const GameManager& h) {
    return h._selectedCar ? h._selectedCar->getComponentInChildren<pkg::vehicle::TrailerHitch>(true) : nullptr;
}

void lockJoystick(GameManager& h, bool locked) {
    ThirdPersonJoystick* stick = hub::joystickOf(h.JoyStickImage);
    if (!stick) return;
    stick->IsDragging = locked;
    // The stick is reset only when locking, so that a push in progress does not keep the character
    // walking; unlocking just lifts the flag.
    if (locked) stick->ResetJoyStickValue();
}

void setCharacterShown(GameManager& h, bool shown) {
    if (h.Character) h.Character->gameObject().setActive(shown);
}

// The indicator is switched on before the hub is told, so callers with a new target should have
// that target active when they come here or notify again afterwards.
void indicatorOn(GameManager& h) {
    setActive(h.Indicator, true);
    h.notifyIndicator();
}

}  // namespace

void ToeAreaMission::start() {
    GameManager* h = liveHub();
    if (!h) return;
    h->StoryMission2 = this;
    invoke(&ToeAreaMission::ActiveDeactiveTerrrainBrigde, kTerrainBridgeGone);
}

void ToeAreaMission::ActiveDeactiveTerrrainBrigde() {
    // Delayed steps look the hub up afresh, as it may have gone since the call was scheduled.
    GameManager* h = liveHub();
    if (h && h->TerrainObjRef) setActive(h->TerrainObjRef->Bridge, false);
}

// --- Out of the car and the walk to the friend ----------------------------------------------

void ToeAreaMission::HandleCharOutPoint() {
    GameManager* h = liveHub();
    if (!h) return;
    // Held before it is moved, so the car does not roll off the point in the second before the
    // player gets out.
    setConstraints(h->_selectedCarRigidbody.get(), kHeld);
    placeCarAt(*h, passengerOutPoint);
    setActive(h->Indicator, false);
    invoke(&ToeAreaMission::HandleCarOutManually, kGetOut);
    setActive(passengerOutPoint, false);
}

void ToeAreaMission::HandleCarOutManually() {
    GameManager* h = liveHub();
    if (!h) return;
    // On foot already, an exit would play the getting-out on a car nobody sits in.
    if (h->EnterScript && h->EnterScript->driving) clickButtonOn(h->ExitButton, "exit");
    // Scheduled whether or not the button was pressed, so a player already on foot gets the
    // objective too, 5 s after reaching the out point.
    invoke(&ToeAreaMission::ActiveIndicator, kWalkObjective);
}

void ToeAreaMission::ActiveIndicator() {
    GameManager* h = liveHub();
    if (!h) return;
    indicatorOn(*h);
    setActive(JeepFallCollider, true);
    showObjective(*h, "Walk Near Your Friend");
    Analytics::logEvent("Mission_2_Bridge");
}

// --- The crash --------------------------------------------------------------------------------

void ToeAreaMission::JeepFallTrigger() {
    // The scene starts first because it sets the time scale the next delay runs under: 3.57 scaled
    // seconds at 0.5 last 7.14 real ones.
    ActiveTimeLineCarCrash();
    invoke(&ToeAreaMission::ActiveObjectsAfterCarCrash, kCrashLength);
}

void ToeAreaMission::ActiveTimeLineCarCrash() {
    GameManager* h = liveHub();
    if (!h) return;
    // The character is frozen and the stick locked before it is hidden, so it comes back where it
    // stood; ActiveObjectsAfterCarCrash undoes all three.
    h->SetCharRigidBodyFreeze();
    lockJoystick(*h, true);
    setCharacterShown(*h, false);
    // The bridge is hidden only for the length of the cut-scene; the collider that started it
    // stays off, so the crash is not triggered again.
    for (const auto* part : {&h->ThirdPersonCamera, &Bridge, &carSplitShow, &CharSplitShoww, &h->Indicator, &JeepFallCollider}) {
        setActive(*part, false);
    }
    setActive(JeepFallFromBridgeTimeLine, true);
    // The only slowed-down scene; a pause and resume inside it leave the rest at normal speed.
    Time::setTimeScale(kCrashTimeScale);
}

void ToeAreaMission::ActiveObjectsAfterCarCrash() {
    GameManager* h = liveHub();
    if (!h) return;
    setActive(JeepFallFromBridgeTimeLine, false);
    setCharacterShown(*h, true);
    h->CharRigidBodyUnfreeze();
    // Has the same effect as lockJoystick with false; the stick's value was already reset when it
    // was locked.
    if (ThirdPersonJoystick* stick = hub::joystickOf(h->JoyStickImage)) stick->IsDragging = false;
    setActive(h->ThirdPersonCamera, true);
    setActive(Bridge, true);
    // The bridge is back, but its planks are taken out one by one and the fallen wood is shown in
    // their place.
    for (const auto& plank : WoodsBrigde) setActive(plank, false);
    setActive(WoodsFallen, true);
    showObjective(*h, "Get back to your car. Find the way to go downhill and tow your friend's car.");
    setActive(h->Indicator, true);
    setActive(PassengerInCar, true);
    setActive(ConfiguredJeep, true);
    // Keeps the jeep from sliding away while the player drives down to it; AttachJeep lifts this
    // hold.
    setConstraints(bodyOf(ConfiguredJeep), kHeld);
    h->notifyIndicator();
    // Restored at the end of the scene, so delays scheduled from here on count at normal speed
    // again.
    Time::setTimeScale(1.0f);
}

// --- Back in the car and down to the jeep -------------------------------------------------------

void ToeAreaMission::HandleCarSitManually() {
    GameManager* h = liveHub();
    if (!h) return;
    clickButtonOn(h->EnterButton, "enter");
    setActive(PassengerInCar, false);
    setActive(h->Indicator, false);
    // The tow area is shown 4 s after the enter button is pressed, which leaves time for getting
    // in.
    invoke(&ToeAreaMission::ActiveIndicatorForceIn, kTowAreaShown);
}

void ToeAreaMission::ActiveIndicatorForceIn() {
    GameManager* h = liveHub();
    if (!h) return;
    setActive(h->Indicator, true);
    setActive(TorAreaCollider, true);
    h->notifyIndicator();
    // Repeats what the crash's end did. Doing it twice changes nothing, and this stage then does
    // not depend on the jeep's earlier state.
    setActive(ConfiguredJeep, true);
    setConstraints(bodyOf(ConfiguredJeep), kHeld);
}

// --- The hitching, behind a black screen ----------------------------------------------------------

void ToeAreaMission::AttachTrailer() {
    GameManager* h = liveHub();
    if (!h) return;
    // The black comes first, so that the jumps and the hitching that follow are not seen.
    setActive(h->FadeInPanel, true);
    // Kinematic, the car is not moved by forces or collisions while it waits and while the jeep is
    // placed behind it.
    setKinematic(h->_selectedCarRigidbody.get(), true);
    if (h->Actions) h->Actions->gameObject().setActive(false);
    setActive(h->Indicator, false);
    invoke(&ToeAreaMission::SetPositionAfterDelay, kJeepHeld);
    invoke(&ToeAreaMission::SetUpTrolly, kPlaced);
}

// Must run before SetUpTrolly moves the jeep, hence the shorter delay: 1.5 s against 2.2 s.
void ToeAreaMission::SetPositionAfterDelay() { setKinematic(bodyOf(ConfiguredJeep), true); }

void ToeAreaMission::SetUpTrolly() {
    GameManager* h = liveHub();
    if (!h) return;
    // The car goes first, because the jeep's place is then read from the car's script and should
    // match where the car now stands.
    placeCarAt(*h, TorAreaCollider);
    Player_Script* script = hub::carScript(h->_selectedCar);
    if (!ConfiguredJeep) {
        Debug::LogWarning("story mission 2 has no jeep to tow");
    } else if (!script || !script->jeepPos) {
        Debug::LogWarning("the car has no jeep position; the jeep stays where it fell");
    } else {
        const engine::Transform& at = script->jeepPos->transform();
        ConfiguredJeep->transform().setPositionAndRotation(at.position(), at.rotation());
    }
    // Scheduled even when the jeep could not be placed: the later steps are what release the car
    // and clear the black screen.
    invoke(&ToeAreaMission::AttachJeep, kHitched);
}

void ToeAreaMission::AttachJeep() {
    GameManager* h = liveHub();
    if (!h) return;
    auto* trailer = ConfiguredJeep ? ConfiguredJeep->getComponent<pkg::vehicle::Trailer>() : nullptr;
    pkg::vehicle::TrailerHitch* hitch = carHitch(*h);
    if (!trailer) {
        Debug::LogWarning("story mission 2's jeep is no trailer; it is not hitched");
    } else if (!hitch) {
        Debug::LogWarning("the car has no trailer hitch; the jeep is not hitched");
    } else {
        // Hitched while both bodies are still kinematic, so neither drifts between the placing and
        // the joining.
        hitch->attachTrailer(*trailer);
    }
    setKinematic(h->_selectedCarRigidbody.get(), false);
    engine::RigidBody* jeep = bodyOf(ConfiguredJeep);
    // The x and z hold from the crash has to go as well as the kinematic flag; with it left on,
    // the jeep could not follow the car.
    setConstraints(jeep, kFree);
    setKinematic(jeep, false);
    setActive(ArrowsFirstHalf, false);
    setActive(ArrowsSecondHalf, true);
    invoke(&ToeAreaMission::DeactiveBlackScreen, kBlackScreenCleared);
}

void ToeAreaMission::DeactiveBlackScreen() {
    GameManager* h = liveHub();
    if (!h) return;
    setActive(h->FadeInPanel, false);
    // The free-look and interior views are the player's choice: only the follow view draws back.
    if (auto* rig = hub::cameraRig(h->_selectedCar); rig && rig->currentCameraIndex() == 0) {
        h->StartOffsetChange(kTowingOffset, kTowingOffsetEase);
    }
    setActive(h->Indicator, true);
    // The end point goes on before notifyIndicator, so the new target is active when the hub is
    // told.
    setActive(MissionEndPoint, true);
    h->notifyIndicator();
    showObjective(*h, "Drop your friend's car off at the garage for repair.");
    Analytics::logEvent("Mission_2_CarToe");
}

// --- The garage ---------------------------------------------------------------------------------

void ToeAreaMission::GarageTriggerPoint() {
    GameManager* h = liveHub();
    if (!h) return;
    for (const auto* part : {&MissionEndPoint, &h->Indicator, &h->PasueButton, &h->objectivePanel}) setActive(*part, false);
    if (Player_Script* script = hub::carScript(h->_selectedCar)) setActive(script->_cameraPlayer, false);
    setActive(h->jeepInput, false);
    setActive(h->uiJeep, false);
    // Holds the car for the closing scene; together with the hidden driving controls it keeps the
    // player from driving on.
    setConstraints(h->_selectedCarRigidbody.get(), kHeld);
    // Not given back: the scene ends on the result screen.
    if (h->vehicle) h->vehicle->steering.maxSteerAngle = 0.0f;
    // Unhitched before the jeep is switched off on the next line, so the car is not left joined to
    // an inactive body.
    if (pkg::vehicle::TrailerHitch* hitch = carHitch(*h)) hitch->detachTrailer();
    setActive(ConfiguredJeep, false);
    setActive(MissionTimeLinePoint, true);
    // Moved after the hold is set; placeCarAt writes the pose directly and clears the speed, so
    // the car arrives at rest before the end scene starts.
    placeCarAt(*h, MissionTimeLinePoint);
    setActive(MissionEndTimeLine, true);
    setActive(h->Indicator, false);
    h->DeActivePassengerTimeLineMission2();
}

void ToeAreaMission::MissionEndFun() {
    // Hands the ending to the hub; without one this does nothing.
    if (GameManager* h = liveHub()) h->ActiveMissionCompleted();
}
