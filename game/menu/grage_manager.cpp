/*
 * Builds the garage's cars and keeps the shown one in step with its stored tuning. start() creates
 * the lineup, switches every car off, then shows the equipped one and loads its tuning, first onto
 * the vehicle and then into the upgrade and slider displays. UIManager::CurCarIndex is the shared
 * state: currentCar(), and through it both load methods, work on whichever car it names. So the
 * index has to be set before either of them is called.
 */
#include "game/menu/grage_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "game/control/player_script.h"
#include "game/core/pref_manager.h"
#include "game/core/prefabs_contanier.h"
#include "game/core/sound_manager.h"
#include "game/menu/car_custom_ref.h"
#include "game/menu/customizatoin.h"
#include "game/menu/garage_store.h"
#include "game/menu/ui_manager.h"
#include "game/menu/unlock_manager.h"
#include "packages/vehicle/nitrous_module.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <cmath>
#include <limits>
#include <string>

using pkg::vehicle::VehicleController;
using pkg::vehicle::WheelController;

void GrageManager::awake() {
    // A destroyed owner counts as absent; nothing clears the field.
    if (!Instance) Instance = this;
}

void GrageManager::start() {
    if (!_myContainer) {
        Debug::LogError("GrageManager: no asset container; the garage has no cars");
        return;
    }
    // Without a garage spot the cars are created at the origin with no rotation.
    const glm::vec3 at = _carPosition ? _carPosition->transform().position() : glm::vec3(0.0f);
    const glm::quat facing = _carPosition ? _carPosition->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Transform* parent = _carParent ? &_carParent->transform() : nullptr;
    // Cars are appended, so an entry already in PlayerCars would shift each index away from its
    // template's.
    for (const engine::Prefab& prefab : _myContainer->Vehicles) {
        PlayerCars.push_back(engine::Ref<engine::GameObject>(prefab.instantiate(at, facing, parent)));
    }
    SoundManager* sound = SoundManager::Instance();
    const bool hasEffects = sound && sound->sfxAudioSource;
    for (const auto& car : PlayerCars) {
        // The camera is switched off on its own, because the car object is activated again when it
        // is shown.
        if (auto* script = car->getComponent<Player_Script>(); script && script->_cameraPlayer) {
            script->_cameraPlayer->setActive(false);
        }
        // This copies the effects volume once. Later slider changes reach the cars through
        // MySettingScript::ChangeValueOfSoundThroughSlider().
        if (auto* vehicle = car->getComponent<VehicleController>(); vehicle && hasEffects) {
            vehicle->sound.setMasterVolume(sound->sfxAudioSource->volume());
        }
        // A showroom car stands still: the menu has no ground to hold it, and a car that moved
        // would add to the distance the player has driven.
        if (auto* body = car->getComponent<engine::RigidBody>()) body->isKinematic = true;
        // Every car starts hidden, so the one activated below is the only one on show.
        car->setActive(false);
    }
    UIManager* menu = UIManager::Instance.get();
    if (!menu || PlayerCars.empty()) {
        if (!menu) Debug::LogError("GrageManager: no menu controller; no car is shown");
        return;
    }
    // The order matters from here: the load methods find their car through CurCarIndex, and
    // LoadPrefValues() takes its wheels from the active vehicle, so the index and the activation
    // come first.
    menu->CurCarIndex = equippedIndex();
    PlayerCars[static_cast<std::size_t>(menu->CurCarIndex)]->setActive(true);
    menu->LoadFillImageValues();
    LoadValues();
    LoadPrefValues();
}

// An entry inside the range whose reference is empty is treated like an index outside it: a log
// line and null.
engine::GameObject* GrageManager::car(int index) const {
    if (index >= 0 && index < carCount() && PlayerCars[static_cast<std::size_t>(index)]) {
        return PlayerCars[static_cast<std::size_t>(index)].get();
    }
    Debug::LogWarning("GrageManager: no lineup car " + std::to_string(index) + " of " + std::to_string(carCount()));
    return nullptr;
}

engine::GameObject* GrageManager::currentCar() const {
    const UIManager* menu = UIManager::Instance.get();
    return menu ? car(menu->CurCarIndex) : nullptr;
}

// An empty lineup also gives 0, which is then no valid index. start() and EnableSelectedCar()
// therefore test for an empty lineup first.
int GrageManager::equippedIndex() const {
    const int stored = Prefs::getInt(PrefManager::PlayerCarNumber, 0);
    if (stored >= 0 && stored < carCount()) return stored;
    Debug::LogWarning("garage: stored car " + std::to_string(stored) + " is not in the lineup of " +
                      std::to_string(carCount()) + "; showing car 0");
    return 0;
}

