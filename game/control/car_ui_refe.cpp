#include "game/control/car_ui_refe.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "game/core/mode_selection.h"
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

void CarUiRefe::DeactiveDriveText() {
    if (GameManager* hub = GameManager::_instance.get()) hub->DeactiveDriveText();
}

void CarUiRefe::ActiveGlowImageRace() {
    // Only the story's race press ends this lesson and frees the brake again; begun in open world
    // it would leave the brake dead for the rest of the scene.
    if (ModeSelection::Modes != ModeSelection::GameModes::StoryMode) return;
    if (Prefs::getInt("FirstTimeClickedFourWheelsButton", 0) != 0) return;
    Prefs::setInt("FirstTimeClickedFourWheelsButton", 1);
    GameManager* hub = GameManager::_instance.get();
    if (!hub) return;
    if (!hub->RaceGasGlow.empty() && hub->RaceGasGlow[0]) hub->RaceGasGlow[0]->setActive(true);
    if (hub->RaceTutForWinch) hub->RaceTutForWinch->setActive(true);
    // Only the race button takes the next press; RacePressedOnly and the race press free the brake.
    if (hub->BreakBtnJeep) {
        if (auto* brake = hub->BreakBtnJeep->getComponent<engine::Button>()) brake->interactable = false;
    }
}
