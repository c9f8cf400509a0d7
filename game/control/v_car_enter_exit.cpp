/*
 * Moves the character between walking and driving, and counts the distance it covers. EnterCar and
 * ExitVehicle switch the animation flags at once and leave the slow part to GetInCar and
 * GetOutCar, which wait out the animation before they finish the change. Those sequences freeze or
 * free the body, attach the character to the car's poses or detach it, and turn the hand rig on or
 * off. The physics step carries _getInCar to the animator and, while driving is set, decides
 * whether the exit button shows. The current car must be set before either request, or the request
 * is dropped.
 */
#include "game/control/v_car_enter_exit.h"

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/control/odometer.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/hub/game_manager.h"
#include "game/openworld/open_world_mission.h"
#include "packages/character/head_tracking.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"
#include "packages/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

using engine::GameObject;

namespace {

// Both GetInCar and GetOutCar wait this long, so a change here shifts getting in and getting out
// together.
constexpr float kSequenceSeconds = 4.5f;  // door animation plus sitting down or standing up
constexpr float kActiveRaceDelay = 1.5f;
// At -3 m/s the magnitude 3 hides the button; at 0.4 m/s the mode rules decide. Exactly 1 m/s
// still hides it.
constexpr float kExitButtonSpeed = 1.0f;  // m/s: the exit button is offered only below it

// Whether the player stands inside the registered open-world start trigger: the start button
// takes the exit button's place there.
bool insideStartTrigger(const GameManager& hub) { return hub.OpenWorldTrigger && hub.OpenWorldTrigger->InMissionCollider; }

}  // namespace

void VCarEnterExit::awake() { _animator = getComponent<engine::Animator>(); }

// Needs the animator cached by awake. Without one the index is -1, which makes EnterCar leave the
// layer weight alone.
void VCarEnterExit::start() { EnterExitLayer = _animator ? _animator->getLayerIndex("EnterExitVehicle") : -1; }

void VCarEnterExit::onEnable() {
    rb = getComponent<engine::RigidBody>();
    if (!rb) Debug::LogWarning("character '" + gameObject().name + "' has no physics body; its distance is not counted");
    // Loaded here so the field holds the stored total before the first physics step adds to it.
    DistanceCoveredByChar = Odometer::load(Odometer::CharKey);
}

void VCarEnterExit::fixedUpdate() {
    SetVehicleAnimator();
    ExitButtonFun();
    DistanceChar();
}

void VCarEnterExit::SetVehicleAnimator() {
    // Written on every physics step, so a change of _getInCar reaches the animator at the next
    // step rather than inside EnterCar or ExitVehicle.
    if (_animator) _animator->setBool("GetInCar", _getInCar);
}

void VCarEnterExit::ExitButtonFun() {
    if (!driving) return;
    // Stands before the hub and vehicle checks, so the race and brake buttons are requested even
    // when the exit button cannot be handled.
    invoke(&VCarEnterExit::ActiveRace, kActiveRaceDelay);
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->ExitButton || !hub->vehicle) return;
    // A magnitude: a car rolling backwards at speed must not offer the exit either. Behind a
    // result panel the mission is over and nobody gets out.
    if (std::abs(hub->vehicle->speed()) >= kExitButtonSpeed || hub->resultPanelShown()) {
        hub->ExitButton->setActive(false);
        return;
    }
    // These cases only switch the button on. When a condition fails, the button keeps the state it
    // had.
    switch (ModeSelection::Modes) {
        case ModeSelection::GameModes::StoryMode:
            if (hub->IsRacePressed && PrefManager::MissionIndex != 0) hub->ExitButton->setActive(true);
            break;
        case ModeSelection::GameModes::OpenWorldMode:
            if (!insideStartTrigger(*hub)) hub->ExitButton->setActive(true);
            break;
        default:
            break;
    }
}

void VCarEnterExit::DistanceChar() {
    DistanceCoveredByChar = Odometer::addStep(Odometer::CharKey, rb.get(), Time::fixedDeltaTime());
}

void VCarEnterExit::ActiveRace() {
    if (GameManager* hub = GameManager::_instance.get()) hub->ActiveRaceAndBreakButton();
}

