#include "game/control/mobile_input_ref.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/hub/game_manager.h"

void MobileInputRef::awake() {
    GameManager* hub = GameManager::_instance.get();
    if (!hub) {
        Debug::LogWarning("vehicle input canvas '" + gameObject().name + "' woke without a hub; its controls stay unwired");
        return;
    }
    hub->vehcileCamera = vehcileCamera;
    hub->GasButtonDefaultPos = GasButtonDefaultPos;
    hub->GasButtonTiltPos = GasButtonTiltPos;
    hub->RaceBtnJeep = RaceBtnJeep;
    hub->BreakBtnJeep = BreakBtnJeep;
    hub->BreakStoneTut = BreakStoneTut;
    hub->LeftBtnJeep = LeftBtnJeep;
    hub->RightBtnJeep = RightBtnJeep;
    hub->steeringJeep = steeringJeep;
    hub->SteeringGlow = SteeringGlow;
    hub->SteeringTut = SteeringTut;
    hub->RaceGasTexts = RaceGasTexts;
    hub->LeftRightJeepText = LeftRightJeepText;
    hub->RaceGasGlow = RaceGasGlow;
    hub->LeftJeepGlow = LeftJeepGlow;
    hub->RightJeepGlow = RightJeepGlow;
    hub->RaceTutForWinch = RaceTutForWinch;
}
