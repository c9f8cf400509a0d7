#pragma once
// The start of every driving benchmark: the open-world gameplay scene built from the game's
// content and the character seated in the car, as a player would have it.

#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_control.h"
#include "game/control/v_car_enter_exit.h"
#include "game/core/hand_over.h"
#include "game/hub/game_manager.h"
#include "packages/character/third_person_controller.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// Seated in the open world; null when any step failed.
inline GameManager* seatedInTheOpenWorld(engine::Runtime& runtime) {
    resetHandOverValues();
    ModeSelection::Modes = ModeSelection::GameModes::OpenWorldMode;
    runtime.loadSceneNow(0);
    runtime.loadSceneNow(content::kGameplayScene);
    runtime.stepFor(2.0f, kFrame);
    GameManager* hub = GameManager::_instance.get();
    if (!hub || !hub->Character || !hub->_selectedCar) return nullptr;
    const glm::vec3 door =
        hub->_selectedCar->getComponent<VCarControl>()->PlayerPositionSystem.sitPoint->transform().position();
    hub->Character->transform().setPosition(door + glm::vec3(0.0f, 0.05f, 0.0f));
    runtime.stepFor(0.5f, kFrame);
    hub->EnterInCar();
    runtime.stepFor(4.6f, kFrame);
    return hub->EnterScript && hub->EnterScript->driving ? hub : nullptr;
}

// A finger down on the race button, held from now on.
inline void holdRace(engine::Runtime& runtime, GameManager& hub) {
    runtime.input().touchBegin(0, engine::UiDriver::centreOf(*hub.RaceBtnJeep->getComponent<engine::RectTransform>()));
    runtime.step(kFrame);
}

}  // namespace bench
