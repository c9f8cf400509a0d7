#pragma once
// The garage's lineup owner: one created car per vehicle template, in template order, so a
// car's index in the lineup is its car index. It switches the lineup's cars on and off and
// applies and reads back the shown car's stored tuning.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <memory>
#include <vector>

struct PrefabsContanier;
class UnlockManager;
namespace pkg::vehicle {
class VehicleController;
class WheelController;
}  // namespace pkg::vehicle

class GrageManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> PlayerCars;  // expected empty in the scene data
    // The first live lineup owner; a later one leaves it registered.
    static inline engine::Ref<GrageManager> Instance;
    engine::Ref<engine::GameObject> _carPosition;  // the garage spot: position and rotation
    engine::Ref<engine::GameObject> _carParent;
    std::shared_ptr<const PrefabsContanier> _myContainer;

    // The current garage car's stored tuning onto its vehicle.
    void LoadValues();
    // The current garage car's stored tuning into its UnlockManager and the suspension sliders.
    void LoadPrefValues();
    void DisableSelectedCar();
    // Shows the equipped car and makes it the current garage car.
    void EnableSelectedCar();
    // The active wheels of the vehicle simulation's active vehicle: in the garage, the car on show.
    std::vector<pkg::vehicle::WheelController*> GetActiveVehicleWheels() const;

    // The lineup entry at `index`, or null with a log line when there is none.
    engine::GameObject* car(int index) const;
    // The lineup entry at UIManager::CurCarIndex.
    engine::GameObject* currentCar() const;
    // The stored "PlayerCarNumber" when it names a lineup car, else 0; the store is left as it is.
    int equippedIndex() const;
    int carCount() const { return static_cast<int>(PlayerCars.size()); }

    void awake() override;
    void start() override;
};
