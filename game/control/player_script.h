#pragma once
// On the root of every car template: the car's camera rig and attach points, the enter-button
// hooks of the car's reach trigger, and the car odometer ("JeepCoveredDistance").

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class RigidBody;
}
namespace pkg::vcam {
class VirtualCamera;
class FreeLookCamera;
}  // namespace pkg::vcam

class Player_Script : public engine::Behaviour {
public:
    // The camera rig: its camera changer lists the follow camera (0), the free-look camera (1)
    // and the interior cameras (2 on).
    engine::Ref<engine::GameObject> _cameraPlayer;
    engine::Ref<pkg::vcam::VirtualCamera> Mycamera;     // follow view; carries the audio listener
    engine::Ref<pkg::vcam::FreeLookCamera> FreeLookCar;  // orbital view
    float DistanceCoveredByJeep = 0.0f;                  // km, lifetime, all cars

private:
    engine::Ref<engine::RigidBody> rb;

public:
    engine::Ref<engine::GameObject> TrailerPos;         // where a trolley waits to be hitched
    engine::Ref<engine::GameObject> jeepPos;            // where the friend's jeep waits to be hitched
    engine::Ref<engine::GameObject> PassenGerSitPoint;  // the friend's seat

    // The character came within reach: shows the enter button, except during a phone call.
    void ActiveCarInButton();
    // The character left the car's reach: hides the enter button.
    void DectiveCarInButton();

    void onEnable() override;
    void fixedUpdate() override;
};
