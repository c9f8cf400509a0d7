#pragma once
// Where a virtual camera on the same object gets its look input. The camera asks once per
// frame per axis while it is the live one (0 = X, the heading; 1 = Y, the height; 2 = Z,
// unused by the cameras here). Game code subclasses it to gate the look input (for example,
// only while a finger is on the look panel) and calls the base for the real value.

#include "engine/core/behaviour.h"

#include <array>
#include <string>

namespace pkg::vcam {

class AxisInputProvider : public engine::Behaviour {
public:
    static constexpr int kAxisCount = 3;

    // The input axis read for each camera axis; empty reads 0.
    std::array<std::string, kAxisCount> inputAxisNames{"Mouse X", "Mouse Y", ""};

    // The engine input axis named for `axis`; 0 for an axis out of range or unnamed.
    virtual float getAxisValue(int axis);
};

}  // namespace pkg::vcam
