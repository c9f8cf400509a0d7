// The hub's first-time steps of play: the joystick hint's end, the friend's phone call (the first
// one at the end of the on-foot lesson, later ones after the first joystick drag), holding the
// character and its seat through the call and the cut-scenes, the objective text, the race press
// with its steering hints, and the horse-mount hint.
#include "game/hub/game_manager.h"

#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/core/scene_refs.h"
#include "game/core/sound_manager.h"
#include "game/core/text_format.h"
#include "game/story/h_mission_manger.h"
#include "game/story/rock_pull_script.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/horse_rider.h"
#include "packages/vehicle/touch_input_provider.h"

#include <algorithm>

using Modes = ModeSelection::GameModes;

namespace {

constexpr float kFirstCallDelay = 1.5f;   // s after the on-foot lesson's sprint press
constexpr float kLaterCallDelay = 2.5f;   // s after the scene's first joystick drag
constexpr float kSplitScreenShown = 17.3f;  // s from the answer to the split screen's end
constexpr float kSteeringHintDelay = 0.35f;  // s from a race press to the steering hint
constexpr int kOnFootConstraints = engine::RigidbodyConstraints::FreezeRotation;  // 112, the on-foot mask

bool storyMode() { return ModeSelection::Modes == Modes::StoryMode; }

}  // namespace

// --- The joystick and the phone call -----------------------------------------------------------

void GameManager::ActiveCharControls() {
    if (callPanelOnce) return;
    callPanelOnce = true;
    // A player who quit between the sprint hint and the sprint press has "ActiveCharCont" set but
    // was never called: that scene is a first play again, or the enter button would never show.
    const bool called = Prefs::getInt("IsPhoneFistTime", 0) != 0;
    if (Prefs::getInt("ActiveCharCont", 0) != 0 && called) {
        // No getting in or mounting until the call is over: a seat taken now would be undone
        // by the call's freeze and its end.
        callComing_ = true;
        refreshSeatHold();
        invoke(&GameManager::Activate_Phone_PanelAutomatically, kLaterCallDelay);
    } else {
        DeativeJoyStickTut();
    }
}

void GameManager::DeativeJoyStickTut() {
    setActive(JoyStickTut, false);
    setActive(GlowJoyStick, false);
    Prefs::setInt("JostickTutEnd", 1);
    setActive(CharCameraSwipeLeft, true);  // the camera-swipe lesson takes over
}

// Called by the on-foot lesson's sprint step, the last of its chain.
void GameManager::ActivePhoneCall_Panel() {
    // Every later sprint press of the scene comes here too, but only the first call rings: once
    // it has, nothing is on its way and the seat stays free.
    if (Prefs::getInt("IsPhoneFistTime", 0) == 0) {
        callComing_ = true;
        refreshSeatHold();
    }
    invoke(&GameManager::ActiveCallInvoke, kFirstCallDelay);
}

void GameManager::ActiveCallInvoke() {
    callComing_ = false;  // it rings now (and holds the character), or it does not come
    if (Prefs::getInt("IsPhoneFistTime", 0) != 0) {
        refreshSeatHold();
        return;
    }
    Prefs::setInt("IsPhoneFistTime", 1);
    once = true;  // no later call in this scene either
    setActive(CallPanel, true);
    setActive(TutCallImage, true);
    SetCharRigidBodyFreeze();
    for (const Object* o : {&MissionTimerParent, &PasueButton, &objectivePanel}) setActive(*o, false);
    setCharacterCanvasEnabled(false);  // its object stays on
    setActive(HorseLockPanel, false);
}

void GameManager::Activate_Phone_PanelAutomatically() {
    callComing_ = false;
    if (once || Prefs::getInt("IsPhoneFistTime", 0) != 1) {
        refreshSeatHold();
        return;
    }
    setActive(CallPanel, true);
    SetCharRigidBodyFreeze();
    // The mission timer stays in view during a later call.
    for (const Object* o : {&PasueButton, &objectivePanel}) setActive(*o, false);
    setCharacterCanvasEnabled(false);
    setActive(HorseLockPanel, false);
    once = true;
}

void GameManager::SetCharRigidBodyFreeze() {
    characterFrozen_ = true;
    refreshSeatHold();
    for (const auto& image : JoyStickImage) {
        if (image) image->raycastTarget = false;
    }
    if (!Character) return;
    if (auto* body = Character->getComponent<engine::RigidBody>()) body->isKinematic = true;
    pkg::character::ThirdPersonController& c = *Character;
    c.lockMovement = true;
    c.lockAnimMovement = true;
    c.lockAnimRotation = true;
    c.inputMagnitude = 0.0f;
    c.rotationMagnitude = 0.0f;
    c.horizontalSpeed = 0.0f;
    c.verticalSpeed = 0.0f;
}

void GameManager::CharRigidBodyUnfreeze() {
    for (const auto& image : JoyStickImage) {
        if (image) image->raycastTarget = true;
    }
    if (Character) {
        if (auto* body = Character->getComponent<engine::RigidBody>()) body->isKinematic = false;
        pkg::character::ThirdPersonController& c = *Character;
        c.lockMovement = false;
        c.lockAnimMovement = false;
        c.isCrouching = false;
        c.lockAnimRotation = false;
    }
    characterFrozen_ = false;
    refreshSeatHold();
}

// A scene without a character keeps the rules it had: only the hub's hold counts there.
bool GameManager::characterInPlay() const {
    return !characterFrozen_ && (!Character || Character->gameObject().activeInHierarchy());
}

bool GameManager::seatChangesAllowed() const { return characterInPlay() && !callComing_; }

