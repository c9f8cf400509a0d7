#pragma once
// A second handler on the winch button: starts or ends the winch to match the button's state.

#include "engine/core/behaviour.h"

class CameraActive : public engine::Behaviour {
public:
    void OnClickEnter();
    void OnClickExit() {}
};
