/*
 * Finds named axes by scanning a per-runtime list, adds missing ones on request, and reads the
 * virtual axis before the platform's input.
 */
#include "packages/character/virtual_axis.h"

#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace pkg::character {

VirtualAxisRegistry& VirtualAxisRegistry::current() {
    return engine::Runtime::current().extension<VirtualAxisRegistry>();
}

VirtualAxis* VirtualAxisRegistry::find(std::string_view name) const {
    for (const auto& axis : axes_) {
        if (axis->name() == name) return axis.get();
    }
    return nullptr;
}

VirtualAxis& VirtualAxisRegistry::findOrCreate(std::string_view name) {
    if (VirtualAxis* axis = find(name)) return *axis;
    axes_.push_back(std::make_unique<VirtualAxis>(std::string(name)));
    return *axes_.back();
}

float VirtualAxisRegistry::read(std::string_view name) const {
    // Any value other than 0 wins outright: 0.01 here hides a full 1 from the platform's axis, as
    // the two are not added.
    if (const VirtualAxis* axis = find(name); axis && axis->value() != 0.0f) return axis->value();
    return Input::getAxis(name);
}

}  // namespace pkg::character
