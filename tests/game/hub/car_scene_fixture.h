/*
 * Builds the scene in a fixed order and gives tests short ways to advance and read it. SetUp makes
 * the hub, the car and the character, joins them in wireHub, and steps one frame before a real
 * mode is chosen. Tests then call the hub's enter and exit methods, or seat() for the whole way
 * in, advance time in frames of kFrame, and compare positions, cameras and active flags. The hub's
 * fields are the meeting point: the enter and exit code reaches the car, the character and the
 * canvases through them.
 */
#pragma once
// A gameplay scene wired by hand for getting in and out: a hub that builds nothing (its fields
// are filled here as the build and the reference holders would), a car with its camera rig,
// seat, door pose, hand targets and door animation, and a character with its controller, arm
// rig and on-foot parts. Gravity is off, so what is placed stays put.

#include "engine/anim/animator.h"
#include "engine/anim/rig.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_listener.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "game/control/player_script.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/core/mode_selection.h"
#include "game/core/pref_manager.h"
#include "game/hub/game_manager.h"
#include "game/story/h_mission_manger.h"
#include "packages/character/head_tracking.h"
#include "packages/character/melee_input.h"
#include "packages/character/third_person_controller.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/indicator/target_marker.h"
#include "packages/vcam/virtual_camera.h"
#include "packages/vehicle/camera_changer.h"
#include "packages/vehicle/vehicle_controller.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cartest {

using engine::GameObject;
using Modes = ModeSelection::GameModes;

// Exact in binary, so 4 s and 4.5 s are whole frames: 256 and 288.
inline constexpr float kFrame = 1.0f / 64.0f;

// Away from the origin, so that local and world positions cannot be confused unnoticed: with the
// car unturned, the seat is at (9.6, 1.2, 5.2) in the world and the door pose at (8.4, 0, 5.2).
inline const glm::vec3 kCarAt{10.0f, 0.0f, 5.0f};
inline const glm::vec3 kSeatLocal{-0.4f, 1.2f, 0.2f};
inline const glm::vec3 kDoorLocal{-1.6f, 0.0f, 0.2f};
inline const glm::vec3 kStartOffset{0.0f, 2.0f, -6.0f};  // the follow camera's offset as the car comes

