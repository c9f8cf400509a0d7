#pragma once
// The garage's purchase data per car, by car index: the bought-flag key, price, display name and
// the four upgrade tracks (maximum, "+" step, price of each level).

#include <cstddef>
#include <vector>

class UnlockManager;

namespace content {

struct UpgradeTrack {
    float maximum;            // full bar, and where "+" stops
    float step;               // added by one "+"
    std::vector<int> prices;  // coins per level; one entry for every step "+" can take
};

struct LineupEntry {
    const char* boughtKey;  // one distinct key per car
    int price;              // coins; 0 is free
    const char* displayName;
    UpgradeTrack power, torque, steering, nos;  // kW, rpm, degrees, nitrous coefficient
};

const std::vector<LineupEntry>& carLineup();

// Fills the purchase and upgrade data of car `carIndex`; the shown values are the car's own.
void fillPurchaseData(UnlockManager& unlock, std::size_t carIndex);

}  // namespace content
