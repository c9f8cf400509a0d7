// The hub's side of the vehicle tuning: each operation acts on the hub's car.
#include "game/hub/game_manager.h"
#include "game/hub/vehicle_tuning.h"
#include "packages/vehicle/vehicle_controller.h"

// The six loads touch separate settings, so their order does not matter. Each reads the preference
// store again and overwrites the live value when one is stored, so a temporary value such as the
// mud's 100 maxPower gives way to a stored power.
void GameManager::LoadValues() {
    LoadCamber();
    LoadSpring();
    LoadTorque();
    LoadNosPower();
    LoadPower();
    LoadSteering();
}

void GameManager::LoadCamber() {
    if (vehicle) tuning::LoadCamber(*vehicle);
}
void GameManager::LoadSpring() {
    if (vehicle) tuning::LoadSpring(*vehicle);
}
void GameManager::LoadTorque() {
    if (vehicle) tuning::LoadTorque(*vehicle);
}
void GameManager::LoadNosPower() {
    if (vehicle) tuning::LoadNosPower(*vehicle);
}
// With no power stored for this car, the fallback is the engine's current maxPower, so the call
// changes nothing.
void GameManager::LoadPower() {
    if (vehicle) tuning::LoadPower(*vehicle);
}
void GameManager::LoadSteering() {
    if (vehicle) tuning::LoadSteering(*vehicle);
}

// This setter and those below act on the car the caller passes, not on the hub's own vehicle. They
// apply the value at once and store nothing, so a later LoadValues on the same car can replace it.
void GameManager::SetFrontCambers(pkg::vehicle::VehicleController* v, float camberAngle) {
    if (engine::isLive(v)) tuning::SetFrontCambers(*v, camberAngle);
}
void GameManager::SetFrontSuspensionsDistances(pkg::vehicle::VehicleController* v, float distance) {
    if (engine::isLive(v)) tuning::SetFrontSuspensionsDistances(*v, distance);
}
void GameManager::ChangeCarPower(pkg::vehicle::VehicleController* v, float power) {
    if (engine::isLive(v)) tuning::ChangeCarPower(*v, power);
}
// The value ends up in the engine's revLimiter; maxPower is left alone.
void GameManager::ChangeCarTorque(pkg::vehicle::VehicleController* v, float torque) {
    if (engine::isLive(v)) tuning::ChangeCarTorque(*v, torque);
}
void GameManager::ChangeCarSteeringValue(pkg::vehicle::VehicleController* v, float steeringValue) {
    if (engine::isLive(v)) tuning::ChangeCarSteeringValue(*v, steeringValue);
}
void GameManager::ChangeCarNosPower(pkg::vehicle::VehicleController* v, float nosPower) {
    if (engine::isLive(v)) tuning::ChangeCarNosPower(*v, nosPower);
}