// A null reference counts as off. Only the object's own flag is read, so an object under an
// inactive parent can still be on.
inline bool on(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

// The position is relative to the parent, so the child follows when the parent is moved.
inline GameObject& child(const std::string& name, GameObject& parent, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject& go = GameObject::create(name, &parent.transform());
    go.transform().setLocalPosition(local);
    return go;
}

// The plain pointers own nothing. They are null until SetUp fills them and are meant for use only
// while the runtime lives.
class CarSceneTest : public ::testing::Test {
public:  // rows of parameterised tests reach into the scene
    engine::Runtime runtime;
    GameManager* hub = nullptr;
    GameObject* car = nullptr;
    GameObject* character = nullptr;
    VCarEnterExit* enterExit = nullptr;
    VCarControl* carControl = nullptr;
    pkg::vehicle::CameraChanger* rig = nullptr;
    pkg::vcam::VirtualCamera* follow = nullptr;
    pkg::character::ThirdPersonController* controller = nullptr;
    engine::RigidBody* characterBody = nullptr;
    engine::RigidBody* carBody = nullptr;

    // The order matters: wireHub dereferences what the three make methods set. The first step
    // comes before the mode is set to open world, so every start runs under the mode that builds
    // nothing, while the test itself runs under a real one.
    void SetUp() override {
        resetHandOverValues();
        runtime.physics().setGravity(glm::vec3(0.0f));
        makeHub();
        makeCar();
        makeCharacter();
        wireHub();
        step();  // every start has run
        ModeSelection::Modes = Modes::OpenWorldMode;
    }
    // The values are reset at both ends, so neither what an earlier test left nor what this one
    // sets carries over.
    void TearDown() override { resetHandOverValues(); }

    void step() { runtime.step(kFrame); }
    void stepFor(float seconds) { runtime.stepFor(seconds, kFrame); }

    // Entered and seated, the delayed step done.
    void seat() {
        hub->EnterInCar();
        stepFor(4.5f);
        // A failed ASSERT returns from seat() only, not from the calling test.
        ASSERT_TRUE(enterExit->driving);
        stepFor(0.05f);  // a few physics steps seated
    }

    // Joins the names of all cameras switched on, so two at once give
    // "FollowCamera+InteriorCamera" and do not pass for one. The rig's own state is not
    // considered: a camera is named even while the whole rig is inactive.
    std::string shownCamera() const {
        std::string shown;
        for (const auto& camera : rig->cameras) {
            if (camera && camera->activeSelf()) shown += (shown.empty() ? "" : "+") + camera->name;
        }
        return shown.empty() ? "none" : shown;
    }
    glm::vec3 offset() const { return follow->orbital.followOffset; }
    // Read from the door pose at each call, so the result stays right after the car has moved.
    glm::vec3 doorPosition() const { return carControl->PlayerPositionSystem.sitPoint->transform().position(); }
    glm::vec3 seatPosition() const { return carControl->PlayerPositionSystem.Seat->transform().position(); }
    glm::vec3 characterPosition() const { return character->transform().position(); }

private:
    void makeHub() {
        // No mode builds anything: this hub is wired by hand below.
        ModeSelection::Modes = static_cast<Modes>(-1);
        hub = &GameObject::create("GameManager").addComponent<GameManager>();
    }

    // Makes the car with what getting in needs: a body, the camera rig, the seat and door poses,
    // the hand targets and the door animator. The poses are children of the car and travel with
    // it.
    void makeCar() {
        car = &GameObject::create("Jeep(Clone)");
        car->transform().setPosition(kCarAt);
        car->addComponent<engine::BoxCollider>().size = {1.8f, 1.3f, 4.0f};
        carBody = &car->addComponent<engine::RigidBody>();
        carBody->useGravity = false;
        carBody->mass = 1500.0f;
        car->addComponent<pkg::vehicle::VehicleController>();

        GameObject& cameraRig = child("CameraRig", *car);
        GameObject& followCam = child("FollowCamera", cameraRig, {0, 3, -8});
        follow = &followCam.addComponent<pkg::vcam::VirtualCamera>();
        follow->orbital.followOffset = kStartOffset;
        // The listener starts disabled, so one found enabled later was switched on by the code
        // under test.
        followCam.addComponent<engine::AudioListener>().setEnabled(false);
        GameObject& freeLook = child("FreeLookCamera", cameraRig, {0, 3, -8});
        GameObject& interior = child("InteriorCamera", cameraRig, {-0.35f, 1.6f, 0.2f});
        rig = &cameraRig.addComponent<pkg::vehicle::CameraChanger>();
        // The order gives the camera index: 0 is the follow camera, 1 the free look and 2 the
        // interior.
        rig->cameras = {followCam, freeLook, interior};
        auto& script = car->addComponent<Player_Script>();
        script._cameraPlayer = cameraRig;
        script.Mycamera = *follow;
        cameraRig.setActive(false);  // as the build leaves it

        carControl = &car->addComponent<VCarControl>();
        carControl->PlayerPositionSystem.Seat = child("Seat", *car, kSeatLocal);
        carControl->PlayerPositionSystem.sitPoint = child("DoorPoint", *car, kDoorLocal);
        // The hand targets lie 0.15 m to either side of the seat's x of -0.4 and 0.4 m ahead of
        // it, so left and right can be told apart.
        carControl->IkTargetLeft = child("WheelHandLeft", *car, {-0.55f, 1.6f, 0.6f});
        carControl->IkTargetRight = child("WheelHandRight", *car, {-0.25f, 1.6f, 0.6f});
        auto doors = std::make_shared<engine::AnimatorController>();
        // Only the parameters are declared, with no layers, so the door animator can take these
        // names but has no motion to play.
        doors->parameters = {{"OpenDoor"}, {"CloseDoor"}, {"OpenDoorForWood"}};
        carControl->DoorAnimator = car->addComponent<engine::Animator>(doors);
    }

    void makeCharacter() {
        character = &GameObject::create("Character(Clone)");
        character->tag = "Player";
        // Starts at (6, 0, 5), which is 2.4 m short of the door pose along x, so a move to the
        // door or the seat is plain to see.
        character->transform().setPosition(kCarAt + glm::vec3(-4.0f, 0.0f, 0.0f));
        characterBody = &character->addComponent<engine::RigidBody>();
        characterBody->constraints = engine::RigidbodyConstraints::FreezeRotation;
        character->addComponent<engine::CapsuleCollider>();
        auto anim = std::make_shared<engine::AnimatorController>();
        anim->parameters = {{"GetInCar"}};
        anim->layers = {{"Base Layer", 1.0f, true}, {"EnterExitVehicle", 0.0f, true}};
        character->addComponent<engine::Animator>(anim);
        controller = &character->addComponent<pkg::character::ThirdPersonController>();
        character->addComponent<pkg::character::MeleeInput>();
        character->addComponent<pkg::character::HeadTracking>();

        // Two arms of three bones each, driven by one rig that is off while on foot.
        GameObject& rigRoot = child("Rig", *character);
        rigRoot.addComponent<engine::Rig>();
        // Builds one arm as a chain of shoulder, elbow and hand, at heights 1.4, 1.1 and 0.8 on
        // the character, and ties it to a constraint that sits under the rig root, apart from the
        // bones. The caller keeps the returned reference as that hand's constraint.
        auto arm = [&](const char* side, float x) {
            GameObject& shoulder = child(std::string(side) + "Shoulder", *character, {x, 1.4f, 0.0f});
            GameObject& elbow = child(std::string(side) + "Elbow", shoulder, {0.0f, -0.3f, 0.0f});
            GameObject& hand = child(std::string(side) + "Hand", elbow, {0.0f, -0.3f, 0.0f});
            auto& ik = child(std::string(side) + "ArmIK", rigRoot).addComponent<engine::TwoBoneIKConstraint>();
            ik.setRoot(&shoulder.transform());
            ik.setMid(&elbow.transform());
            ik.setTip(&hand.transform());
            return engine::Ref<engine::TwoBoneIKConstraint>(ik);
        };
        enterExit = &character->addComponent<VCarEnterExit>();
        enterExit->LeftHand = arm("Left", -0.2f);
        enterExit->RightHand = arm("Right", 0.2f);
        auto& builder = character->addComponent<engine::RigBuilder>();
        builder.setEnabled(false);
        enterExit->Rig = builder;
        enterExit->_charCtrl = *controller;
    }

    // Fills the hub's fields with the state on foot: the enter button on, the exit button and the
    // vehicle canvases off. Getting in has to turn these round, and getting out has to turn them
    // back.
    void wireHub() {
        auto object = [](const char* name, bool active) {
            GameObject& go = GameObject::create(name);
            go.setActive(active);
            return engine::Ref<GameObject>(go);
        };
        hub->_selectedCar = *car;
        hub->vehicle = car->getComponent<pkg::vehicle::VehicleController>();
        hub->_selectedCarRigidbody = *carBody;
        carBody->constraints = 10;  // the build holds the car until the player drives
        hub->Character = *controller;
        hub->EnterScript = *enterExit;
        // The character is given its car outright, so a test can call EnterInCar without first
        // walking it into reach.
        enterExit->currCar = *car;
        enterExit->currentVCarContol = *carControl;

        hub->ThirdPersonCamera = object("ThirdPersonCamera", true);
        // These are bare objects with a name and an active flag, enough for tests that check only
        // whether they are shown.
        hub->ThirdPersonUi = {object("JoyStick", true), object("PunchButtonChar", true)};
        hub->shooterInventorey = object("shooterInventorey", true);
        hub->CharacUICanvas = GameObject::create("CharacterCanvas").addComponent<engine::Canvas>();
        hub->jeepInput = object("Car_InputCanvas(Clone)", false);
        hub->uiJeep = object("Car_UICanvas(Clone)", false);
        hub->EnterButton = object("EnterButton", true);
        hub->ExitButton = object("ExitButton", false);
        hub->EnterInCarText = object("EnterInCarText", true);
        hub->EnterInCarGlow = object("EnterInCarGlow", true);
        hub->ExitCarText = object("ExitCarText", true);
        hub->ExitCarGlow = object("ExitCarGlow", true);
        hub->Indicator = object("Indicator", true);
        // Only this indicator carries the component; IndicatorCar below is a bare object.
        hub->Indicator->addComponent<pkg::indicator::OffScreenIndicator>();
        hub->IndicatorCar = object("IndicatorCar", true);
        hub->StoneAreaShowCollider = object("StoneAreaShowCollider", false);
        hub->CallPanel = object("CallPanel", false);
        hub->RaceBtnJeep = object("RaceBtnJeep", false);
        hub->BreakBtnJeep = object("BreakBtnJeep", false);
    }
};

}  // namespace cartest
