/*
 * Builds the built-in tyre grip presets, one function per surface. Each is made on its first call
 * and kept in a function-local static, so callers share one immutable object.
 */
#include "packages/vehicle/friction_preset.h"

namespace pkg::vehicle {

namespace {
std::shared_ptr<const FrictionPreset> make(const char* name, float peak, float sliding, float lateral) {
    return std::make_shared<const FrictionPreset>(FrictionPreset{name, peak, sliding, lateral});
}
}  // namespace

std::shared_ptr<const FrictionPreset> FrictionPreset::tarmac() {
    static const auto preset = make("Tarmac", 1.0f, 0.8f, 1.0f);
    return preset;
}
std::shared_ptr<const FrictionPreset> FrictionPreset::gravel() {
    static const auto preset = make("Gravel", 0.8f, 0.65f, 0.9f);
    return preset;
}
std::shared_ptr<const FrictionPreset> FrictionPreset::mud() {
    static const auto preset = make("Mud", 0.45f, 0.35f, 0.7f);
    return preset;
}
std::shared_ptr<const FrictionPreset> FrictionPreset::ice() {
    static const auto preset = make("Ice", 0.1f, 0.07f, 1.0f);
    return preset;
}
// The reference outlives the temporary pointer because the static in tarmac() keeps owning the
// preset.
const FrictionPreset& FrictionPreset::fallback() { return *tarmac(); }

}  // namespace pkg::vehicle
