#pragma once
// The cosmetic data of every car template: its selectable parts, its materials, the price of
// each cosmetic category and the colour and texture lists all cars share.

#include "game/core/car_pref_data.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace content {

// The record a car starts with before it has a save file: the factory choices, each one owned.
CarPrefData factoryCarRecord();

// Adds the car's CarCustomRef with its parts (as children of `root`), materials and prices.
// `carIndex` is the car's place in the vehicle list of `carCount` cars: one factory colour each.
void addCarCosmetics(engine::GameObject& root, const char* carName, int carIndex, int carCount, glm::vec3 bodySize,
                     float floor);

}  // namespace content
