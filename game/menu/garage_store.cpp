/*
 * Reads one car's stored tuning figures and upgrade levels, replacing with a warning what the
 * garage cannot use.
 */
#include "game/menu/garage_store.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <cmath>

float storedFloat(const std::string& key, float fallback) {
    const float v = Prefs::getFloat(key, fallback);
    if (std::isfinite(v)) return v;
    Debug::LogWarning("garage: stored '" + key + "' is not a number; using the car's own value");
    return fallback;
}

int storedLevel(const std::string& key, const std::vector<int>& prices) {
    const int stored = Prefs::getInt(key, -1);
    // With three prices `last` is 2, so a stored 7 reads as 2 and -5 as -1. An empty table makes
    // `last` -1, and every stored level then reads as -1.
    const int last = static_cast<int>(prices.size()) - 1;
    if (stored >= -1 && stored <= last) return stored;
    const int held = stored < -1 ? -1 : last;
    Debug::LogWarning("garage: stored level '" + key + "' = " + std::to_string(stored) + " is outside -1.." +
                      std::to_string(last) + "; using " + std::to_string(held));
    return held;
}
