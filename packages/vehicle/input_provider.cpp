/*
 * Keeps the runtime's list of input providers and merges their readings into one set of controls.
 * Providers join the list in onEnable() and leave it in onDisable(). For the active vehicle,
 * collect() reads the enabled ones and overwrites the handler's throttle, brake and steering.
 */
#include "packages/vehicle/input_provider.h"

#include "packages/vehicle/vehicle_input_handler.h"
#include "packages/vehicle/vehicle_registry.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

namespace {
// A NaN or infinite reading counts as 0; otherwise one NaN would spoil the steering sum for all
// providers.
float sane(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

std::vector<InputProvider*> InputProvider::active() {
    auto& list = VehicleRegistry::current().providers;
    std::erase_if(list, [](const engine::Ref<InputProvider>& p) { return !p; });
    std::vector<InputProvider*> out;
    for (const auto& p : list) {
        if (p->isActiveAndEnabled()) out.push_back(p.get());
    }
    return out;
}

void InputProvider::onEnable() {
    auto& list = VehicleRegistry::current().providers;
    // A provider listed twice would have its steering added twice.
    if (std::find(list.begin(), list.end(), engine::Ref<InputProvider>(this)) == list.end()) list.emplace_back(this);
}

void InputProvider::onDisable() {
    auto& list = VehicleRegistry::current().providers;
    std::erase_if(list, [this](const engine::Ref<InputProvider>& p) { return !p || p.get() == this; });
}

void VehicleInputHandler::collect(bool isActiveVehicle) {
    if (!takeInputFromProviders || !isActiveVehicle) return;
    const auto providers = InputProvider::active();
    // With no provider active, the handler keeps the values it already has rather than dropping to
    // zero.
    if (providers.empty()) return;
    float gas = 0.0f, brakes = 0.0f, steer = 0.0f;
    for (const InputProvider* p : providers) {
        gas = std::max(gas, sane(p->throttleInput(), 0.0f, 1.0f));
        brakes = std::max(brakes, sane(p->brakeInput(), 0.0f, 1.0f));
        steer += sane(p->steerInput(), -1.0f, 1.0f);
    }
    throttle = gas;
    brake = brakes;
    // Clamped after summing, so full left and full right cancel out, and 0.8 + 0.7 gives 1.
    steering = std::clamp(steer, -1.0f, 1.0f);
}

}  // namespace pkg::vehicle
