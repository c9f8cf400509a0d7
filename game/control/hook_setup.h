#pragma once
// A gameplay-scene holder (the hub's HookIntailize) that prepares the car's winch once the
// vehicle canvases have loaded.

#include "engine/core/behaviour.h"

class HookSetup : public engine::Behaviour {
public:
    // Prepares the registered winch for use (takes out its flag, sets up its rope and body).
    void winxhStart();
};
