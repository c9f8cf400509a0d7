#pragma once
// The one rule set that applies a car's stored tuning (camber, spring length, rev limit,
// nitrous, engine power, steering angle) to its vehicle simulation. The hub applies it to the
// player's car and the garage to the car it shows; every key is the car name followed by a suffix.

#include <string>

namespace pkg::vehicle {
class VehicleController;
}

namespace tuning {

inline constexpr float kDefaultSpringLength = 0.4214f;

// The car name keys begin with: the name of the object that carries the vehicle controller.
std::string carName(const pkg::vehicle::VehicleController& vehicle);

void SetFrontCambers(pkg::vehicle::VehicleController& vehicle, float camberAngle);
// A length of 0.01 or less, or NaN, becomes 0.05; larger ones are applied as stored.
void SetFrontSuspensionsDistances(pkg::vehicle::VehicleController& vehicle, float distance);
void ChangeCarPower(pkg::vehicle::VehicleController& vehicle, float power);
void ChangeCarTorque(pkg::vehicle::VehicleController& vehicle, float revLimiter);
void ChangeCarSteeringValue(pkg::vehicle::VehicleController& vehicle, float steeringValue);
// On the nitrous module of the vehicle controller's object; a car without one keeps running.
void ChangeCarNosPower(pkg::vehicle::VehicleController& vehicle, float nosPower);

// The engine power stored for this car (kW), or `defaultPower` when none or not a number: what a
// story step that weakened the engine gives back.
float storedPower(const pkg::vehicle::VehicleController& vehicle, float defaultPower);

// Reads one stored value (with the table's default) and applies it.
void LoadCamber(pkg::vehicle::VehicleController& vehicle);
void LoadSpring(pkg::vehicle::VehicleController& vehicle);
void LoadTorque(pkg::vehicle::VehicleController& vehicle);
void LoadNosPower(pkg::vehicle::VehicleController& vehicle);
void LoadPower(pkg::vehicle::VehicleController& vehicle);
void LoadSteering(pkg::vehicle::VehicleController& vehicle);

}  // namespace tuning
