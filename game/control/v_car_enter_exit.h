#pragma once
// On the character: getting into the player's car and out of it, and the character odometer
// ("CharCoveredDistance"). The hub sets currCar and currentVCarContol when it creates the
// character.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/control/v_car_control.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class RigBuilder;
class RigidBody;
class TwoBoneIKConstraint;
}  // namespace engine
namespace pkg::character {
class ThirdPersonController;
}

class VCarEnterExit : public engine::Behaviour {
public:
    struct vTagSystem {  // not used
        std::string car_Tag = "carDoor";
        std::string Usercustom_Tag;
    };
    enum class VehicleType : std::int32_t { car = 0, Truck = 1, Jeep = 2 };  // not used

    engine::Ref<pkg::character::ThirdPersonController> _charCtrl;
    engine::Ref<VCarControl> currentVCarContol;  // the player's car's door, seat and hand targets
    vTagSystem CarTagSystem;

private:
    bool _getInCar = false;  // mirrored into the animation bool "GetInCar"

public:
    bool driving = false;  // seated in the car

private:
    int EnterExitLayer = 0;  // the animation layer "EnterExitVehicle"
    engine::Ref<engine::Animator> _animator;

public:
    engine::Ref<engine::GameObject> currCar;
    engine::Ref<engine::TwoBoneIKConstraint> LeftHand, RightHand;
    engine::Ref<engine::RigBuilder> Rig;  // on only while seated
    float DistanceCoveredByChar = 0.0f;   // km, lifetime

private:
    engine::Ref<engine::RigidBody> rb;

public:
    float handWeight = 1.0f, legWeight = 1.0f;

private:
    engine::Ref<engine::GameObject> rHand, lHand, rLeg, lLeg, lKnee, rKnee;
    bool allowIK = false, allowRh = false;

public:
    // Starts getting in: the door opens, the character is frozen at the door pose and seated
    // 4.5 s later. Ignored without a car or while seated.
    void EnterCar();
    // Starts getting out: the character leaves the seat and is freed at the door pose 4.5 s
    // later. Runs whether or not the character is seated; without a car it does nothing.
    void ExitVehicle();
    // The delayed call scheduled every physics step while driving: the race-and-brake hint.
    void ActiveRace();
    void SetCarIkTransform(engine::GameObject* rHand, engine::GameObject* lHand, engine::GameObject* rLeg,
                           engine::GameObject* lLeg, engine::GameObject* rKne, engine::GameObject* lKne, float handWeight,
                           float legWeight);

    // A get-in or get-out sequence is under way (the 4.5 s between a request and its end).
    bool gettingIn() const { return getIn_.running(); }
    bool gettingOut() const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onAnimatorIK(int layerIndex) override;

private:
    void SetVehicleAnimator();
    void ExitButtonFun();
    void DistanceChar();
    void HandleEnterVehicle();
    void HandleExitVehicle();
    engine::Sequence GetInCar();
    engine::Sequence GetOutCar();
    void setDoors(bool openDoor, bool closeDoor, bool openDoorForWood);
    void setOnFootParts(bool on);
    void placeAt(const engine::Ref<engine::GameObject>& pose);

    engine::SequenceHandle getIn_;
    std::vector<engine::SequenceHandle> getOuts_;  // a second exit request starts a second one
};
