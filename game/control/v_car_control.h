#pragma once
// On every drivable car template: the door animation, the hand targets on the steering wheel
// and the seat and door poses the character uses to get in and out. All editor data.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
}

// The car's seat and door poses.
struct vPlayerPositionSystem {
    engine::Ref<engine::GameObject> Seat;      // the driving pose; the character is attached here while seated
    engine::Ref<engine::GameObject> sitPoint;  // the door pose where getting in and out plays
};

class VCarControl : public engine::Behaviour {
public:
    vPlayerPositionSystem PlayerPositionSystem;
    bool isPlayerDriving = false;  // not used
    engine::Ref<engine::GameObject> IkTargetLeft;   // left hand on the steering wheel
    engine::Ref<engine::GameObject> IkTargetRight;  // right hand
    // Bools "OpenDoor", "CloseDoor" and "OpenDoorForWood".
    engine::Ref<engine::Animator> DoorAnimator;
};
