#pragma once
// A throttle slider that copies its value into the ControlButtons of its kind.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
}
class ControlButtons;

class AnalogThrottle : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> scrollBar;
    engine::Ref<ControlButtons> controlButtons;
    bool showTutorial = false;  // cleared by the first slider change; read by nothing else

    // Slider hooks bound in scene data.
    void UpdateThrottle();
    void ZeroThrottle();
    void TurnOffMeter() {}
};