// Only stores the targets and weights; onAnimatorIK applies them. That callback zeroes both
// weights while allowIK is off, so they have to be supplied again afterwards.
void VCarEnterExit::SetCarIkTransform(GameObject* rHand_, GameObject* lHand_, GameObject* rLeg_, GameObject* lLeg_,
                                      GameObject* rKne, GameObject* lKne, float handWeight_, float legWeight_) {
    rHand = rHand_;
    lHand = lHand_;
    rLeg = rLeg_;
    lLeg = lLeg_;
    rKnee = rKne;
    lKnee = lKne;
    handWeight = handWeight_;
    legWeight = legWeight_;
}

// Writes all three flags together, so a variant left over from an earlier call, such as the wood
// one, cannot stay set beside the new one.
void VCarEnterExit::setDoors(bool openDoor, bool closeDoor, bool openDoorForWood) {
    if (!currentVCarContol || !currentVCarContol->DoorAnimator) return;
    engine::Animator& doors = *currentVCarContol->DoorAnimator;
    doors.setBool("OpenDoorForWood", openDoorForWood);
    doors.setBool("OpenDoor", openDoor);
    doors.setBool("CloseDoor", closeDoor);
}

void VCarEnterExit::EnterCar() {
    if (!currCar || driving) return;
    if (_animator && EnterExitLayer >= 0) _animator->setLayerWeight(EnterExitLayer, 1.0f);
    _getInCar = true;
    setDoors(true, false, false);
    // The controller is off from the start of a get-in until the character is out again, so a
    // second request meanwhile only repeats the switches above.
    const bool free = _charCtrl ? _charCtrl->enabled() : !gettingIn();
    // A repeated request during the wait must not start a second sequence, which would place the
    // character at the door again.
    if (free) getIn_ = startSequence(GetInCar());
}

void VCarEnterExit::ExitVehicle() {
    if (!currCar) return;
    _getInCar = false;
    // Cleared now rather than after the wait, so ExitButtonFun stops acting while the character is
    // still climbing out.
    driving = false;
    // Exits can overlap, so several handles may be running; finished ones are dropped first to
    // keep the list short.
    std::erase_if(getOuts_, [](const engine::SequenceHandle& h) { return !h.running(); });
    getOuts_.push_back(startSequence(GetOutCar()));
    GameManager* hub = GameManager::_instance.get();
    if (hub && hub->MissionExitedWood) {
        // The wood mission left the door open for its cargo: the next exit plays that variant once.
        if (currentVCarContol && currentVCarContol->DoorAnimator) {
            currentVCarContol->DoorAnimator->setBool("OpenDoorForWood", true);
            currentVCarContol->DoorAnimator->setBool("OpenDoor", false);
        }
        // Cleared even when the car has no door animator, so the variant does not carry over to a
        // later exit.
        hub->MissionExitedWood = false;
    } else {
        setDoors(false, true, false);
    }
}

bool VCarEnterExit::gettingOut() const {
    return std::any_of(getOuts_.begin(), getOuts_.end(), [](const engine::SequenceHandle& h) { return h.running(); });
}

