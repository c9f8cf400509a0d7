#pragma once
// On the vehicle heads-up canvas: hands the winch, four-wheel and differential buttons with their
// hints to the hub when it wakes, that is as soon as the hub creates the canvas, and handles the
// first press of the four-wheel button.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class CarUiRefe : public engine::Behaviour {
    using Object = engine::Ref<engine::GameObject>;

public:
    Object WinchButton_Intialize;  // winch start
    Object WinchBtn_Throw;         // winch throw
    Object FourWheelsBtn;
    Object WinchStartText, WinchPlaceText;
    Object FourWheelsText;
    Object WinchGlow;
    Object FourWheelsGlow;
    Object Differentails;  // differential lock

    void awake() override;

    // Hooks of the four-wheel button, bound in scene data.
    void DeactiveDriveText();
    void ActiveGlowImageRace();  // the first press ever: points at the race button
};
