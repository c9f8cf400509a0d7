#pragma once
// Per-runtime lists of the vehicle package: enabled vehicles (in the order they were enabled),
// the vehicle chosen as active, and the switched-on input providers. Internal to the package.

#include "engine/core/object.h"

#include <vector>

namespace pkg::vehicle {

class InputProvider;
class VehicleController;

struct VehicleRegistry {
    std::vector<engine::Ref<VehicleController>> enabled;
    engine::Ref<VehicleController> chosen;
    std::vector<engine::Ref<InputProvider>> providers;

    static VehicleRegistry& current();
};

}  // namespace pkg::vehicle
