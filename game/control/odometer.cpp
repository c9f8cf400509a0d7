/*
 * Keeps one double total per key beside its float copy in the preferences. load and add both go
 * through totalFor, which decides whether the held total or the stored value counts; addStep turns
 * a body's speed into a call to add.
 */
#include "game/control/odometer.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"

#include <glm/geometric.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

struct Total {
    double km = 0.0;
    std::uint32_t storedBits = 0;  // the float last read or written, bit for bit (NaN included)
};

// Per runtime, so each test and each run starts from the store.
struct OdometerTable {
    std::map<std::string, Total, std::less<>> totals;
};

// Comparing bits rather than values matters for NaN, which never equals itself: a stored NaN is
// reported once and then counted from 0, not reset on each call.
Total& totalFor(std::string_view key) {
    auto& totals = engine::Runtime::current().extension<OdometerTable>().totals;
    const float stored = Prefs::getFloat(key, 0.0f);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(stored);
    auto it = totals.find(key);
    if (it == totals.end()) {
        it = totals.emplace(std::string(key), Total{}).first;
    } else if (it->second.storedBits == bits) {
        return it->second;  // the store holds what we wrote: keep the finer double
    }
    Total& total = it->second;
    total.storedBits = bits;
    if (std::isfinite(stored)) {
        total.km = stored;
    } else {
        Debug::LogError("stored distance '" + std::string(key) + "' is not a number; counting it from 0");
        total.km = 0.0;
    }
    return total;
}

}  // namespace

float Odometer::load(std::string_view key) { return static_cast<float>(totalFor(key).km); }

float Odometer::add(std::string_view key, float speed, float stepSeconds) {
    Total& total = totalFor(key);
    // At 10 m/s a 0.02 s step gives 0.0002 km; near 5000 km neighbouring floats lie about 0.0005
    // apart, so a float sum would not move.
    const double km = static_cast<double>(speed) * static_cast<double>(stepSeconds) / 1000.0;
    if (!std::isfinite(km)) return static_cast<float>(total.km);
    total.km += km;
    const float stored = static_cast<float>(total.km);
    Prefs::setFloat(key, stored);
    // Must match the value just written, or the next totalFor would reload the rounded float and
    // lose the finer part.
    total.storedBits = std::bit_cast<std::uint32_t>(stored);
    return stored;
}

float Odometer::addStep(std::string_view key, const engine::RigidBody* body, float stepSeconds) {
    if (!body) return load(key);
    return add(key, glm::length(body->velocity()), stepSeconds);
}
