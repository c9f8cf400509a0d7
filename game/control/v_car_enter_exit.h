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
    // Starts getting in: the door opens, the character walks to the door pose and is seated.
    void EnterCar();
    // Starts getting out: the character leaves the seat and stands at the door pose.
    void ExitVehicle();

    void onEnable() override;
    void fixedUpdate() override;

private:
    void DistanceChar();
};
