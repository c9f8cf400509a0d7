/*
 * Creates one car from the template list at a given spot, and keeps its own object alive across
 * scene loads.
 */
#include "game/menu/main_menu.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/prefabs_contanier.h"

void MainMenu::awake() {
    if (!_instance) _instance = this;
    gameObject().dontDestroyOnLoad();
}

void MainMenu::start() {
    // A static empty list gives the reference below something to bind to when there is no
    // container, without copying the templates.
    static const std::vector<engine::Prefab> kNoVehicles;
    const auto& vehicles = _myContainer ? _myContainer->Vehicles : kNoVehicles;
    // A negative index turns into a huge unsigned one, so the single size check rejects it too.
    const auto index = static_cast<std::size_t>(currentPlayerCar);
    if (index >= vehicles.size() || !vehicles[index] || !carPosition) {
        Debug::LogWarning("MainMenu: no car template or car position; no car is created");
        return;
    }
    const engine::Transform& at = carPosition->transform();
    PlayerCar = vehicles[index].instantiate(at.position(), at.rotation());
}

// The scene service reports a scene it does not know and stays where it is.
void MainMenu::NextScene() { SceneManager::loadScene(kNextScene); }
