#include "content/car_lineup.h"

#include "game/menu/unlock_manager.h"

namespace content {

namespace {

const std::vector<int> kLevelPrices = {500, 800, 1200, 1600, 2000, 2500, 3000, 3600};
const std::vector<int> kHeavyLevelPrices = {900, 1400, 2000, 2700, 3500, 4400, 5400, 6500};

}  // namespace

const std::vector<LineupEntry>& carLineup() {
    // Car 0 is free: with nothing stored it is the equipped car. The first-run grant buys the
    // second car, its first engine level and a cosmetic for each car; the third takes saving up.
    static const std::vector<LineupEntry> lineup = {
        {"JeepBought", 0, "RANGER",
         {200.0f, 15.0f, kLevelPrices}, {7500.0f, 250.0f, kLevelPrices}, {45.0f, 1.5f, kLevelPrices}, {2.5f, 0.25f, kLevelPrices}},
        {"PickupBought", 800, "HAULER",
         {260.0f, 20.0f, kLevelPrices}, {7000.0f, 250.0f, kLevelPrices}, {42.0f, 2.0f, kLevelPrices}, {2.6f, 0.25f, kLevelPrices}},
        {"TruckBought", 8000, "MAMMOTH",
         {400.0f, 30.0f, kHeavyLevelPrices}, {6000.0f, 250.0f, kHeavyLevelPrices}, {36.0f, 2.0f, kHeavyLevelPrices},
         {2.7f, 0.25f, kHeavyLevelPrices}},
    };
    return lineup;
}

void fillPurchaseData(UnlockManager& unlock, std::size_t carIndex) {
    const auto& lineup = carLineup();
    if (carIndex >= lineup.size()) return;  // a car without garage data stays locked at price 0
    const LineupEntry& e = lineup[carIndex];
    unlock.PrefValue = e.boughtKey;
    unlock.IsUnlocked = e.price == 0;
    unlock.price = e.price;
    unlock.carNames = e.displayName;
    unlock.maxPower = e.power.maximum;
    unlock.maxTorque = e.torque.maximum;
    unlock.maxSteeringValue = e.steering.maximum;
    unlock.maxNosPower = e.nos.maximum;
    unlock.powerIncrementValue = e.power.step;
    unlock.torqueValueIncrement = e.torque.step;
    unlock.steeringValueIncrement = e.steering.step;
    unlock.nosPowerIncrement = e.nos.step;
    unlock.powerPrices = e.power.prices;
    unlock.torquePrices = e.torque.prices;
    unlock.steeringPrices = e.steering.prices;
    unlock.nosPrices = e.nos.prices;
}

}  // namespace content