void GrageManager::LoadValues() {
    engine::GameObject* shown = currentCar();
    CarCustomRef* custom = shown ? shown->getComponent<CarCustomRef>() : nullptr;
    // Only a car without a CarCustomRef is reported here; car() has already logged an index that
    // names no car.
    if (!custom) {
        if (shown) Debug::LogWarning("GrageManager: '" + shown->name + "' has no CarCustomRef; its tuning is not applied");
        return;
    }
    custom->LoadSpring();
    custom->LoadCamber();
    custom->LoadSteering();
    custom->LoadNosPower();
    custom->LoadPower();
    custom->LoadTorque();
}

// Each figure falls back to what the vehicle has now, so a car with nothing stored shows its own
// values. start() runs LoadValues() first, so those fallbacks are read after the tuning has been
// applied.
void GrageManager::LoadPrefValues() {
    engine::GameObject* shown = currentCar();
    if (!shown) return;
    auto* unlock = shown->getComponent<UnlockManager>();
    auto* vehicle = shown->getComponent<VehicleController>();
    if (!unlock || !vehicle) {
        Debug::LogWarning("GrageManager: '" + shown->name + "' lacks an UnlockManager or a vehicle; nothing to read");
        return;
    }
    // The car's name is the key prefix: a car named "A" keeps its power figure under "ApowerValue"
    // and its power level under "Apower". Two cars with the same name would share their tuning,
    // and a renamed car would lose sight of its own.
    const std::string& name = shown->name;
    const auto* nitrous = vehicle->nitrous();
    unlock->PowerText = storedFloat(name + "powerValue", vehicle->engine.maxPower);
    unlock->TorqueText = storedFloat(name + "torqueValue", vehicle->engine.revLimiter);
    unlock->SteeringText = storedFloat(name + "steeringValue", vehicle->steering.maxSteerAngle);
    // A vehicle without a nitrous module has no value of its own, so the fallback is 0.
    unlock->NosPowerText = storedFloat(name + "nosValue", nitrous ? nitrous->powerCoefficient : 0.0f);

    // Every wheel writes the same slider: with no key stored, the last wheel's value stays. Not
    // notified: reading the stored values back is no preview, the car already has them.
    Customizatoin* tuningPanel = Customizatoin::Instance.get();
    // These wheels belong to the active vehicle, not to `shown` by construction. The fallbacks
    // below are right only while the shown car is the active one.
    const auto wheels = GetActiveVehicleWheels();
    if (tuningPanel && tuningPanel->frontCamber) {
        for (const WheelController* wheel : wheels) {
            tuningPanel->frontCamber->setValueWithoutNotify(storedFloat(name + "Camber", wheel->camber));
        }
    }
    if (tuningPanel && tuningPanel->frontSuspensionDistances) {
        for (const WheelController* wheel : wheels) {
            tuningPanel->frontSuspensionDistances->setValueWithoutNotify(storedFloat(name + "SuspensionsDistance", wheel->maxSpringLength));
        }
    }
    if (!tuningPanel) Debug::LogWarning("GrageManager: no Customizatoin is live; the suspension sliders keep their values");

    // The price tables set the upper limit of each level, so they must be filled before this runs.
    unlock->PowerIndex = storedLevel(name + "power", unlock->powerPrices);
    unlock->TorqueIndex = storedLevel(name + "torque", unlock->torquePrices);
    unlock->SteeringIndex = storedLevel(name + "steering", unlock->steeringPrices);
    unlock->NosIndex = storedLevel(name + "nos", unlock->nosPrices);
}

void GrageManager::DisableSelectedCar() {
    for (const auto& c : PlayerCars) {
        if (c) c->setActive(false);
    }
}

// This switches no other car off; call DisableSelectedCar() first if a different one may be
// showing. The index comes from the store, so a car that was only being looked at is dropped in
// favour of the equipped one.
void GrageManager::EnableSelectedCar() {
    if (PlayerCars.empty()) return;  // before the lineup is built
    const int index = equippedIndex();
    if (engine::GameObject* equipped = car(index)) equipped->setActive(true);
    if (UIManager* menu = UIManager::Instance.get()) menu->CurCarIndex = index;
}

std::vector<WheelController*> GrageManager::GetActiveVehicleWheels() const { return VehicleController::activeVehicleWheels(); }
