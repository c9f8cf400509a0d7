#include "game/hub/vehicle_tuning.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <cmath>
#include <limits>

namespace tuning {

using pkg::vehicle::VehicleController;
using pkg::vehicle::WheelController;

namespace {

// Active wheels below the vehicle's object, in the order found: there is no per-axle rule.
template <class F>
void forEachActiveWheel(VehicleController& vehicle, F&& apply) {
    // The false argument leaves out wheels on inactive objects, so a wheel activated later keeps
    // its old values until the tuning is applied again.
    for (WheelController* wheel : vehicle.gameObject().getComponentsInChildren<WheelController>(false)) apply(*wheel);
}

float stored(const VehicleController& vehicle, const char* suffix, float defaultValue) {
    // The key is the object's name plus the suffix: a car named "Jeep" reads "JeepCamber".
    // Renaming the object therefore cuts it off from its stored tuning.
    const std::string key = carName(vehicle) + suffix;
    const float value = Prefs::getFloat(key, defaultValue);
    // Infinities are rejected along with NaN, so what is returned is finite as long as the default
    // is.
    if (std::isfinite(value)) return value;
    Debug::LogWarning("stored tuning '" + key + "' is not a number; using " + std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace

std::string carName(const VehicleController& vehicle) { return vehicle.gameObject().name; }

// Reads the same key as LoadPower but leaves the vehicle unchanged, and lets the caller choose the
// fallback.
float storedPower(const VehicleController& vehicle, float defaultPower) { return stored(vehicle, "powerValue", defaultPower); }

// Rear wheels get the angle too, as long as they are active.
void SetFrontCambers(VehicleController& vehicle, float camberAngle) {
    forEachActiveWheel(vehicle, [&](WheelController& w) { w.camber = camberAngle; });
}

// For example, 0.005 or -1 becomes 0.05, while 0.02 and 0.3 pass unchanged.
void SetFrontSuspensionsDistances(VehicleController& vehicle, float distance) {
    // Widened to double before the comparison, so a stored float 0.01 counts as not above 0.01;
    // written as "not above" so that NaN and -inf take the floor too. An endless spring is above
    // it and kept: the wheel gives a length it cannot use no travel.
    const float length = !(static_cast<double>(distance) > 0.01) ? 0.05f : distance;
    forEachActiveWheel(vehicle, [&](WheelController& w) { w.maxSpringLength = length; });
}

void ChangeCarPower(VehicleController& vehicle, float power) { vehicle.engine.maxPower = power; }

void ChangeCarTorque(VehicleController& vehicle, float revLimiter) { vehicle.engine.revLimiter = revLimiter; }

void ChangeCarSteeringValue(VehicleController& vehicle, float steeringValue) {
    vehicle.steering.maxSteerAngle = steeringValue;
}

void ChangeCarNosPower(VehicleController& vehicle, float nosPower) {
    if (auto* nitrous = vehicle.gameObject().getComponent<pkg::vehicle::NitrousModule>()) {
        nitrous->powerCoefficient = nosPower;
    } else {
        Debug::LogWarning("car '" + carName(vehicle) + "' has no nitrous module; its nitrous tuning is skipped");
    }
}

void LoadCamber(VehicleController& vehicle) { SetFrontCambers(vehicle, stored(vehicle, "Camber", 0.0f)); }

void LoadSpring(VehicleController& vehicle) {
    const std::string key = carName(vehicle) + "SuspensionsDistance";
    // The store keeps a NaN as NULL and reads it back as the default: asked by name, it takes
    // the rule's floor after a restart as it did in the run that wrote it.
    const float length = Prefs::holdsNaN(key) ? std::numeric_limits<float>::quiet_NaN()
                                              : Prefs::getFloat(key, kDefaultSpringLength);
    if (std::isnan(length) || length == -std::numeric_limits<float>::infinity()) {
        Debug::LogWarning("stored tuning '" + key + "' is not a length; the shortest spring is used");
    } else if (std::isinf(length)) {
        Debug::LogWarning("stored tuning '" + key + "' is endless; the wheels keep no spring travel");
    }
    SetFrontSuspensionsDistances(vehicle, length);
}

void LoadTorque(VehicleController& vehicle) {
    ChangeCarTorque(vehicle, stored(vehicle, "torqueValue", vehicle.engine.revLimiter));
}

void LoadNosPower(VehicleController& vehicle) {
    // The module is fetched here rather than through ChangeCarNosPower because its current
    // coefficient serves as the fallback.
    auto* nitrous = vehicle.gameObject().getComponent<pkg::vehicle::NitrousModule>();
    if (!nitrous) {
        Debug::LogWarning("car '" + carName(vehicle) + "' has no nitrous module; its nitrous tuning is skipped");
        return;
    }
    nitrous->powerCoefficient = stored(vehicle, "nosValue", nitrous->powerCoefficient);
}

void LoadPower(VehicleController& vehicle) {
    ChangeCarPower(vehicle, stored(vehicle, "powerValue", vehicle.engine.maxPower));
}

void LoadSteering(VehicleController& vehicle) {
    // The fallback is the live angle, so if a scene has set it to 0 and nothing is stored, it
    // stays 0.
    vehicle.steering.maxSteerAngle = stored(vehicle, "steeringValue", vehicle.steering.maxSteerAngle);
}

}  // namespace tuning