void VCarEnterExit::placeAt(const engine::Ref<GameObject>& pose) {
    if (!pose) {
        Debug::LogWarning("car '" + (currCar ? currCar->name : std::string("?")) +
                          "' lacks a seat or door pose; the character stays where it is");
        return;
    }
    // Attached to the pose, the character moves with the car; the next line then lines it up
    // exactly with the pose.
    transform().setParent(&pose->transform(), true);
    transform().setPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void VCarEnterExit::setOnFootParts(bool on) {
    if (auto* melee = getComponent<pkg::character::MeleeInput>()) melee->setEnabled(on);
    if (auto* head = getComponent<pkg::character::HeadTracking>()) head->setEnabled(on);
}

void VCarEnterExit::HandleEnterVehicle() {
    engine::RigidBody* body = _charCtrl ? _charCtrl->body() : rb.get();
    if (body) {
        // A kinematic body without gravity or collisions neither falls nor pushes against the car
        // it is attached to.
        body->isKinematic = true;
        body->useGravity = false;
        body->detectCollisions = false;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    if (_charCtrl) _charCtrl->setEnabled(false);
    setOnFootParts(false);
}

// Leaves the controller off: GetOutCar enables it only once the character is placed and detached.
void VCarEnterExit::HandleExitVehicle() {
    setOnFootParts(true);
    engine::RigidBody* body = _charCtrl ? _charCtrl->body() : rb.get();
    if (body) {
        body->isKinematic = false;
        body->useGravity = true;
        body->detectCollisions = true;
        // Position is free again, but rotation stays locked so that physics cannot tip the
        // character over.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
}

engine::Sequence VCarEnterExit::GetInCar() {
    HandleEnterVehicle();
    placeAt(currentVCarContol ? currentVCarContol->PlayerPositionSystem.sitPoint : nullptr);
    co_await engine::wait(kSequenceSeconds);

    // Set only after the wait, so ExitButtonFun stays idle while the character is still at the
    // door pose.
    driving = true;
    placeAt(currentVCarContol ? currentVCarContol->PlayerPositionSystem.Seat : nullptr);
    if (Rig) Rig->setEnabled(true);
    if (VCarControl* car = currCar ? currCar->getComponent<VCarControl>() : nullptr) {
        if (RightHand && car->IkTargetRight) RightHand->setTarget(&car->IkTargetRight->transform());
        if (LeftHand && car->IkTargetLeft) LeftHand->setTarget(&car->IkTargetLeft->transform());
    }
    // Comes after the hand targets are assigned, so the rig is built with this car's wheel.
    if (Rig) Rig->build();
    if (GameManager* hub = GameManager::_instance.get()) hub->offerEnterButton(false);
}

engine::Sequence VCarEnterExit::GetOutCar() {
    VCarControl* car = currCar ? currCar->getComponent<VCarControl>() : nullptr;
    if (car) placeAt(car->PlayerPositionSystem.Seat);
    if (Rig) Rig->setEnabled(false);
    // This sequence's own door pose: a second exit meanwhile must not clear it under us.
    const engine::Ref<GameObject> door = car ? car->PlayerPositionSystem.sitPoint : nullptr;
    co_await engine::wait(kSequenceSeconds);

    HandleExitVehicle();
    // The door position is read after the wait, so the character lands beside the car even if it
    // rolled meanwhile.
    if (door) transform().setPosition(door->transform().position());
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // upright, facing the world's forward
    // Also clears the flag that a get-in finishing during this wait would have set.
    driving = false;
    transform().setParent(nullptr, true);
    // Enabling the controller is what lets EnterCar start a new get-in, so it follows placing and
    // detaching.
    if (_charCtrl) _charCtrl->setEnabled(true);
    if (GameManager* hub = GameManager::_instance.get()) {
        hub->offerEnterButton(true);
        setActive(hub->ExitButton, false);
    }
}

void VCarEnterExit::onAnimatorIK(int) {
    if (!allowIK) {
        handWeight = 0.0f;
        legWeight = 0.0f;
        return;
    }
    if (!_animator) return;
    engine::Animator& a = *_animator;
    using Goal = engine::AvatarIKGoal;
    // Dereferences the target without a check, so callers test it first.
    auto goal = [&a](Goal g, const engine::Ref<GameObject>& at, float weight) {
        a.setIKPositionWeight(g, weight);
        a.setIKRotationWeight(g, weight);
        a.setIKPosition(g, at->transform().position());
        a.setIKRotation(g, at->transform().rotation());
    };
    if (rHand && allowRh) {
        goal(Goal::RightHand, rHand, handWeight);
    } else {
        // With no target, or with allowRh off, the right hand is handed back to the animation by
        // zeroing its weights.
        a.setIKPositionWeight(Goal::RightHand, 0.0f);
        a.setIKRotationWeight(Goal::RightHand, 0.0f);
    }
    if (lHand) goal(Goal::LeftHand, lHand, handWeight);
    if (rLeg) {
        goal(Goal::RightFoot, rLeg, legWeight);
        if (rKnee) a.setIKHintPosition(engine::AvatarIKHint::RightKnee, rKnee->transform().position());
        if (lKnee) a.setIKHintPosition(engine::AvatarIKHint::LeftKnee, lKnee->transform().position());
        a.setIKHintPositionWeight(engine::AvatarIKHint::RightKnee, legWeight);
        a.setIKHintPositionWeight(engine::AvatarIKHint::LeftKnee, legWeight);
    }
    if (lLeg) goal(Goal::LeftFoot, lLeg, legWeight);
}
