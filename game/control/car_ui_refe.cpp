#include "game/control/car_ui_refe.h"

#include "engine/core/log.h"
#include "game/hub/game_manager.h"

void CarUiRefe::awake() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogWarning("vehicle heads-up canvas '" + gameObject().name + "' woke without a hub; its buttons stay unwired");
        return;
    }
    hub->WinchButton_Intialize = WinchButton_Intialize;
    hub->WinchBtn_Throw = WinchBtn_Throw;
    hub->FourWheelsBtn = FourWheelsBtn;
    hub->Differentails = Differentails;
    hub->WinchStartText = WinchStartText;
    hub->WinchPlaceText = WinchPlaceText;
    hub->WinchGlow = WinchGlow;
    hub->FourWheelsText = FourWheelsText;
    hub->FourWheelsGlow = FourWheelsGlow;
}
