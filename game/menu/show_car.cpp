/*
 * Both handlers act as their panel switches on: they call DisableSelectedCar on the live garage
 * before showing a car, and do nothing when no garage is live.
 */
#include "game/menu/show_car.h"

#include "game/menu/car_custom_ref.h"
#include "game/menu/grage_manager.h"

void ShowCar::onEnable() {
    GrageManager* garage = GrageManager::Instance.get();
    if (!garage) return;
    garage->DisableSelectedCar();
    garage->EnableSelectedCar();
}

void ShowCarCustomize::onEnable() {
    GrageManager* garage = GrageManager::Instance.get();
    if (!garage || garage->PlayerCars.empty()) return;
    garage->DisableSelectedCar();
    engine::GameObject* shown = garage->currentCar();
    if (!shown) return;
    shown->setActive(true);
    // Camber and spring are loaded after the car is switched on.
    if (auto* custom = shown->getComponent<CarCustomRef>()) {
        custom->LoadCamber();
        custom->LoadSpring();
    }
}
