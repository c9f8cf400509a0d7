/*
 * Reads the engine input axis whose name is stored for a camera axis, with the index checked
 * before the lookup.
 */
#include "packages/vcam/axis_input_provider.h"

#include "engine/input/input.h"

namespace pkg::vcam {

float AxisInputProvider::getAxisValue(int axis) {
    if (axis < 0 || axis >= kAxisCount) return 0.0f;
    const std::string& name = inputAxisNames[static_cast<std::size_t>(axis)];
    if (name.empty()) return 0.0f;
    return Input::getAxis(name);
}

}  // namespace pkg::vcam
