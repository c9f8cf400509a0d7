/*
 * Copies the slider's value to the control buttons when the hook runs, and resets both to zero.
 */
#include "game/control/analog_throttle.h"

#include "engine/ui/slider.h"
#include "game/control/control_buttons.h"

void AnalogThrottle::UpdateThrottle() {
    showTutorial = false;
    if (!scrollBar || !controlButtons) return;
    controlButtons->throttleAmount = scrollBar->value();
}

void AnalogThrottle::ZeroThrottle() {
    if (scrollBar) scrollBar->setValue(0.0f);
    // Written directly too, since a slider already at 0 fires no change event.
    if (controlButtons) controlButtons->throttleAmount = 0.0f;
}
