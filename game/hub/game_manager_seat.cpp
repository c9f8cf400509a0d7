// The car's holds: whatever freezes the car stops it too, so it stands where it was frozen once it
// is let go.
#include "game/hub/game_manager.h"

#include "engine/physics/rigid_body.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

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
