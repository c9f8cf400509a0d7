#pragma once
// Lifetime distances in kilometres, stored as float preferences: "JeepCoveredDistance",
// "HorseCoveredDistance", "CharCoveredDistance". There is one running total per key in each
// runtime, and every component counting under that key adds into it. The total is held in double,
// so a total of thousands of kilometres still grows by a physics step of a few centimetres,
// which a float sum would round away.

#include <string_view>

namespace engine {
class RigidBody;
}

struct Odometer {
    static constexpr std::string_view JeepKey = "JeepCoveredDistance";
    static constexpr std::string_view HorseKey = "HorseCoveredDistance";
    static constexpr std::string_view CharKey = "CharCoveredDistance";

    // The running total under `key` (km). It is read from the store on first use, and again
    // whenever the store no longer holds the value this runtime last wrote there.
    static float load(std::string_view key);

    // Adds speed (m/s) x step (s) / 1000 to the total and stores it at once; returns the total.
    // A distance that is not finite (a NaN or infinite speed) is skipped.
    static float add(std::string_view key, float speed, float stepSeconds);

    // The same for `body`'s speed over one physics step; without a body nothing is added.
    static float addStep(std::string_view key, const engine::RigidBody* body, float stepSeconds);
};
