/*
 * Looks the registry up on the current runtime at each call.
 */
#include "packages/vehicle/vehicle_registry.h"

#include "engine/core/runtime.h"

namespace pkg::vehicle {

VehicleRegistry& VehicleRegistry::current() { return engine::Runtime::current().extension<VehicleRegistry>(); }

}  // namespace pkg::vehicle