// Only the hub's own holds are tracked here: a character switched off without them is refused
// by the seat operations themselves.
void GameManager::refreshSeatHold() {
    const bool held = characterFrozen_ || callComing_;
    if (held == seatsHeld_) return;
    seatsHeld_ = held;
    if (pkg::horse::HorseRider* rider = Character ? Character->getComponent<pkg::horse::HorseRider>() : nullptr) {
        rider->setHeld(held);
    }
    if (held) {
        if (EnterButton && EnterButton->activeSelf()) {
            enterOfferHeld_ = true;
            EnterButton->setActive(false);
        }
    } else if (enterOfferHeld_) {
        enterOfferHeld_ = false;
        ActiveCarInButton();  // with its own rules: the mission, the first-time hint
    }
}

// Called by the call answer.
void GameManager::SplitScreenDeactiveMission1() { invoke(&GameManager::SplitPanelDeactivate, kSplitScreenShown); }

void GameManager::SplitPanelDeactivate() {
    setActive(SplitScreen, false);  // stops the dialogue and gives the character back
    CharRigidBodyUnfreeze();
    CarSitTutorail();
    setActive(MissionTimerParent, true);
    setActive(PasueButton, true);
    setCharacterCanvasEnabled(true);
    if (Character) {
        if (auto* body = Character->getComponent<engine::RigidBody>()) body->constraints = kOnFootConstraints;
    }
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->sfxAudioSource) {
        sound->sfxAudioSource->setVolume(AudioSourceValueBeforeSound);
    }
}

void GameManager::CarSitTutorail() {
    if (!storyMode()) return;
    if (PrefManager::MissionIndex <= 2) {
        setActive(Indicator, true);
        if (MissionsVarRef) setActive(MissionsVarRef->CarPartcile, true);
        notifyIndicator();
    }
    setActive(objectivePanel, true);
    setActive(ObjTextParent, true);
    if (ObjText && MissionsVarRef) ObjText->text = upperCased(MissionsVarRef->ObjectiveAtStart);
    DeactiveObjectiveTextInvoke();
}

void GameManager::ObjectiveButton() {
    if (ObjTextParent) ObjTextParent->setActive(!ObjTextParent->activeSelf());
}

// --- The race press and the steering hints ----------------------------------------------------

// The glows go with the texts of the same index; a glow list shorter than the text list is
// content's slip, and the texts past it come without a glow.
void GameManager::setRaceHints(bool shown) {
    // Each text goes with its glow: the two lists are walked together, to the shorter.
    const std::size_t pairs = std::min(RaceGasTexts.size(), RaceGasGlow.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        setActive(RaceGasTexts[i], shown);
        setActive(RaceGasGlow[i], shown);
    }
}

void GameManager::RaceBtnPressed() {
    if (!storyMode()) return;
    IsRacePressed = true;
    if (Prefs::getInt("HookParticle", 0) == 0) setCarConstraints(0);  // the winch hook has not been placed yet
    if (Prefs::getInt("DriveType", 0) == 1) {  // the drive-mode button was pressed since the last race press
        setCarConstraints(0);
        Prefs::setInt("DriveType", 2);
    }
    setRaceHints(false);
    setActive(RaceTutForWinch, false);
    if (IsRacePressedNew && BreakBtnJeep) {
        // The four-wheel lesson held the brake back until this race press.
        if (auto* brake = BreakBtnJeep->getComponent<engine::Button>()) brake->interactable = true;
    }
    if (RockPull && RockPull->IsStoneonPoint) setCarConstraints(0);  // the friend is aboard: drive on
    invoke(&GameManager::ActiveLeftRightButton, kSteeringHintDelay);
}

void GameManager::ActiveLeftRightButton() {
    IsRacePressed = false;
    if (Prefs::getInt("LeftRightTut", 0) != 0) return;
    Prefs::setInt("LeftRightTut", 1);
    Prefs::setInt("ActiveRaceAndGas", 1);
    if (carLeftRightOnce) return;
    const auto type = vehicleCanvas ? vehicleCanvas->steeringType : pkg::vehicle::SteeringType::Tilt;
    switch (type) {
        case pkg::vehicle::SteeringType::SteeringWheel:
            for (const Object* o : {&steeringJeep, &SteeringTut, &SteeringGlow}) setActive(*o, true);
            break;
        case pkg::vehicle::SteeringType::Buttons:
            for (const Object* o : {&LeftBtnJeep, &RightBtnJeep, &LeftRightJeepText, &LeftJeepGlow, &RightJeepGlow}) {
                setActive(*o, true);
            }
            break;
        default:
            break;  // tilt has no control to point at
    }
    carLeftRightOnce = true;
    // Stored for tilt too: the lesson is over, and a player who switches to the wheel later
    // must find it shown.
    Prefs::setInt("TutorialCar", 1);
}

void GameManager::DeactiveLeftRightTutText() {
    for (const Object* o : {&LeftRightJeepText, &LeftJeepGlow, &RightJeepGlow, &SteeringTut, &SteeringGlow}) {
        setActive(*o, false);
    }
}

void GameManager::DeactiveDriveText() {
    setActive(FourWheelsText, false);
    setActive(FourWheelsGlow, false);
}

// --- The horse-mount hint, each physics step ---------------------------------------------------

void GameManager::CheckTriggerAndActiveMountTut() {
    if (PrefManager::MissionIndex != 2 || !isInHorseHouseTrigger) return;
    if (Prefs::getInt("HorseTriggerFirst", 0) != 0 || Prefs::getInt("HorseMountTut", 0) != 1) return;
    const engine::Image* image = HorseMount ? HorseMount->getComponent<engine::Image>() : nullptr;
    const bool mountOffered = image && image->enabled();
    setActive(MountTut, mountOffered);
    setActive(MountGlow, mountOffered);
}
