#pragma once
// On every car template: the car's purchase data (bought-flag key, price, display name) and the
// four upgrade tracks (power, torque, steering, nitrous) with their shown values, maxima, steps,
// level prices and current levels.

#include "engine/core/behaviour.h"

#include <string>
#include <vector>

class UnlockManager : public engine::Behaviour {
public:
    std::string PrefValue;    // key of the bought flag (int, above 0 = bought)
    bool IsUnlocked = false;  // free, or found bought (in memory only)
    int price = 0;            // coins
    // Shown values of the four tracks (numbers, despite the names).
    float PowerText = 0.0f;     // engine power
    float TorqueText = 0.0f;    // rev limit
    float SteeringText = 0.0f;  // maximum steering angle
    float NosPowerText = 0.0f;  // nitrous power coefficient
    // Full bar, and the limit of the "+" step.
    float maxPower = 0.0f, maxTorque = 0.0f, maxSteeringValue = 0.0f, maxNosPower = 0.0f;
    float powerIncrementValue = 0.0f, torqueValueIncrement = 0.0f, steeringValueIncrement = 0.0f,
          nosPowerIncrement = 0.0f;
    std::vector<int> powerPrices, torquePrices, steeringPrices, nosPrices;  // coins per level
    // Current level of each track; -1: no step bought.
    int PowerIndex = -1, TorqueIndex = -1, SteeringIndex = -1, NosIndex = -1;
    std::string carNames;  // display name, shown as stored

    // Free, or its stored flag is above 0 (a damaged or negative flag is not bought). No effects.
    bool CheckIsUnlock() const;
    // The bought state, shown on the garage buttons when the menu is loaded.
    void Unlocked();
    // The locked state with the price, shown when the menu is loaded.
    void Lock();
    // Pays and equips; a car already bought is equipped without paying.
    void BuyCar();
    // Stores the balance `Money` less the price together with the bought flag.
    void DetectMoney(int Money);

    // Switched on: shows this car's purchase state.
    void onEnable() override;
};
