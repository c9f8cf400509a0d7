/*
 * Turns the ground object under a wheel into an index in the settings' surface maps, and that into
 * grip. step() looks up the surface of each live wheel and copies friction and rolling resistance
 * only when the index changed. The index stored on the wheel thus doubles as the memory of the
 * previous step.
 */
#include "packages/vehicle/ground_detection.h"

#include "packages/vehicle/wheel_controller.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace pkg::vehicle {

void GroundDetection::setEnabled(bool on) {
    enabled_ = on;
    if (on) return;
    for (const auto& ref : wheels_) {
        if (WheelController* w = ref.get()) {
            // The reset to -1 also makes the first step after switching back on count as a change,
            // so a wheel on a surface with a preset takes its values again.
            w->surfaceMapIndex = -1;
            w->surfacePreset.reset();
        }
    }
}

int GroundDetection::surfaceMapIndexAt(const engine::GameObject& ground, const glm::vec3& point) const {
    if (!settings) return -1;
    if (const GroundSurface* marker = ground.getComponentInParent<GroundSurface>()) {
        const int index = marker->surfaceAt(point);
        // A marker index the settings do not hold falls through to the tag search instead of being
        // returned.
        if (settings->map(index)) return index;
    }
    const auto& maps = settings->surfaceMaps;
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        if (std::find(maps[i].tags.begin(), maps[i].tags.end(), ground.tag) != maps[i].tags.end()) return i;
    }
    return settings->map(settings->fallbackSurfaceMap) ? settings->fallbackSurfaceMap : -1;
}

WheelSurface GroundDetection::updateCurrentSurface(WheelController& wheel) const {
    if (!enabled_) {
        wheel.surfaceMapIndex = -1;
        wheel.surfacePreset.reset();
        return {};
    }
    const engine::GameObject* ground = wheel.groundObject();
    if (wheel.isGrounded() && ground) {
        const int index = surfaceMapIndexAt(*ground, wheel.contactPoint());
        const SurfaceMap* map = settings ? settings->map(index) : nullptr;
        wheel.surfaceMapIndex = index;
        wheel.surfacePreset = map ? map->surfacePreset : nullptr;
    }
    return {wheel.surfaceMapIndex, wheel.surfacePreset};
}

void GroundDetection::step() {
    if (!enabled_) return;
    for (const auto& ref : wheels_) {
        WheelController* w = ref.get();
        if (!w) continue;
        const int before = w->surfaceMapIndex;
        updateCurrentSurface(*w);
        // While the index stays the same, friction set on the wheel elsewhere is left alone; a map
        // without a preset changes nothing either.
        if (w->surfaceMapIndex == before || !w->surfacePreset) continue;
        if (w->surfacePreset->frictionPreset) w->frictionPreset = w->surfacePreset->frictionPreset;
        w->rollingResistanceMultiplier = w->surfacePreset->rollingResistanceMultiplier;
    }
}

std::shared_ptr<const SurfacePreset> GroundDetection::dominantSurface() const {
    if (!enabled_) return nullptr;
    std::vector<std::pair<const SurfacePreset*, int>> counts;
    std::shared_ptr<const SurfacePreset> best;
    int bestCount = 0;
    for (const auto& ref : wheels_) {
        const WheelController* w = ref.get();
        if (!w || !w->isGrounded() || !w->surfacePreset) continue;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == w->surfacePreset.get(); });
        if (it == counts.end()) it = counts.insert(counts.end(), {w->surfacePreset.get(), 0});
        // Strictly greater, so the preset that reaches the top count first wins a tie: wheels on
        // A, B, B, A give B.
        if (++it->second > bestCount) {
            bestCount = it->second;
            best = w->surfacePreset;
        }
    }
    return best;
}

}  // namespace pkg::vehicle
