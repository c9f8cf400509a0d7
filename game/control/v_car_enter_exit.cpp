#include "game/control/v_car_enter_exit.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "game/control/odometer.h"

void VCarEnterExit::EnterCar() {}

void VCarEnterExit::ExitVehicle() {}

void VCarEnterExit::onEnable() {
    rb = getComponent<engine::RigidBody>();
    if (!rb) Debug::LogWarning("character '" + gameObject().name + "' has no physics body; its distance is not counted");
    DistanceCoveredByChar = Odometer::load(Odometer::CharKey);
}

void VCarEnterExit::fixedUpdate() { DistanceChar(); }

void VCarEnterExit::DistanceChar() {
    DistanceCoveredByChar = Odometer::addStep(Odometer::CharKey, rb.get(), Time::fixedDeltaTime());
}
