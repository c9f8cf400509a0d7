#pragma once
// The driver's input to one vehicle: throttle, brake and steering as the driver gives them
// (before the gearbox swaps the pedals in reverse). With takeInputFromProviders on, the active
// vehicle overwrites them each physics step from the input providers, when there are any;
// switched off (or with no providers) they hold what code last wrote.

namespace pkg::vehicle {

class VehicleInputHandler {
public:
    bool takeInputFromProviders = true;
    float throttle = 0.0f;  ///< 0..1
    float brake = 0.0f;     ///< 0..1
    float steering = 0.0f;  ///< -1 full left .. 1 full right

    // Called by the vehicle each physics step.
    void collect(bool isActiveVehicle);
};

}  // namespace pkg::vehicle
