// The car's controls for the state the player is in, the enter and exit buttons under a result
// panel, and the car's holds: whatever freezes the car stops it too, so it stands where it was
// frozen once it is let go.
#include "game/hub/game_manager.h"

#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/scene_refs.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

namespace {

constexpr int kHeldBehindPanel = 10;  // position X and Z frozen

}  // namespace

bool GameManager::resultPanelShown() const {
    return shownInScene(MissionCompleted_Panel) || shownInScene(MissionFail_Panel);
}

void GameManager::setCarControls(bool shown) {
    const bool on = shown && !resultPanelShown();
    setActive(jeepInput, on);
    setActive(uiJeep, on);
}

void GameManager::showControlsForPlayer() {
    if (!EnterScript) {
        Debug::LogWarning("the hub has no getting-in component; the car's controls are shown whoever sits in the car");
        setCarControls(true);
        return;
    }
    const bool seated = EnterScript->driving;
    setCarControls(seated);
    // Getting in or out, the delayed step of that press brings its own buttons.
    if (!seated && !EnterScript->gettingIn() && !EnterScript->gettingOut()) offerEnterButton(enterOffered_);
}

void GameManager::offerEnterButton(bool offered) {
    enterOffered_ = offered;
    // A call or a cut-scene holding the seat gives the button back when it lets go.
    if (seatsHeld_) enterOfferHeld_ = enterOfferHeld_ || offered;
    setActive(EnterButton, offered && !resultPanelShown() && !seatsHeld_);
}

void GameManager::holdCarForResult() {
    setActive(ExitButton, false);
    setActive(EnterButton, false);  // enterOffered_ keeps what comes back with play
    // The panel's own buttons end or restart the mission; a leave under it would end the mission
    // and leave the panel up with nothing for its buttons to act on.
    setActive(LeaveMissionOpenWorld, false);
    // An objective still up is the ended mission's: the panel's buttons are the way on.
    setActive(OpenWorldObjectivePanel, false);
    setCarConstraints(kHeldBehindPanel);
}

void GameManager::setCarConstraints(int mask) {
    if (_selectedCarRigidbody) _selectedCarRigidbody->constraints = mask;
    if (mask != engine::RigidbodyConstraints::None) stopCar();
}

void GameManager::stopCar() {
    // A frozen axis drops its speed, but the free ones, the wheels' spin and a pedal held as the
    // canvas went would set the car rolling again the moment it is let go.
    if (engine::RigidBody* body = _selectedCarRigidbody.get(); body && !body->isKinematic) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    if (!vehicle) return;
    for (pkg::vehicle::WheelController* wheel : vehicle->wheels()) wheel->setAngularVelocity(0.0f);
    vehicle->input.throttle = 0.0f;
    vehicle->input.brake = 0.0f;
    vehicle->input.steering = 0.0f;
}
